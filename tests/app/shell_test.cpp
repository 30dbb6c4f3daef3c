#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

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

// The desktop's launcher is a script on PATH that notes what it was given.
class ScriptedDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = qgetenv("PATH");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("bin")));
    WriteScript(dir_.filePath("bin/xdg-open"), "printf '%s\\n' \"$@\" >> '" +
                                                   log_.toUtf8() + "'\n");
    qputenv("PATH", (dir_.filePath("bin") + ":/usr/bin:/bin").toUtf8());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  QTemporaryDir dir_;
  QString log_ = dir_.filePath("launcher.log");
  QtShell shell_;

 private:
  QByteArray savedPath_;
};

TEST_F(ScriptedDesktop, OpensAnExistingFileThroughTheDesktop) {
  const QString doc = dir_.filePath("tutorials/Tutorial 1.pdf");
  QDir().mkpath(dir_.filePath("tutorials"));
  WriteScript(doc, "");
  ASSERT_TRUE(shell_.OpenFile(doc));
  const QByteArray given = WaitFor(log_);
  EXPECT_TRUE(given.contains("Tutorial") && given.contains(".pdf")) << given.toStdString();
  EXPECT_EQ(given.count('\n'), 1) << "one argument: the path was not split";
}

TEST_F(ScriptedDesktop, MissingFileFailsBeforeAnyLaunch) {
  EXPECT_FALSE(shell_.OpenFile(dir_.filePath("tutorials/none.pdf")));
  QThread::msleep(200);
  EXPECT_FALSE(QFile::exists(log_));
}

TEST_F(ScriptedDesktop, OpensAnAddress) {
  ASSERT_TRUE(shell_.OpenAddress("mailto:support@talvenor.example"));
  EXPECT_EQ(WaitFor(log_), "mailto:support@talvenor.example\n");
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
