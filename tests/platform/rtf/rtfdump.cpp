// rtfdump FILE: prints what the reader makes of a document file.
// rtfdump --resave IN OUT: reads IN and writes it back as RTF into OUT.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

#include "doc_dump.h"
#include "platform/rtf/document_io.h"

int main(int argc, char** argv) {
  platform::ReportFileSizeLimitAsWriteFailure();
  // A command-line tool: it needs fonts, never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  const bool resave = args.size() == 4 && args[1] == QLatin1String("--resave");
  if (!resave && args.size() != 2) {
    std::fprintf(stderr, "usage: rtfdump FILE | rtfdump --resave IN OUT\n");
    return 2;
  }
  const QString in = resave ? args[2] : args[1];
  QTextDocument doc;
  if (!platform::LoadDocumentFile(in, doc)) {
    std::fprintf(stderr, "rtfdump: cannot load %s\n", qPrintable(in));
    return 1;
  }
  if (resave) {
    if (platform::SaveRtfFile(args[3], doc) != platform::SaveResult::Saved) {
      std::fprintf(stderr, "rtfdump: cannot save %s\n", qPrintable(args[3]));
      return 1;
    }
    return 0;
  }
  const QByteArray dump = platform::DumpDocument(doc).toUtf8();
  std::fwrite(dump.constData(), 1, static_cast<size_t>(dump.size()), stdout);
  return 0;
}
