// The frame's tests run headless, in a home of their own.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/rtf/document_io.h"

int main(int argc, char** argv) {
  // As the program does: under a file-size limit, a save fails.
  platform::ReportFileSizeLimitAsWriteFailure();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  app::ShowFocusMarks(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
