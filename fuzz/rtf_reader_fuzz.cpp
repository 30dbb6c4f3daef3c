// libFuzzer target for the RTF reader. Besides crashes and hangs it checks
// that whatever is read survives a save and a second read unchanged.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "doc_dump.h"
#include "platform/rtf/document_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument doc;
  if (!platform::ReadRtf(bytes, doc)) {
    if (!doc.isEmpty()) std::abort();
    return 0;
  }
  QTextDocument back;
  if (!platform::ReadRtf(platform::WriteRtf(doc), back)) std::abort();
  if (back.characterCount() != doc.characterCount()) std::abort();
  if (platform::DumpDocument(back) != platform::DumpDocument(doc)) std::abort();
  return 0;
}
