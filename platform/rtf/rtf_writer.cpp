// The RTF writer, in the plain style of the Windows rich-text control so that
// other word processors read our files: one font and colour table, \pard
// paragraphs, the format words that change between runs, glyph codes of 128
// and above as \'hh.
#include <QHash>
#include <QTextBlock>
#include <QTextFragment>
#include <cmath>

#include "platform/rtf/doc_builder.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"

namespace platform {
namespace {

const QString kSymbolFont = QStringLiteral("Symbol");

struct RunFormat {
  int font = 0;
  int half_points = 24;
  int color = 0;  // 0: the automatic colour
  bool bold = false, italic = false, underline = false;
  bool operator==(const RunFormat&) const = default;
};

void AppendHex(QByteArray& out, int byte) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[(byte >> 4) & 0xF];
  out += kHex[byte & 0xF];
}

void AppendGlyph(QByteArray& out, int glyph) {
  if (glyph == 9) {
    out += "\\tab ";
  } else if (glyph == '\\' || glyph == '{' || glyph == '}') {
    out += '\\';
    out += static_cast<char>(glyph);
  } else if (glyph < 0x20 || glyph >= 0x7F) {
    AppendHex(out, glyph);
  } else {
    out += static_cast<char>(glyph);
  }
}

void AppendFontName(QByteArray& out, const QString& name) {
  for (QChar c : name) {
    const int u = c.unicode();
    if (u > 0xFF) {
      out += "\\u" + QByteArray::number(u > 0x7FFF ? u - 0x10000 : u) + '?';
    } else if (u == ';') {
      AppendHex(out, u);
    } else {
      AppendGlyph(out, u);
    }
  }
}

class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc), default_family_(DefaultFamily(doc)) {
    const QFont font = doc.defaultFont();
    default_half_points_ = font.pointSizeF() > 0 ? static_cast<int>(std::lround(font.pointSizeF() * 2)) : 24;
  }
  QByteArray Write();

 private:
  int FontIndex(const QString& family);
  RunFormat FormatOf(const QTextCharFormat& f);
  void AppendRunFormat(QByteArray& out, const RunFormat* from, const RunFormat& to);

  const QTextDocument& doc_;
  QString default_family_;
  int default_half_points_;
  QStringList fonts_;
  QHash<QString, int> font_index_;
  QList<int> colors_;  // 0xBBGGRR, in colour-table order after the automatic entry
  QHash<int, int> color_index_;
  QHash<int, RunFormat> run_formats_;  // by the document's format index
};

int Writer::FontIndex(const QString& family) {
  auto it = font_index_.constFind(family);
  if (it != font_index_.constEnd()) return it.value();
  fonts_.append(family);
  font_index_.insert(family, fonts_.size() - 1);
  return fonts_.size() - 1;
}

RunFormat Writer::FormatOf(const QTextCharFormat& f) {
  RunFormat r;
  const QString family = FamilyOf(f);
  r.font = FontIndex(family.isEmpty() ? default_family_ : family);
  r.half_points = f.fontPointSize() > 0 ? static_cast<int>(std::lround(f.fontPointSize() * 2))
                                        : default_half_points_;
  if (f.foreground().style() != Qt::NoBrush) {
    const int bgr = BgrOf(f.foreground().color());
    auto it = color_index_.constFind(bgr);
    if (it == color_index_.constEnd()) {
      colors_.append(bgr);
      it = color_index_.insert(bgr, colors_.size());
    }
    r.color = it.value();
  }
  r.bold = f.fontWeight() >= QFont::Bold;
  r.italic = f.fontItalic();
  r.underline = f.fontUnderline();
  return r;
}

// Only the words that differ from the format in force, as the rich-text
// control does: restating every format at each change made heavily formatted
// documents several times larger than their text.
void Writer::AppendRunFormat(QByteArray& out, const RunFormat* from, const RunFormat& to) {
  const qsizetype before = out.size();
  if (!from || from->font != to.font) out += "\\f" + QByteArray::number(to.font);
  if (!from || from->half_points != to.half_points) out += "\\fs" + QByteArray::number(to.half_points);
  if (from ? from->color != to.color : to.color != 0) out += "\\cf" + QByteArray::number(to.color);
  if (from ? from->bold != to.bold : to.bold) out += to.bold ? "\\b" : "\\b0";
  if (from ? from->italic != to.italic : to.italic) out += to.italic ? "\\i" : "\\i0";
  if (from ? from->underline != to.underline : to.underline) out += to.underline ? "\\ul" : "\\ulnone";
  if (out.size() != before) out += ' ';
}

QByteArray Writer::Write() {
  // The tables come first in the file but are known only once the body is
  // written, so the body goes to its own buffer.
  FontIndex(default_family_);  // \deff0
  int symbol = -1;
  QByteArray body;
  body.reserve(doc_.characterCount() * 2 + 1024);
  bool have_run = false;
  RunFormat last;
  for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat bf = block.blockFormat();
    body += "\\pard";
    if (HasBullet(block)) {
      if (symbol < 0) symbol = FontIndex(kSymbolFont);
      const QByteArray f = QByteArray::number(symbol);
      body += "{\\pntext\\f" + f + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f +
              "\\pnindent0{\\pntxtb\\'b7}}";
    }
    const Qt::Alignment h = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter) body += "\\qc";
    else if ((h & Qt::AlignJustify) == Qt::AlignJustify) body += "\\qj";
    else if (h & Qt::AlignRight) body += "\\qr";
    if (const int fi = FirstLineTwips(bf)) body += "\\fi" + QByteArray::number(fi);
    if (const int li = TwipsFromDocUnits(bf.leftMargin())) body += "\\li" + QByteArray::number(li);
    if (const int ri = TwipsFromDocUnits(bf.rightMargin())) body += "\\ri" + QByteArray::number(ri);
    if (!body.endsWith('}')) body += ' ';  // ends the last control word
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // Runs share their formats; each distinct one is looked at once.
      auto cached = run_formats_.constFind(fragment.charFormatIndex());
      if (cached == run_formats_.constEnd()) {
        cached = run_formats_.insert(fragment.charFormatIndex(), FormatOf(fragment.charFormat()));
      }
      const RunFormat run = cached.value();
      if (!have_run || !(run == last)) {
        AppendRunFormat(body, have_run ? &last : nullptr, run);
        last = run;
        have_run = true;
      }
      const QString text = fragment.text();
      for (QChar c : text) {
        const int glyph = GlyphOf(c);
        if (glyph >= 0) AppendGlyph(body, glyph);
        else if (c == QChar::LineSeparator) body += "\\line ";  // stays a line break, as a paragraph
        else body += '?';  // no glyph code stands for it
      }
      empty = empty && text.isEmpty();
    }
    if (empty) {
      // An empty paragraph keeps the format that typing into it will use.
      const RunFormat run = FormatOf(block.charFormat());
      if (!have_run || !(run == last)) {
        AppendRunFormat(body, have_run ? &last : nullptr, run);
        last = run;
        have_run = true;
      }
    }
    body += "\\par\r\n";
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (int i = 0; i < fonts_.size(); ++i) {
    out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (fonts_[i] == kSymbolFont ? "2 " : "0 ");
    AppendFontName(out, fonts_[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (int bgr : colors_) {
    out += "\\red" + QByteArray::number(bgr & 0xFF) + "\\green" + QByteArray::number((bgr >> 8) & 0xFF) +
           "\\blue" + QByteArray::number((bgr >> 16) & 0xFF) + ';';
  }
  out += "}\r\n";
  out += body;
  out += "}\r\n";
  return out;
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& doc) { return Writer(doc).Write(); }

}  // namespace platform
