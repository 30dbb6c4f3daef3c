#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/rtf/document_io.h"

int main(int argc, char** argv) {
  // As the program does: under a file-size limit, a save fails.
  platform::ReportFileSizeLimitAsWriteFailure();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
