/*
 * Tests the help windows of the main window against fake services. Each test builds a World of
 * fake shell, messages, registry and folders, loads the main window with LoadedWindow, and drives
 * widgets with synchronous mouse and key events or button clicks. It then checks the fake shell's
 * launches, the recorded messages, whether windows are visible or loaded, and the bytes of the
 * record file Vemlo.dat. A modal window blocks its caller inside its own event loop, so a test
 * schedules WhenModal before the call that opens one. The scheduled callback then acts on the
 * window and closes it, which lets the caller continue.
 */
#include "app/help_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/help_pictures.h"
#include "app/settings_record.h"
#include "app/startup.h"
#include "app/ui_tables.h"
#include "fakes.h"

namespace app::test {
namespace {

// A record file of `size` bytes that are all different from their neighbours.
QByteArray Patterned(int size, char welcome) {
  QByteArray bytes(size, 0);
  // Consecutive values differ by 7 modulo 251; since 251 is prime the difference is never zero, so
  // a shifted or misplaced byte shows up in the comparison. For example, i = 0 gives 3 and i = 1
  // gives 10.
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
  // Only the welcome byte varies between cases, so any other changed byte fails the whole-array
  // comparison.
  bytes[kWelcomeByte] = welcome;
  return bytes;
}

void MouseMove(QWidget* w, QPoint at) {
  // The event is sent straight to the widget, and no real cursor moves; the global position is
  // only derived with mapToGlobal so handlers that read it get a consistent value.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

void Click(QWidget* w, QPoint at) {
  const QPointF global = w->mapToGlobal(QPointF(at));
  // A press followed by a release at the same point makes one full click, which QLabel-based links
  // and the window surfaces need, since a button's click() is not available there.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Clicks the widget's own centre, for labels and child widgets where any point on them will do.
void Click(QWidget* w) { Click(w, w->rect().center()); }

// Runs `act` on the modal window once a modal run has started; after five
// seconds without one, on null.
void WhenModal(std::function<void(QWidget*)> act, int triesLeft = 500) {
  // Polls every 10 ms, so 500 tries make the five seconds. The timer fires from inside the modal
  // run's event loop, so this must be scheduled before the blocking call; scheduled after, it
  // would wait until the modal run had already ended.
  QTimer::singleShot(10, [act, triesLeft] {
    QWidget* modal = QApplication::activeModalWidget();
    // On time-out the callback gets null, so callbacks that dereference it either assert first or
    // check it.
    if (modal || triesLeft == 0) act(modal);
    else WhenModal(act, triesLeft - 1);
  });
}

// --- the welcome box and the record file ---

struct WelcomeCase {
  const char* name;
  // The check box starts unchecked whatever the file holds, so an odd count leaves it checked and
  // an even count unchecked.
  int checkClicks;  // clicks on "Do not show in future" before Close
  char before;      // the welcome byte already in the file
  char written;
};

class WelcomeByte : public ::testing::TestWithParam<WelcomeCase> {};

// Across the cases the written byte follows only the clicks: 0 before with 1 click gives 1, 1
// before with 0 or 2 clicks gives 0, and the value 7 is replaced by 1.
TEST_P(WelcomeByte, CloseWritesTheWelcomeByteAndKeepsEveryOtherByte) {
  const WelcomeCase& c = GetParam();
  World w;
  const QString path = w.programDir.filePath("Vemlo.dat");
  // Longer than one record: what follows the record stays as well.
  WriteAll(path, Patterned(600, c.before));
  auto win = LoadedWindow(w);
  WelcomeWindow& box = win->Help().welcomeWindow();
  box.ShowModeless();
  for (int i = 0; i < c.checkClicks; ++i) box.chkWelcomeOff->click();
  box.cmdClose->click();

  // The whole 600 bytes are compared, so the write must touch only the welcome byte and must not
  // truncate what follows the first record.
  EXPECT_EQ(ReadAll(path), Patterned(600, c.written));
  EXPECT_FALSE(box.isVisible());
  // Close both hides and unloads, unlike the keymap button tested further down.
  EXPECT_FALSE(box.Loaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, WelcomeByte,
                         ::testing::Values(WelcomeCase{"checked", 1, 0, 1},
                                           WelcomeCase{"checkedThenUnchecked", 2, 1, 0},
                                           WelcomeCase{"leftUnchecked", 0, 1, 0},
                                           WelcomeCase{"otherValueBecomesOne", 1, 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WelcomeBox, MissingFileIsCreatedWithOneRecord) {
  World w;
  auto win = LoadedWindow(w);
  WelcomeWindow& box = win->Help().welcomeWindow();
  box.ShowModeless();
  box.chkWelcomeOff->click();
  box.cmdClose->click();
  // A missing file is created as exactly one zero-filled record with only the welcome byte set.
  QByteArray expected(kRecordLength, 0);
  expected[kWelcomeByte] = 1;
  EXPECT_EQ(ReadAll(w.programDir.filePath("Vemlo.dat")), expected);
}

struct LeaveCase {
  const char* name;
  std::function<void(WelcomeWindow&)> leave;
};

// Each leave action must behave like the Close button: write the byte, hide and unload.
class WelcomeLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(WelcomeLeave, ActsAsItsCloseButton) {
  World w;
  auto win = LoadedWindow(w);
  WelcomeWindow& box = win->Help().welcomeWindow();
  box.ShowModeless();
  box.chkWelcomeOff->click();
  // Esc is sent as a key press straight to the box; close() goes through the window's close
  // handling.
  GetParam().leave(box);
  EXPECT_EQ(ReadAll(w.programDir.filePath("Vemlo.dat")).at(kWelcomeByte), 1);
  EXPECT_FALSE(box.isVisible());
  EXPECT_FALSE(box.Loaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WelcomeLeave,
    ::testing::Values(LeaveCase{"Esc",
                                [](WelcomeWindow& box) {
                                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                  QApplication::sendEvent(&box, &esc);
                                }},
                      LeaveCase{"windowClose", [](WelcomeWindow& box) { box.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WelcomeBox, StartUpShowsItAndItsChoiceHoldsAtTheNextStart) {
  World w;
  // Null selects the real welcome box, which Main runs modally, hence the WhenModal scheduled
  // before Main.
  w.services.showWelcome = nullptr;  // the real welcome box
  QString shown;
  WhenModal([&](QWidget* modal) {
    ASSERT_TRUE(modal);
    shown = modal->objectName();
    auto* box = static_cast<WelcomeWindow*>(modal);
    box->chkWelcomeOff->click();
    box->cmdClose->click();
  });
  // Main returns only after the callback has closed the modal box, so shown is already set when it
  // is checked.
  auto first = Main(w.services, QString());
  EXPECT_EQ(shown, "frmWelcome");
  // The first window is destroyed before the second start, so the second reads the file as
  // written.
  first.reset();

  // The second start uses a counting hook; a count of 0 shows that the byte written by the first
  // start suppressed the welcome.
  w.services.showWelcome = [&](QWidget*) { ++w.welcomes; };
  auto second = Main(w.services, QString());
  EXPECT_EQ(w.welcomes, 0);
}

TEST(WelcomeBox, UnwritableProgramFolderKeepsTheChoiceInTheDataFolder) {
  World w;
  const QString folder = w.programDir.filePath("program");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Read and execute only, so files cannot be created inside the folder.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // A process with root rights can still write there; in that case a path under a regular file is
  // used, which no one can create.
  if (QFileInfo(folder).isWritable()) {
    // Root writes anywhere: nobody can write inside a folder that is a file.
    WriteAll(w.programDir.filePath("blocker"), "x");
    w.services.programFolder = w.programDir.filePath("blocker/program");
  } else {
    w.services.programFolder = folder;
  }
  auto first = Main(w.services, QString());
  // The fake welcome hook counts one showing because no choice is stored yet.
  ASSERT_EQ(w.welcomes, 1);
  WelcomeWindow& box = first->Help().welcomeWindow();
  box.ShowModeless();
  box.chkWelcomeOff->click();
  box.cmdClose->click();
  first.reset();

  // The program folder could not take the file, so the byte must appear in the data folder
  // instead.
  EXPECT_EQ(ReadAll(w.dataDir.filePath("Vemlo.dat")).at(kWelcomeByte), 1);
  auto second = Main(w.services, QString());
  EXPECT_EQ(w.welcomes, 1) << "the choice was read back from the data folder";
  // Gives the folder back its write permission once the test is done.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(WelcomeBox, KeymapHidesTheBoxEndsItsModalRunAndWritesNothing) {
  World w;
  auto win = LoadedWindow(w);
  WelcomeWindow& box = win->Help().welcomeWindow();
  WhenModal([](QWidget* modal) {
    auto* b = static_cast<WelcomeWindow*>(modal);
    b->chkWelcomeOff->click();
    b->cmdKeymap->click();
  });
  // ShowModal blocks until the modal run ends; here the keymap button ends it by hiding the box.
  box.ShowModal();  // returns: hiding ended the modal run
  EXPECT_FALSE(box.isVisible());
  // The box stays loaded, and nothing is written to the file, while WelcomeOff holds the choice in
  // memory.
  EXPECT_TRUE(box.Loaded());
  EXPECT_TRUE(win->Help().keyboardWindow().isVisible());
  EXPECT_FALSE(QFile::exists(w.programDir.filePath("Vemlo.dat")));
  EXPECT_EQ(win->Help().WelcomeOff, 1) << "the choice lasts for the run";
}

TEST(WelcomeBox, ContributorsAndFeaturesOpenModallyOverIt) {
  World w;
  auto win = LoadedWindow(w);
  WelcomeWindow& box = win->Help().welcomeWindow();
  box.ShowModeless();
  // A fresh WhenModal is scheduled for each button because each click blocks in its own modal run.
  for (QPushButton* button : {box.cmdDonar, box.cmdFeatures}) {
    QString shown;
    WhenModal([&](QWidget* modal) {
      shown = modal ? modal->objectName() : QString();
      if (modal) modal->close();
    });
    button->click();
    EXPECT_EQ(shown, button == box.cmdDonar ? "frmInfo" : "frmFeatures");
    // Closing the opened window leaves the welcome box shown beneath it.
    EXPECT_TRUE(box.isVisible());
  }
  EXPECT_FALSE(QFile::exists(w.programDir.filePath("Vemlo.dat")))
      << "closing the features window writes nothing";
}

// --- the information window ---

TEST(InfoWindow, OpensOnBanglaAndTheButtonNamesTheOtherLanguage) {
  // The Bangla text is the default each time the window is shown, and the toggle button always
  // names the language that is not shown.
  World w;
  auto win = LoadedWindow(w);
  InfoWindow& info = win->Help().infoWindow();
  info.ShowModeless();
  EXPECT_EQ(info.cmdBenEng->text(), "&English");
  EXPECT_TRUE(info.txtBangla->isVisible());
  EXPECT_FALSE(info.txtEnglish->isVisible());
  info.cmdBenEng->click();
  EXPECT_EQ(info.cmdBenEng->text(), "&Bangla");
  EXPECT_TRUE(info.txtEnglish->isVisible());
  EXPECT_FALSE(info.txtBangla->isVisible());
  info.cmdBenEng->click();
  EXPECT_EQ(info.cmdBenEng->text(), "&English");
  EXPECT_TRUE(info.txtBangla->isVisible());

  // Closed on English, it opens on Bangla again.
  info.cmdBenEng->click();
  info.cmdClose->click();
  // Reshowing after Close starts from Bangla even though English was showing when the window
  // closed.
  info.ShowModeless();
  EXPECT_EQ(info.cmdBenEng->text(), "&English");
  EXPECT_TRUE(info.txtBangla->isVisible());
}

TEST(InfoWindow, ClicksOnItsSurfaceMoveItUpThenDown) {
  World w;
  auto win = LoadedWindow(w);
  InfoWindow& info = win->Help().infoWindow();
  info.ShowModeless();
  // This point must hit no child widget, which the next assertion checks, so the click reaches the
  // window itself.
  const QPoint surface(PixelsFromTwips(4300), PixelsFromTwips(6900));
  ASSERT_EQ(info.childAt(surface), nullptr);
  // Clicks alternate the window's top between -1500 and 3000 twips; from the start position the
  // first click always goes to -1500.
  Click(&info, surface);
  EXPECT_EQ(info.y(), PixelsFromTwips(-1500));
  Click(&info, surface);
  EXPECT_EQ(info.y(), PixelsFromTwips(3000));
  Click(&info, surface);
  EXPECT_EQ(info.y(), PixelsFromTwips(-1500));
  // A click on the link opens the page, one on a label does nothing, and
  // neither moves the window.
  Click(info.lblProjectLink);
  Click(info.lblSlogan);
  EXPECT_EQ(info.y(), PixelsFromTwips(-1500));
  // Only the link click launches, so exactly one launch is expected.
  ASSERT_EQ(w.shell.launches.size(), 1u);
}

TEST(FeaturesWindow, ClicksOnTheYellowAreaMoveItButNotOnTheTable) {
  World w;
  auto win = LoadedWindow(w);
  FeaturesWindow& features = win->Help().featuresWindow();
  features.ShowModeless();
  const int top = features.y();
  // This point lies on a child of the table, and clicks there must leave the window where it is.
  QWidget* row = features.childAt(PixelsFromTwips(1000), PixelsFromTwips(1500));
  ASSERT_TRUE(row);
  Click(row);
  EXPECT_EQ(features.y(), top);
  // A point with no child, so it belongs to the window's own yellow area.
  const QPoint yellow(PixelsFromTwips(100), PixelsFromTwips(7800));
  ASSERT_EQ(features.childAt(yellow), nullptr);
  Click(&features, yellow);
  // The same two positions as the information window, starting with the upper one.
  EXPECT_EQ(features.y(), PixelsFromTwips(-1500));
  Click(&features, yellow);
  EXPECT_EQ(features.y(), PixelsFromTwips(3000));
}

// --- links ---

struct LinkCase {
  const char* name;
  std::function<void(HelpWindows&)> click;
  QString target;
  const char* failureTitle;
};

// Each link case runs twice, with the fake shell succeeding and failing, and names such as
// infoPage_fails come from the name generator below.
class Links : public ::testing::TestWithParam<std::tuple<LinkCase, bool>> {};

TEST_P(Links, OpenTheirAddressAndReportAFailure) {
  const auto& [c, succeed] = GetParam();
  World w;
  // The fake shell records the launch either way; succeed decides only what it reports back.
  w.shell.succeed = succeed;
  auto win = LoadedWindow(w);
  c.click(win->Help());
  ASSERT_EQ(w.shell.launches.size(), 1u);
  EXPECT_EQ(w.shell.launches[0].kind, FakeShell::Launch::Address);
  EXPECT_EQ(w.shell.launches[0].target, c.target);
  if (succeed) {
    EXPECT_TRUE(w.messages.shown.empty());
    return;
  }
  ASSERT_EQ(w.messages.shown.size(), 1u);
  // Web links report under a browser title, the mail link under a mail program title.
  EXPECT_EQ(w.messages.shown[0].title, c.failureTitle);
  EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Links,
    ::testing::Combine(
        ::testing::Values(
            LinkCase{"aboutUpgrade", [](HelpWindows& h) { Click(h.aboutWindow().lblUpgrade); },
                     kUpgradePage, "Web Browser Error"},
            LinkCase{"aboutSite", [](HelpWindows& h) { Click(h.aboutWindow().lblMakerSite); },
                     kMakerSite, "Web Browser Error"},
            LinkCase{"infoPage", [](HelpWindows& h) { Click(h.infoWindow().lblProjectLink); },
                     kProjectPage, "Web Browser Error"},
            LinkCase{"featuresUpgrade",
                     [](HelpWindows& h) { h.featuresWindow().cmdUpgrade->click(); }, kUpgradePage,
                     "Web Browser Error"},
            LinkCase{"featuresMail", [](HelpWindows& h) { Click(h.featuresWindow().lblMail); },
                     QString("mailto:") + kMakerMail, "Mail Program Error"}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_opens" : "_fails");
    });

TEST(Links, EveryWebFailureNamesTheUpgradePage) {
  World w;
  w.shell.succeed = false;
  auto win = LoadedWindow(w);
  // The clicked link is the maker's site, yet the message names the upgrade page; \r breaks the
  // message line.
  Click(win->Help().aboutWindow().lblMakerSite);
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text,
            QString("Failed to launch the Web browser.  Please visit ") + kUpgradePage +
                " at\ra later time for upgrading your copy.");
}

// --- the keyboard picture and the Zemvik key ---

TEST(KeyboardPicture, PlacedFromTheMainWindowsSizeAndPlacedAnewAfterAClose) {
  World w;
  auto win = LoadedWindow(w);
  // Only the size matters, since the keyboard window's position is measured against the main
  // window's frame.
  win->resize(780, 700);
  win->move(10, 30);  // its position plays no part
  KeyboardWindow& kb = win->Help().keyboardWindow();
  kb.ShowModeless();
  EXPECT_TRUE(kb.isVisible());
  EXPECT_EQ(kb.size(), QSize(453, 546));
  const QRect main = win->frameGeometry(), own = kb.frameGeometry();
  // Distances are from the keyboard frame's right and bottom edges to the main frame's width and
  // height.
  EXPECT_EQ(main.width() - (own.x() + own.width()), 34);   // 510 twips
  EXPECT_EQ(main.height() - (own.y() + own.height()), 35);  // 520 twips
  EXPECT_TRUE(kb.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(kb.cmdClose->isDefault());

  const QPoint placed = kb.pos();
  kb.move(placed + QPoint(50, 60));
  // The close box unloads without asking; only the Close button offers the tutorial.
  kb.close();  // its close box: unloaded, no question
  EXPECT_FALSE(kb.Loaded());
  EXPECT_TRUE(w.messages.shown.empty());
  kb.ShowModeless();
  // After an unload the window is placed anew from the main window, so the moved position is lost.
  EXPECT_EQ(kb.pos(), placed);
}

TEST(KeyboardPicture, MouseOverItsPartsChangesTheZemvikLine) {
  World w;
  auto win = LoadedWindow(w);
  KeyboardWindow& kb = win->Help().keyboardWindow();
  kb.ShowModeless();
  const QColor dark(64, 64, 0), red(255, 0, 0);
  EXPECT_EQ(kb.lblZemvikKey->text(), "The Zemvik ( ` ) key.");
  struct Step {
    QWidget* over;
    QPoint at;
    QColor color;
    bool bold;
  };
  // A point in the bottom strip with no child, so moves there reach the keyboard window itself.
  const QPoint strip(PixelsFromTwips(3500), PixelsFromTwips(7900));
  ASSERT_EQ(kb.childAt(strip), nullptr) << "the bottom strip is the window's own";
  // Over the Zemvik label the line turns red and bold. Over the window's own strip it turns dark
  // but keeps its bold. Over the picture or the note it goes dark and plain again.
  const Step steps[] = {
      {kb.picKeyboard, QPoint(20, 20), dark, false},
      {kb.lblZemvikKey, QPoint(5, 5), red, true},
      {&kb, strip, dark, true},
      {kb.lblNote, QPoint(5, 5), dark, false},  // the note is part of the picture
      {&kb, strip, dark, true},
      {kb.picKeyboard, QPoint(200, 300), dark, false},
      {&kb, strip, dark, true},
      {kb.lblZemvikKey, QPoint(5, 5), red, true},
  };
  for (const Step& s : steps) {
    // Events go to the widget under the step, and its own handler changes the label's colour and
    // weight.
    MouseMove(s.over, s.at);
    EXPECT_EQ(kb.lblZemvikKey->palette().color(QPalette::WindowText), s.color)
        << s.over->objectName().toStdString();
    EXPECT_EQ(kb.lblZemvikKey->font().bold(), s.bold) << s.over->objectName().toStdString();
  }
}

TEST(KeyboardPicture, ZemvikPictureTakesItsPlaceAndItsOkBringsItBackWhereItWas) {
  World w;
  auto win = LoadedWindow(w);
  KeyboardWindow& kb = win->Help().keyboardWindow();
  kb.ShowModeless();
  const QPoint moved = kb.pos() + QPoint(-70, 25);
  kb.move(moved);
  // The click hides the keyboard window without unloading it, so its moved position survives.
  Click(kb.lblZemvikKey);
  ZemvikWindow& zemvik = win->Help().zemvikWindow();
  EXPECT_FALSE(kb.isVisible());
  EXPECT_TRUE(kb.Loaded());
  EXPECT_TRUE(zemvik.isVisible());
  EXPECT_TRUE(zemvik.cmdOk->isDefault());
  zemvik.cmdOk->click();
  EXPECT_FALSE(zemvik.isVisible());
  // OK unloads the Zemvik window and reshows the still-loaded keyboard window as it was left,
  // unlike a reshow after a close.
  EXPECT_FALSE(zemvik.Loaded());
  EXPECT_TRUE(kb.isVisible());
  EXPECT_EQ(kb.pos(), moved);
}

struct TutorialCase {
  const char* name;
  MsgAnswer answer;
  bool opens;
  int launches;
  const char* lastTitle;
};

class KeyboardClose : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(KeyboardClose, OffersTheTutorial) {
  const TutorialCase& c = GetParam();
  World w;
  w.shell.succeed = c.opens;
  // The fake message box returns these answers in order, one for each question it is asked.
  w.messages.answers = {c.answer};
  auto win = LoadedWindow(w);
  KeyboardWindow& kb = win->Help().keyboardWindow();
  kb.ShowModeless();
  kb.cmdClose->click();
  EXPECT_FALSE(kb.isVisible());
  // Close both hides and unloads the window before it asks about the tutorial.
  EXPECT_FALSE(kb.Loaded());
  ASSERT_GE(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].title, "Talvenor Tutorial");
  EXPECT_EQ(w.messages.shown[0].buttons, MsgButtons::YesNo);
  ASSERT_EQ(static_cast<int>(w.shell.launches.size()), c.launches);
  if (c.launches) {
    // The tutorial is launched as a file under the program folder, not as an address.
    EXPECT_EQ(w.shell.launches[0].kind, FakeShell::Launch::File);
    EXPECT_EQ(w.shell.launches[0].target, w.programDir.filePath("tutorials/Tutorial 1.pdf"));
  }
  EXPECT_EQ(w.messages.shown.back().title, c.lastTitle);
  // A successful Yes shows only the question; a failed open or a No adds a second message, whose
  // title is lastTitle.
  EXPECT_EQ(w.messages.shown.size(), c.opens && c.answer == MsgAnswer::Yes ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardClose,
    ::testing::Values(TutorialCase{"yesOpens", MsgAnswer::Yes, true, 1, "Talvenor Tutorial"},
                      TutorialCase{"yesFails", MsgAnswer::Yes, false, 1, "File Load Error"},
                      TutorialCase{"no", MsgAnswer::No, true, 0, "How to Launch Turorial"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardPicture, KeysShowWhatTheEngineTypes) {
  // Letters and punctuation map to engine glyph codes, while digits map to themselves.
  EXPECT_EQ(GlyphsOfKey('.'), (engine::GlyphString{124}));
  EXPECT_EQ(GlyphsOfKey('e'), (engine::GlyphString{133}));
  EXPECT_EQ(GlyphsOfKey('7'), (engine::GlyphString{'7'}));
}

// --- the About box ---

struct KeyValueCase {
  const char* name;
  // When empty, no value is planted, so the lookup finds the key but not the value.
  std::optional<platform::RegValue> planted;
  bool found;
  QString text;
};

class GetKeyValue : public ::testing::TestWithParam<KeyValueCase> {};

TEST_P(GetKeyValue, ReadsOneValueAsText) {
  const KeyValueCase& c = GetParam();
  World w;
  // The key is created as Software\Test and looked up as SOFTWARE\test with value name value, so
  // the lookup must ignore case in both.
  auto key = w.registry.CreateKey(platform::RegRoot::LocalMachine, "Software\\Test");
  ASSERT_TRUE(key);
  if (c.planted) {
    ASSERT_TRUE(w.registry.SetValue(*key, "Value", *c.planted));
  }
  auto win = LoadedWindow(w);
  // The sentinel shows which cases leave the text untouched and which empty it.
  QString text = "as passed";
  EXPECT_EQ(win->Help().aboutWindow().GetKeyValue(platform::RegRoot::LocalMachine,
                                               "SOFTWARE\\test", "value", text),
            c.found);
  EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetKeyValue,
    ::testing::Values(
        KeyValueCase{"textWithNul", platform::RegValue{platform::kRegSz, QByteArray("abc\0", 4)},
                     true, "abc"},
        KeyValueCase{"textWithoutNul", platform::RegValue{platform::kRegSz, "abc"}, true, "abc"},
        KeyValueCase{"emptyText", platform::RegValue{platform::kRegSz, QByteArray()}, true, ""},
        KeyValueCase{"dwordHighByteZero",
                     platform::RegValue{platform::kRegDword, QByteArray("\x05\x2a\x01\x00", 4)},
                     true, "&h12A5"},
        KeyValueCase{"dwordFourBytes",
                     platform::RegValue{platform::kRegDword, QByteArray("\x0f\x00\xa0\x7b", 4)},
                     true, "&h7BA00F"},
        KeyValueCase{"otherType", platform::RegValue{platform::kRegBinary, "xyz"}, true,
                     "as passed"},
        KeyValueCase{"fillsTheBuffer",
                     platform::RegValue{platform::kRegSz, QByteArray(1023, 'a') + '\0'}, true,
                     QString(1023, 'a')},
        KeyValueCase{"longerThanTheBuffer",
                     platform::RegValue{platform::kRegSz, QByteArray(1025, 'a')}, false, ""},
        KeyValueCase{"missingValue", std::nullopt, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing key empties the text and returns false, just as a missing value does.
TEST(GetKeyValueKey, MissingKeyEmptiesTheText) {
  World w;
  auto win = LoadedWindow(w);
  QString text = "as passed";
  EXPECT_FALSE(win->Help().aboutWindow().GetKeyValue(platform::RegRoot::LocalMachine, "No\\Such",
                                                  "PATH", text));
  EXPECT_EQ(text, "");
}

struct SysInfoCase {
  const char* name;
  // An empty path means no PATH value is planted at all.
  QString path;      // planted as PATH; empty: none
  bool folderValue;  // plant the folder value
  bool fileInFolder;
  bool shellStarts;
  bool launched;     // a launch was attempted
  bool message;
};

class StartSysInfo : public ::testing::TestWithParam<SysInfoCase> {};

TEST_P(StartSysInfo, StartsThePlantedProgramOrSaysItIsUnavailable) {
  const SysInfoCase& c = GetParam();
  World w;
  // Decides whether the fake shell reports the program as started.
  w.shell.succeed = c.shellStarts;
  const QString folder = w.programDir.filePath("tools");
  if (!c.path.isEmpty()) {
    auto key = w.registry.CreateKey(platform::RegRoot::LocalMachine, kSysInfoKey);
    ASSERT_TRUE(key);
    ASSERT_TRUE(w.registry.SetValue(*key, "PATH", {platform::kRegSz, platform::RegText(c.path)}));
  }
  if (c.folderValue) {
    auto key = w.registry.CreateKey(platform::RegRoot::LocalMachine, kSysInfoFolderKey);
    ASSERT_TRUE(key);
    ASSERT_TRUE(
        w.registry.SetValue(*key, "MSINFO", {platform::kRegSz, platform::RegText(folder)}));
  }
  if (c.fileInFolder) {
    QDir().mkpath(folder);
    // The file's contents do not matter here; only its existence in the planted folder is checked.
    WriteAll(folder + "/MSINFO32.EXE", "#!/bin/sh\n");
  }
  auto win = LoadedWindow(w);
  AboutWindow& about = win->Help().aboutWindow();
  about.cmdSysInfo->click();

  ASSERT_EQ(w.shell.launches.size(), c.launched ? 1u : 0u);
  if (c.launched) {
    EXPECT_EQ(w.shell.launches[0].kind, FakeShell::Launch::Program);
    // A planted PATH takes precedence over the folder value; without one, the program is looked
    // for inside the folder.
    EXPECT_EQ(w.shell.launches[0].target, c.path.isEmpty() ? folder + "/MSINFO32.EXE" : c.path);
  }
  ASSERT_EQ(w.messages.shown.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(w.messages.shown[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(w.messages.shown[0].title, kAppTitle);
    EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::None);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartSysInfo,
    ::testing::Values(
        SysInfoCase{"nothing", "", false, false, true, false, true},
        SysInfoCase{"path", "/opt/info/sysinfo", false, false, true, true, false},
        SysInfoCase{"pathWins", "/opt/info/sysinfo", true, true, true, true, false},
        SysInfoCase{"pathRefused", "/opt/info/sysinfo", true, true, false, true, true},
        SysInfoCase{"folder", "", true, true, true, true, false},
        SysInfoCase{"folderWithoutProgram", "", true, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartSysInfoLaunch, StartsThePlantedProgramThroughTheShell) {
  World w;
  // The real shell replaces the fake one, so the planted script actually runs as a separate
  // process.
  QtShell shell;
  w.services.shell = &shell;
  const QString marker = w.docsDir.filePath("started");
  const QString program = w.programDir.filePath("sys info");
  // The script writes a marker file, which is the only outward sign that it ran.
  WriteAll(program, "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  auto key = w.registry.CreateKey(platform::RegRoot::LocalMachine, kSysInfoKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(w.registry.SetValue(*key, "PATH", {platform::kRegSz, platform::RegText(program)}));
  auto win = LoadedWindow(w);
  win->Help().aboutWindow().cmdSysInfo->click();
  EXPECT_TRUE(w.messages.shown.empty());
  QElapsedTimer timer;
  timer.start();
  while (!QFile::exists(marker) && timer.elapsed() < 5000) QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(marker));

  // A path that is not absolute is never started.
  ASSERT_TRUE(w.registry.SetValue(*key, "PATH", {platform::kRegSz, platform::RegText("sh")}));
  win->Help().aboutWindow().cmdSysInfo->click();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, "System Information Is Unavailable At This Time");
}

TEST(AboutBox, OkEscAndTechSupport) {
  World w;
  auto win = LoadedWindow(w);
  AboutWindow& about = win->Help().aboutWindow();
  about.ShowModeless();
  // The tech support message leaves the About box open.
  about.cmdTech->click();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text,
            "Please refer to the 'Read Me First' file for a list of Tech Support centers.\r"
            "Open the document from Start > Programs > Talvenor > Read Me First.");
  EXPECT_EQ(w.messages.shown[0].title, "Talvenor Zemvik Tech Support Information");
  EXPECT_TRUE(about.isVisible());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc hides the box; only OK is checked for unloading as well.
  QApplication::sendEvent(&about, &esc);
  EXPECT_FALSE(about.isVisible());
  about.ShowModeless();
  about.cmdOK->click();
  EXPECT_FALSE(about.isVisible());
  EXPECT_FALSE(about.Loaded());
}

// --- the menu and the toolbar ---

struct EntryCase {
  const char* name;
  std::function<void(MainWindow&)> run;
  const char* window;
  bool modal;
};

class HelpEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(HelpEntries, ShowTheirWindow) {
  const EntryCase& c = GetParam();
  World w;
  auto win = LoadedWindow(w);
  QString modalName;
  // Modal entries block inside trigger, so the callback is scheduled first; it records the
  // window's name and closes it.
  if (c.modal) {
    WhenModal([&](QWidget* modal) {
      modalName = modal ? modal->objectName() : QString();
      if (modal) modal->close();
    });
  }
  c.run(*win);
  if (c.modal) {
    EXPECT_EQ(modalName, c.window);
  } else {
    // Modeless windows are found by object name among the main window's children after the entry
    // returns.
    QWidget* shown = win->findChild<QWidget*>(c.window);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpEntries,
    ::testing::Values(
        EntryCase{"about", [](MainWindow& m) { m.MenuEntry("mnuHelpAbout")->trigger(); },
                  "frmAbout", true},
        EntryCase{"contributors",
                  [](MainWindow& m) { m.MenuEntry("mnuHelp_Contributors")->trigger(); },
                  "frmInfo", true},
        EntryCase{"features", [](MainWindow& m) { m.MenuEntry("mnuHelpFont")->trigger(); },
                  "frmFeatures", true},
        EntryCase{"keyboardMenu",
                  [](MainWindow& m) { m.MenuEntry("mnuHelp_Keyboard")->trigger(); },
                  "frmKeyboard", false},
        EntryCase{"keyboardButton", [](MainWindow& m) { m.Button("Keyboard")->trigger(); },
                  "frmKeyboard", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::test
