// The RTF reader: the parser's stream of glyphs, formats and paragraph ends,
// poured into a QTextDocument.
#include <QTextCharFormat>

#include "platform/rtf/doc_builder.h"
#include "platform/rtf/document_io.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/text_format.h"

namespace platform {
namespace {

class DocumentSink : public RtfSink {
 public:
  explicit DocumentSink(QTextDocument& doc) : builder_(doc), default_family_(DefaultFamily(doc)) {}

  void Format(const RunProps& run) override {
    QTextCharFormat f;
    // Text in no font of the font table takes the document's default, as the writer does.
    SetFamily(f, run.family.empty() ? default_family_ : QString::fromStdU16String(run.family));
    f.setFontPointSize(run.half_points / 2.0);
    if (run.bgr >= 0) f.setForeground(ColorFromBgr(run.bgr));
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    builder_.SetCharFormat(f);
  }
  void Glyph(int code) override { builder_.AddGlyph(code); }
  void EndParagraph(const ParaProps& para) override { builder_.EndParagraph(&para); }
  void Finish(const ParaProps& para) override { builder_.Finish(&para, false); }

 private:
  DocBuilder builder_;
  QString default_family_;
};

}  // namespace

bool ReadRtf(const QByteArray& bytes, QTextDocument& doc) {
  const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (!LooksLikeRtf(view)) {
    DocBuilder empty(doc);
    return false;
  }
  DocumentSink sink(doc);
  ParseRtf(view, sink);
  return true;
}

}  // namespace platform
