// The RTF reader. It walks the bytes once with an explicit group stack, so no
// file, however deeply nested, can exhaust the call stack, and every
// parameter is clamped before use.
#include <QHash>
#include <climits>
#include <QTextCharFormat>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtf/doc_builder.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"

namespace platform {
namespace {

// Groups nested deeper than this are skipped whole.
constexpr int kMaxDepth = 200;
constexpr long long kMaxParam = 0x7FFFFFFF;
constexpr int kMaxIndentTwips = 31680;  // 22 inches
constexpr int kMaxHalfPoints = 3276;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxKeywordLength = 32;

enum class Dest { Body, FontTable, ColorTable, Pn, Object, Ignore };

enum class Kw {
  SkipDest, FontTable, ColorTable, Pn, Object, Result,
  Par, Tab, Symbol, Plain, Pard, Font, FontSize, Color, Bold, Italic, Underline, UnderlineNone,
  Align, LeftIndent, RightIndent, FirstIndent,
  DefaultFont, UnicodeSkip, Unicode, Bin, ColorPart, BulletLevel, NumberLevel,
};

struct Keyword {
  Kw kind;
  int value = 0;  // a Symbol's glyph code, an Align's alignment, a ColorPart's shift
};

const std::unordered_map<std::string_view, Keyword>& Keywords() {
  static const std::unordered_map<std::string_view, Keyword> table = [] {
    std::unordered_map<std::string_view, Keyword> t;
    // Destinations that hold no body text.
    for (std::string_view w :
         {"stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
          "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
          "atndate", "atnref", "atrfstart", "atrfend", "pntext", "listtext", "pntxta", "pntxtb",
          "pnseclvl", "revtbl", "xe", "tc", "txe", "fldinst", "bkmkstart", "bkmkend",
          "nonshppict", "shp", "shpinst", "shprslt", "shppict", "objdata", "objclass", "template",
          "filetbl", "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
          "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "ftnsep", "ftnsepc",
          "ftncn", "aftnsep", "aftnsepc", "aftncn", "private", "userprops", "docvar", "background",
          "comment", "author", "title", "operator", "subject", "keywords", "doccomm", "company",
          "creatim", "revtim", "printim", "buptim", "falt", "panose", "do"}) {
      t[w] = {Kw::SkipDest};
    }
    const std::pair<std::string_view, Keyword> words[] = {
        {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}}, {"pn", {Kw::Pn}},
        {"object", {Kw::Object}}, {"result", {Kw::Result}}, {"lquote", {Kw::Symbol, 0x91}},
        {"rquote", {Kw::Symbol, 0x92}}, {"ldblquote", {Kw::Symbol, 0x93}},
        {"rdblquote", {Kw::Symbol, 0x94}}, {"bullet", {Kw::Symbol, 0x95}},
        {"endash", {Kw::Symbol, 0x96}}, {"emdash", {Kw::Symbol, 0x97}}, {"plain", {Kw::Plain}},
        {"pard", {Kw::Pard}}, {"f", {Kw::Font}}, {"fs", {Kw::FontSize}}, {"cf", {Kw::Color}},
        {"b", {Kw::Bold}}, {"i", {Kw::Italic}}, {"ulnone", {Kw::UnderlineNone}},
        {"ql", {Kw::Align, Qt::AlignLeft}}, {"qc", {Kw::Align, Qt::AlignHCenter}},
        {"qr", {Kw::Align, Qt::AlignRight}}, {"qj", {Kw::Align, Qt::AlignJustify}},
        {"li", {Kw::LeftIndent}}, {"ri", {Kw::RightIndent}}, {"fi", {Kw::FirstIndent}},
        {"deff", {Kw::DefaultFont}}, {"uc", {Kw::UnicodeSkip}}, {"u", {Kw::Unicode}},
        {"bin", {Kw::Bin}}, {"red", {Kw::ColorPart, 0}}, {"green", {Kw::ColorPart, 8}},
        {"blue", {Kw::ColorPart, 16}}, {"pnlvlblt", {Kw::BulletLevel}},
        {"pnlvlbody", {Kw::NumberLevel}}, {"pnlvlcont", {Kw::NumberLevel}},
    };
    for (const auto& [w, k] : words) t[w] = k;
    for (std::string_view w : {"par", "line", "page", "sect", "row"}) t[w] = {Kw::Par};
    for (std::string_view w : {"tab", "cell", "nestcell"}) t[w] = {Kw::Tab};
    for (std::string_view w : {"emspace", "enspace", "qmspace"}) t[w] = {Kw::Symbol, 0x20};
    for (std::string_view w : {"ul", "uld", "uldb", "ulw", "ulth", "ulwave", "uldash", "uldashd",
                               "uldashdd", "ulhwave", "ulldash", "ulthd", "ulthdash", "ulthdashd",
                               "ulthdashdd", "ulthldash", "ululdbwave"}) {
      t[w] = {Kw::Underline};
    }
    return t;
  }();
  return table;
}

// The glyph code a \uN character stands for, or -1 when the font encoding has
// none and the fallback text is to be read instead.
int GlyphOfUnicode(long long n) {
  if (n < 0) n += 65536;
  if (n < 0 || n > 0xFFFF) return -1;
  if (n <= 0xFF) return static_cast<int>(n);
  if (n >= 0xF000 && n <= 0xF0FF) return static_cast<int>(n - 0xF000);
  // Windows-1252's characters in 0x80..0x9F.
  static const std::unordered_map<int, int> upper = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  auto it = upper.find(static_cast<int>(n));
  return it == upper.end() ? -1 : it->second;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

qsizetype LastSignificant(const QByteArray& data);

int Clamp(long long v, int lo, int hi) {
  return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

struct CharState {
  int font = -1;  // -1: the default font
  int half_points = kDefaultHalfPoints;
  int color = 0;  // index into the colour table; 0 is the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const CharState&) const = default;
};

struct GroupState {
  Dest dest = Dest::Body;
  CharState chr;
  ParaProps para;
  int uc = 1;
};

class Reader {
 public:
  Reader(const QByteArray& bytes, QTextDocument& doc)
      : data_(bytes), last_significant_(LastSignificant(bytes)), builder_(doc), default_family_(DefaultFamily(doc)) {}
  void Run();

 private:
  bool AtEnd() const { return pos_ >= data_.size(); }
  char Peek() const { return data_[pos_]; }
  GroupState& Top() { return stack_.back(); }

  void OpenGroup();
  void CloseGroup();
  void SkipCurrentGroup();
  void ControlWord();
  void ControlSymbol();
  void OnKeyword(std::string_view word, bool has_param, long long param);
  void Text(unsigned char byte);
  // One character of text in the current destination: a glyph code in body
  // text, a character of a font name in the font table.
  void Char(int glyph);
  // Hands the builder the current character format when it changed.
  void SyncFormat();
  void EmitGlyph(int glyph);
  void EndParagraph();
  bool SkippingFallback();
  bool OnlyWhitespaceFollows() const;
  QTextCharFormat FormatOf(const CharState& chr) const;

  const QByteArray& data_;
  const qsizetype last_significant_;  // bytes after it are only blanks and braces
  qsizetype pos_ = 0;
  std::vector<GroupState> stack_;
  int skip_depth_ = 0;       // >0 while inside a group skipped whole
  bool star_ = false;        // the previous token was \*
  int fallback_left_ = 0;    // characters still to skip after a \uN
  bool last_was_cr_ = false;  // the previous body glyph was \'0d
  bool done_ = false;

  DocBuilder builder_;
  CharState emitted_;
  bool have_emitted_ = false;

  int default_font_ = 0;
  QString default_family_;  // for text in no font of the font table, as the writer does
  QHash<int, QString> fonts_;
  int font_number_ = 0;
  QString font_name_;
  std::vector<int> colors_;  // 0xBBGGRR, -1 for the automatic colour
  int color_ = 0;  // the colour-table entry being read, 0xBBGGRR
  bool color_given_ = false;
};

void Reader::Run() {
  pos_ = 1;  // the opening { is the root group
  stack_.push_back(GroupState{});
  while (!AtEnd() && !done_) {
    const char c = Peek();
    if (c == '{') {
      ++pos_;
      OpenGroup();
    } else if (c == '}') {
      ++pos_;
      CloseGroup();
    } else if (c == '\\') {
      ++pos_;
      if (AtEnd()) break;
      const char n = Peek();
      if ((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z')) {
        ControlWord();
      } else {
        ControlSymbol();
      }
    } else {
      ++pos_;
      Text(static_cast<unsigned char>(c));
    }
  }
  builder_.Finish(&stack_.front().para, false);
}

void Reader::OpenGroup() {
  fallback_left_ = 0;
  star_ = false;
  if (skip_depth_ > 0) {
    ++skip_depth_;
    return;
  }
  if (static_cast<int>(stack_.size()) >= kMaxDepth) {
    skip_depth_ = 1;
    return;
  }
  stack_.push_back(Top());
}

void Reader::CloseGroup() {
  fallback_left_ = 0;
  star_ = false;
  if (skip_depth_ > 0) {
    --skip_depth_;
    return;
  }
  if (stack_.size() == 1) {
    // The root group: a stray } before more text is passed over, so that
    // the text after it is not lost.
    if (OnlyWhitespaceFollows()) done_ = true;
    return;
  }
  const GroupState closed = Top();
  stack_.pop_back();
  if (closed.dest == Dest::FontTable && !font_name_.isEmpty()) {
    fonts_.insert(font_number_, font_name_);
    font_name_.clear();
  }
}

bool Reader::OnlyWhitespaceFollows() const { return pos_ > last_significant_; }

qsizetype LastSignificant(const QByteArray& data) {
  qsizetype i = data.size() - 1;
  while (i >= 0) {
    const char c = data[i];
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0' && c != '}') break;
    --i;
  }
  return i;
}

void Reader::SkipCurrentGroup() {
  // A destination word outside any group would take the whole document with it.
  if (stack_.size() <= 1) return;
  // The group's state was pushed by its {; its } now only ends the skip.
  stack_.pop_back();
  skip_depth_ = 1;
  fallback_left_ = 0;
}

void Reader::ControlWord() {
  const qsizetype start = pos_;
  while (!AtEnd()) {
    const char c = Peek();
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    ++pos_;
  }
  const std::string_view word(data_.constData() + start,
                              static_cast<size_t>(std::min<qsizetype>(pos_ - start, kMaxKeywordLength)));
  bool has_param = false;
  bool negative = false;
  long long param = 0;
  if (!AtEnd() && Peek() == '-' && pos_ + 1 < data_.size() && data_[pos_ + 1] >= '0' &&
      data_[pos_ + 1] <= '9') {
    negative = true;
    ++pos_;
  }
  while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
    has_param = true;
    param = std::min(param * 10 + (Peek() - '0'), kMaxParam);
    ++pos_;
  }
  if (negative) param = -param;
  if (!AtEnd() && Peek() == ' ') ++pos_;
  OnKeyword(word, has_param, param);
}

void Reader::ControlSymbol() {
  const char c = Peek();
  ++pos_;
  const bool was_star = star_;
  star_ = false;
  if (c == '*') {
    star_ = true;
    return;
  }
  if (was_star) {  // \* before anything but a control word: an unknown destination
    if (skip_depth_ == 0) SkipCurrentGroup();
    return;
  }
  if (skip_depth_ > 0) {
    if (c == '\'') {
      for (int i = 0; i < 2 && !AtEnd() && HexValue(Peek()) >= 0; ++i) ++pos_;
    }
    return;
  }
  if (c != '\'' && SkippingFallback()) return;
  switch (c) {
    case '\\':
    case '{':
    case '}':
      Char(static_cast<unsigned char>(c));
      break;
    case '\'': {
      int value = 0, digits = 0;
      while (digits < 2 && !AtEnd() && HexValue(Peek()) >= 0) {
        value = value * 16 + HexValue(Peek());
        ++pos_;
        ++digits;
      }
      if (SkippingFallback()) break;
      if (digits == 2) Char(value);  // a cut-off \'h is dropped
      break;
    }
    case '~':
      Char(0xA0);
      break;
    case '-':
      Char(0xAD);
      break;
    case '_':
      Char('-');
      break;
    case '\r':
    case '\n':  // a backslash before a line end is a paragraph mark
      if (Top().dest == Dest::Body) EndParagraph();
      break;
    default:  // \: \| and unknown symbols carry no text
      break;
  }
}

bool Reader::SkippingFallback() {
  if (fallback_left_ == 0) return false;
  --fallback_left_;
  return true;
}

void Reader::OnKeyword(std::string_view word, bool has_param, long long param) {
  const bool was_star = star_;
  star_ = false;
  const auto& table = Keywords();
  const auto it = table.find(word);
  if (it != table.end() && it->second.kind == Kw::Bin) {
    // Binary data is skipped byte for byte wherever it is.
    const long long n = std::max(0LL, param);
    pos_ += static_cast<qsizetype>(std::min<long long>(n, data_.size() - pos_));
    return;
  }
  if (skip_depth_ > 0) return;
  if (it == table.end()) {
    if (was_star) SkipCurrentGroup();
    else SkippingFallback();
    return;
  }
  const Keyword kw = it->second;
  if (was_star && kw.kind != Kw::Pn && kw.kind != Kw::SkipDest) {
    SkipCurrentGroup();  // \* marks a destination; one we do not read is skipped
    return;
  }
  GroupState& g = Top();
  const bool in_group = stack_.size() > 1;  // only a group can change its destination
  switch (kw.kind) {
    case Kw::SkipDest:
      SkipCurrentGroup();
      return;
    case Kw::FontTable:
      if (in_group) g.dest = Dest::FontTable;
      return;
    case Kw::ColorTable:
      if (in_group) {
        g.dest = Dest::ColorTable;
        colors_.clear();
      }
      return;
    case Kw::Pn:
      if (g.dest != Dest::Body) SkipCurrentGroup();
      else if (in_group) g.dest = Dest::Pn;
      return;
    case Kw::Object:
      if (in_group) g.dest = Dest::Object;
      return;
    case Kw::Result:
      if (g.dest == Dest::Object) g.dest = Dest::Body;
      return;
    case Kw::BulletLevel:
    case Kw::NumberLevel:
      // A paragraph's \pn group marks the paragraph around it.
      if (g.dest == Dest::Pn && stack_.size() > 1) {
        stack_[stack_.size() - 2].para.bullet = kw.kind == Kw::BulletLevel;
      }
      return;
    default:
      break;
  }
  if (kw.kind == Kw::Unicode) {
    const int glyph = GlyphOfUnicode(param);
    if (g.dest == Dest::FontTable) {
      font_name_.append(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
      fallback_left_ = g.uc;
      return;
    }
    if (glyph >= 0) {
      Char(glyph);
      fallback_left_ = g.uc;
    } else {
      fallback_left_ = 0;
      if (g.uc == 0) Char('?');  // nothing else stands for it
    }
    return;
  }
  if (SkippingFallback()) return;
  switch (kw.kind) {
    case Kw::Par:
      if (g.dest == Dest::Body) EndParagraph();
      break;
    case Kw::Tab:
      Char(9);
      break;
    case Kw::Symbol:
      Char(kw.value);
      break;
    case Kw::Plain:
      g.chr = CharState{};
      break;
    case Kw::Pard:
      g.para = ParaProps{};
      break;
    case Kw::Font:
      if (g.dest == Dest::FontTable) {
        if (!font_name_.isEmpty()) fonts_.insert(font_number_, font_name_);
        font_name_.clear();
        font_number_ = Clamp(param, 0, INT_MAX);
      } else {
        g.chr.font = Clamp(param, 0, INT_MAX);
      }
      break;
    case Kw::FontSize:
      g.chr.half_points = param > 0 ? Clamp(param, 1, kMaxHalfPoints) : kDefaultHalfPoints;
      break;
    case Kw::Color:
      g.chr.color = Clamp(param, 0, INT_MAX);
      break;
    case Kw::Bold:
      g.chr.bold = !has_param || param != 0;
      break;
    case Kw::Italic:
      g.chr.italic = !has_param || param != 0;
      break;
    case Kw::Underline:
      g.chr.underline = !has_param || param != 0;
      break;
    case Kw::UnderlineNone:
      g.chr.underline = false;
      break;
    case Kw::Align:
      g.para.align = Qt::Alignment(kw.value);
      break;
    case Kw::LeftIndent:
      g.para.left_twips = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
      break;
    case Kw::RightIndent:
      g.para.right_twips = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
      break;
    case Kw::FirstIndent:
      g.para.first_twips = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
      break;
    case Kw::DefaultFont:
      default_font_ = Clamp(param, 0, INT_MAX);
      break;
    case Kw::UnicodeSkip:
      g.uc = Clamp(param, 0, 16);
      break;
    case Kw::ColorPart:
      color_ = (color_ & ~(0xFF << kw.value)) | (Clamp(param, 0, 255) << kw.value);
      color_given_ = true;
      break;
    default:
      break;
  }
}

void Reader::Text(unsigned char byte) {
  const bool was_star = star_;
  star_ = false;
  if (skip_depth_ > 0) return;
  if (was_star) {  // \* before anything but a control word: an unknown destination
    SkipCurrentGroup();
    return;
  }
  if (byte == '\r' || byte == '\n') return;  // line ends in the file carry no text
  if (SkippingFallback()) return;
  const Dest dest = Top().dest;
  if (dest == Dest::FontTable && byte == ';') {
    fonts_.insert(font_number_, font_name_);
    font_name_.clear();
    return;
  }
  if (dest == Dest::ColorTable) {
    if (byte == ';') {
      colors_.push_back(color_given_ ? color_ : -1);
      color_ = 0;
      color_given_ = false;
    }
    return;
  }
  if (byte < 0x20 && byte != 9) return;
  Char(byte);
}

void Reader::Char(int glyph) {
  switch (Top().dest) {
    case Dest::Body:
      if (glyph == 13 || glyph == 10) {
        // A CR LF pair written as bytes is one paragraph break.
        const bool pair = glyph == 10 && last_was_cr_;
        if (!pair) EndParagraph();
        last_was_cr_ = glyph == 13;
        return;
      }
      EmitGlyph(glyph);
      break;
    case Dest::FontTable:
      font_name_.append(QChar(static_cast<char16_t>(glyph)));
      break;
    default:
      break;
  }
}

void Reader::SyncFormat() {
  last_was_cr_ = false;
  const CharState& chr = Top().chr;
  if (!have_emitted_ || !(chr == emitted_)) {
    builder_.SetCharFormat(FormatOf(chr));
    emitted_ = chr;
    have_emitted_ = true;
  }
}

void Reader::EmitGlyph(int glyph) {
  SyncFormat();
  builder_.AddGlyph(glyph);
}

void Reader::EndParagraph() {
  SyncFormat();  // an empty paragraph keeps the format in force at its mark
  builder_.EndParagraph(&Top().para);
}

QTextCharFormat Reader::FormatOf(const CharState& chr) const {
  QTextCharFormat f;
  auto font = fonts_.constFind(chr.font < 0 ? default_font_ : chr.font);
  if (font == fonts_.constEnd()) font = fonts_.constFind(default_font_);
  SetFamily(f, font != fonts_.constEnd() && !font.value().isEmpty() ? font.value() : default_family_);
  f.setFontPointSize(chr.half_points / 2.0);
  if (chr.color > 0 && chr.color < static_cast<int>(colors_.size()) && colors_[chr.color] >= 0) {
    f.setForeground(ColorFromBgr(colors_[chr.color]));
  }
  f.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(chr.italic);
  f.setFontUnderline(chr.underline);
  return f;
}

}  // namespace

bool ReadRtf(const QByteArray& bytes, QTextDocument& doc) {
  if (!bytes.startsWith("{\\rtf")) {
    DocBuilder empty(doc);
    return false;
  }
  Reader(bytes, doc).Run();
  return true;
}

}  // namespace platform
