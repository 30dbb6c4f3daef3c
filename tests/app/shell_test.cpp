#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "app/document_type.h"
#include "app/services.h"
#include "fakes.h"

namespace app::test {
namespace {

void WriteScript(const QString& path, const QByteArray& body) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n" + body);
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Waits up to five seconds for a launched script to have written `path`.
QByteArray WaitFor(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 5000) {
    const QByteArray text = ReadAll(path);
    if (text.endsWith('\n')) return text;
    QThread::msleep(20);
  }
  return ReadAll(path);
}

// The desktop's openers are scripts on PATH, and nothing else is: each notes
// its arguments, one a line, in a log of its own and ends with its exit code.
class ScriptedDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = qgetenv("PATH");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("bin")));
    qputenv("PATH", dir_.filePath("bin").toUtf8());
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  // `then` runs after the note, before the exit.
  void Opener(const QString& name, int exitCode, const QByteArray& then = {}) {
    WriteScript(dir_.filePath("bin/" + name), "printf '%s\\n' \"$@\" >> '" +
                                                  Log(name).toUtf8() + "'\n" + then + "\nexit " +
                                                  QByteArray::number(exitCode) + "\n");
  }
  QString Log(const QString& name) const { return dir_.filePath(name + ".log"); }
  QString Document() {
    const QString doc = dir_.filePath("tutorials/Tutorial 2.qxd");
    QDir().mkpath(dir_.filePath("tutorials"));
    WriteAll(doc, "{\\rtf1 }");
    return doc;
  }

  QTemporaryDir dir_;
  QtShell shell_;

 private:
  QByteArray savedPath_;
};

TEST_F(ScriptedDesktop, OpensAnExistingFileThroughTheDesktop) {
  Opener("xdg-open", 0);
  const QString doc = Document();
  ASSERT_TRUE(shell_.OpenFile(doc));
  EXPECT_EQ(ReadAll(Log("xdg-open")), doc.toUtf8() + "\n") << "one argument: the path whole";
}

TEST_F(ScriptedDesktop, MissingFileFailsBeforeAnyLaunch) {
  Opener("gio", 0);
  Opener("xdg-open", 0);
  EXPECT_FALSE(shell_.OpenFile(dir_.filePath("tutorials/none.pdf")));
  EXPECT_FALSE(QFile::exists(Log("gio")));
  EXPECT_FALSE(QFile::exists(Log("xdg-open")));
}

TEST_F(ScriptedDesktop, OpensAnAddress) {
  Opener("xdg-open", 0);
  ASSERT_TRUE(shell_.OpenAddress("mailto:support@talvenor.example"));
  EXPECT_EQ(ReadAll(Log("xdg-open")), "mailto:support@talvenor.example\n");
}

// gio where it is installed, else xdg-open; the one used answers, and a
// failure is not tried again with the other.
struct OpenerCase {
  const char* name;
  int gioExit;  // -1: not installed
  int xdgExit;
  bool opened;
  bool gioRan, xdgRan;
};

void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.name; }

class OpenerChoice : public ScriptedDesktop, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(OpenerChoice, TheOneUsedGivesTheAnswer) {
  const OpenerCase& c = GetParam();
  if (c.gioExit >= 0) Opener("gio", c.gioExit);
  if (c.xdgExit >= 0) Opener("xdg-open", c.xdgExit);
  const QString doc = Document();
  EXPECT_EQ(shell_.OpenFile(doc), c.opened);
  EXPECT_EQ(ReadAll(Log("gio")), c.gioRan ? "open\n" + doc.toUtf8() + "\n" : QByteArray());
  EXPECT_EQ(ReadAll(Log("xdg-open")), c.xdgRan ? doc.toUtf8() + "\n" : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerChoice,
    ::testing::Values(OpenerCase{"gioOpens", 0, 0, true, true, false},
                      OpenerCase{"gioFailsAndNothingElseIsTried", 2, 0, false, true, false},
                      OpenerCase{"gioAlone", 0, -1, true, true, false},
                      OpenerCase{"xdgOpenWithoutGio", -1, 0, true, false, true},
                      OpenerCase{"xdgOpenFails", -1, 4, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedDesktop, AnOpenerStillRunningHasStartedTheProgram) {
  // As xdg-open runs the program it found in the foreground.
  Opener("xdg-open", 1, "/bin/sleep 3");
  QtShell shell(200);
  QElapsedTimer took;
  took.start();
  EXPECT_TRUE(shell.OpenFile(Document()));
  EXPECT_LT(took.elapsed(), 2000);
}

// A real `gio open` with the document type registered as the program
// registers it, in desktop folders of the test's own: nothing of the system's
// is seen, so no program but the stand-in can start. The stand-in notes the
// file it was given.
class RegisteredType : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("gio").isEmpty() ||
        QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
      GTEST_SKIP() << "gio or update-mime-database is not installed";
    }
    for (const char* name : {"PATH", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS",
                             "XDG_CONFIG_DIRS", "DISPLAY", "WAYLAND_DISPLAY",
                             "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP"}) {
      saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    for (const char* folder : {"home", "data", "config", "none"}) QDir().mkpath(dir_.filePath(folder));
    qputenv("PATH", "/usr/bin:/bin");
    qputenv("HOME", dir_.filePath("home").toUtf8());
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    qputenv("XDG_DATA_DIRS", dir_.filePath("none").toUtf8());
    qputenv("XDG_CONFIG_DIRS", dir_.filePath("none").toUtf8());
    // No session bus and no display to start one for.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_CURRENT_DESKTOP");
  }
  void TearDown() override {
    for (const Saved& s : saved_) {
      if (s.set) qputenv(s.name, s.value);
      else qunsetenv(s.name);
    }
  }

  QString Program() {
    const QString program = dir_.filePath("program/talvenor");
    QDir().mkpath(dir_.filePath("program"));
    WriteScript(program, "printf '%s\\n' \"$@\" > '" + Marker().toUtf8() + "'\n");
    return program;
  }
  QString Marker() const { return dir_.filePath("opened"); }
  QString Document() {
    const QString doc = dir_.filePath("tutorials/Tutorial 2.qxd");
    QDir().mkpath(dir_.filePath("tutorials"));
    WriteAll(doc, "{\\rtf1\\ansi Tutorial}");  // RTF inside: its content alone says text/rtf
    return doc;
  }
  platform::DesktopPlaces Places() const {
    return {dir_.filePath("data"), dir_.filePath("config")};
  }

  QTemporaryDir dir_;

 private:
  struct Saved {
    const char* name;
    bool set;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

TEST_F(RegisteredType, OpensTheDocumentWithTheRegisteredProgram) {
  platform::InstallDocumentType(Places(), QxdType(Program()));
  const QString doc = Document();
  QtShell shell;
  ASSERT_TRUE(shell.OpenFile(doc));
  EXPECT_EQ(WaitFor(Marker()), doc.toUtf8() + "\n");
}

TEST_F(RegisteredType, WithoutTheRegistrationNothingOpens) {
  Program();
  QtShell shell;
  EXPECT_FALSE(shell.OpenFile(Document()));
  QThread::msleep(200);
  EXPECT_FALSE(QFile::exists(Marker()));
}

TEST(StartProgram, StartsOnlyAnExistingExecutableByItsAbsolutePath) {
  QTemporaryDir dir;
  const QString marker = dir.filePath("started");
  const QString program = dir.filePath("sys info");
  WriteScript(program, "echo \"$#\" > '" + marker.toUtf8() + "'\n");
  const QString plain = dir.filePath("plain");
  QFile(plain).open(QIODevice::WriteOnly);
  QtShell shell;

  EXPECT_FALSE(shell.StartProgram("sys info")) << "relative";
  EXPECT_FALSE(shell.StartProgram(plain)) << "not executable";
  EXPECT_FALSE(shell.StartProgram(dir.path())) << "a folder";
  EXPECT_FALSE(shell.StartProgram(dir.filePath("missing")));
  EXPECT_FALSE(QFile::exists(marker));

  ASSERT_TRUE(shell.StartProgram(program));
  EXPECT_EQ(WaitFor(marker), "0\n") << "started without arguments";
}

}  // namespace
}  // namespace app::test
