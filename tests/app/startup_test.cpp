/*
 * Tests the program's start-up. Main reads the settings record and shows the welcome box from a
 * single byte in it, leaving the file's bytes unchanged. It shows the splash alone for a
 * two-second pause timed by the injected clock, then the maximised main window, then the welcome
 * box. Other tests check that the splash and About box agree on the version, that the record path
 * falls back to the data folder, and that PauseSeconds counts elapsed time.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/help_windows.h"
#include "app/settings_record.h"
#include "app/startup.h"
#include "fakes.h"

namespace app::test {
namespace {

// Finds a top-level widget by object name, or null when none has it, so callers can tell a window
// never made from one hidden.
QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name) return w;
  }
  return nullptr;
}

bool Visible(const char* name) {
  QWidget* w = TopLevel(name);
  return w && w->isVisible();
}

// Fills the record with a filler byte and writes `welcome` only when the record reaches the
// welcome byte; a shorter record has none.
QByteArray Record(int size, int welcome) {
  QByteArray bytes(size, '\x07');
  if (size > kWelcomeByte) bytes[kWelcomeByte] = static_cast<char>(welcome);
  return bytes;
}

struct RecordCase {
  const char* name;
  bool present;
  QByteArray bytes;
  bool welcomeShown;
};

class StartupRecord : public ::testing::TestWithParam<RecordCase> {};

// Only a welcome byte of exactly 1 turns the welcome off; 0, 255, a short or empty record and a
// missing file all show it, and a record longer than needed is still read.
TEST_P(StartupRecord, WelcomeByteDecidesAndTheFileIsLeftAsItWas) {
  const RecordCase& c = GetParam();
  World w;
  const QString path = w.programDir.filePath("Vemlo.dat");
  if (c.present) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
  }
  // An empty path asks Main to open no file, only a new document.
  auto main = Main(w.services, QString());
  ASSERT_TRUE(main);
  EXPECT_EQ(w.welcomes, c.welcomeShown ? 1 : 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the record file exists after start-up";
  // A missing record comes back as an empty file, so start-up creates it but writes nothing into
  // it.
  EXPECT_EQ(f.readAll(), c.present ? c.bytes : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupRecord,
    ::testing::Values(RecordCase{"missing", false, {}, true},
                      RecordCase{"empty", true, {}, true},
                      RecordCase{"short", true, Record(300, 1), true},
                      RecordCase{"endsBeforeWelcomeByte", true, Record(530, 1), true},
                      RecordCase{"welcome0", true, Record(533, 0), true},
                      RecordCase{"welcome1", true, Record(533, 1), false},
                      RecordCase{"welcome255", true, Record(533, 255), true},
                      RecordCase{"longer", true, Record(800, 1), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The splash and the About box name one version.
TEST(Startup, SplashShowsTheAboutBoxsVersion) {
  World w;
  auto main = LoadedWindow(w);
  const QRegularExpression version(R"((\d+(\.\d+)+)$)");
  const QString about = main->Help().aboutWindow().lblTitle->text();
  EXPECT_EQ(about, "Talvenor Zemvik Essal  Version 3.0.2");
  SplashWindow splash;
  auto* title = splash.findChild<QLabel*>("lblTitle");
  ASSERT_NE(title, nullptr);
  // The version is the dotted number at the end of each title, so the two titles may differ in
  // their other words.
  const QRegularExpressionMatch shown = version.match(title->text());
  ASSERT_TRUE(shown.hasMatch()) << title->text().toStdString();
  EXPECT_EQ(shown.captured(1), version.match(about).captured(1));
}

TEST(Startup, SplashDuringThePauseThenMainWindowThenWelcome) {
  World w;
  int readsWithSplashAlone = 0, reads = 0;
  w.clock.onRead = [&] {
    ++reads;
    if (Visible("frmSplash") && !TopLevel("frmMain")) ++readsWithSplashAlone;
  };
  bool mainShownAtWelcome = false, splashGoneAtWelcome = false;
  w.services.showWelcome = [&](QWidget* owner) {
    mainShownAtWelcome = owner && owner->isVisible();
    splashGoneAtWelcome = !Visible("frmSplash");
  };
  // Each clock read moves the fake clock 100 ms, so reads fall at 0, 100, ..., 2000: 21 in all.
  const qint64 stepMs = 100;
  w.clock.step = stepMs;
  auto main = Main(w.services, QString());
  // The pause reads the clock until two seconds have passed, with the splash alone on screen.
  EXPECT_EQ(readsWithSplashAlone, 2000 / stepMs + 1);
  EXPECT_EQ(reads, readsWithSplashAlone);
  EXPECT_TRUE(mainShownAtWelcome);
  EXPECT_TRUE(splashGoneAtWelcome);
  // The maximised document window adds its caption in brackets.
  EXPECT_EQ(main->windowTitle(), "Talvenor Zemvik Essal - [Document 1]");
  EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
  EXPECT_NE(main->CurrentDoc(), nullptr);
}

// Maximised at start; restoring it gives the normal state's bounds, the
// defaults when nothing is stored.
TEST(Startup, OpensMaximisedOverTheDefaultNormalBounds) {
  World w;
  // A one-second step ends the pause after a few reads.
  w.clock.step = 1000;
  auto main = Main(w.services, QString());
  ASSERT_TRUE(main);
  // Lets the window system apply the maximised state before it is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(main->isMaximized());
  main->showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(QRect(main->pos(), main->size()), QRect(67, 67, 433, 433));
}

TEST(Startup, UnwritableProgramFolderPutsTheRecordInTheDataFolder) {
  // Root may write anywhere, so the choice is tested on the path rule alone.
  World w;
  // A writable program folder keeps the record beside the program; a folder that does not exist
  // sends it to the data folder.
  EXPECT_EQ(SettingsRecordPath(w.programDir.path(), w.dataDir.path()),
            w.programDir.filePath("Vemlo.dat"));
  EXPECT_EQ(SettingsRecordPath(w.programDir.filePath("no/such/folder"), w.dataDir.path()),
            w.dataDir.filePath("Vemlo.dat"));
}

// A folder at the record's path cannot be read as bytes, so it reads like a record whose welcome
// byte is 0 and the welcome stays on.
TEST(Startup, RecordThatIsAFolderReadsAsWelcomeZero) {
  World w;
  const QString path = w.programDir.filePath("Vemlo.dat");
  ASSERT_TRUE(QDir().mkpath(path));
  EXPECT_FALSE(ReadSettingsRecord(path).WelcomeOff());
}

TEST(PauseSeconds, ZeroOrLessReturnsAtOnce) {
  FakeClock clock;
  int reads = 0;
  clock.onRead = [&] { ++reads; };
  PauseSeconds(0, clock);
  PauseSeconds(-3, clock);
  EXPECT_EQ(reads, 0);
}

TEST(PauseSeconds, EndsOnElapsedTimeNotOnTheTimeOfDay) {
  FakeClock clock;  // its time of day is one second before midnight
  // The elapsed count starts far from zero, so the pause must measure the difference from its
  // first read rather than the raw value.
  clock.elapsed = 5'000'000;
  clock.step = 500;
  int reads = 0;
  clock.onRead = [&] { ++reads; };
  PauseSeconds(2, clock);
  EXPECT_EQ(reads, 1 + 4);  // the start, then until 2000 ms have gone by
}

}  // namespace
}  // namespace app::test
