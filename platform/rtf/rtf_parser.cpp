// The parser walks the bytes once with an explicit group stack, so no file,
// however deeply nested, can exhaust the call stack, and every parameter is
// clamped before use.
#include "platform/rtf/rtf_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <climits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/external_chars.h"

namespace platform {
namespace {

// Groups nested deeper than this are skipped whole.
constexpr int kMaxDepth = 200;
constexpr long long kMaxParam = 0x7FFFFFFF;
constexpr int kMaxKeywordLength = 32;
constexpr int kListLevels = 9;
constexpr int kBulletNumbering = 23;  // \levelnfc23: the level shows a bullet, not a number

enum class Dest {
  Body, FontTable, ColorTable, Pn, Object, ListTable, List, ListLevel, ListOverrideTable, ListOverride,
  OverrideLevel,        // an \lfolevel group: one level of a list, as an override changes it
  OverrideLevelFormat,  // the \listlevel inside it, which defines that level anew
};

enum class Kw {
  SkipDest, FontTable, ColorTable, Pn, Object, Result,
  ListTable, List, ListLevel, LevelNumbering, ListId, ListOverrideTable, ListOverride, OverrideLevel, ListNumber,
  ListLevelNumber,
  Par, SectionBreak, Tab, Symbol, Plain, Pard, Font, FontSize, Color, Bold, Italic, Underline, UnderlineNone,
  Deleted, Align, LeftIndent, RightIndent, FirstIndent,
  DefaultFont, UnicodeSkip, Unicode, Bin, ColorPart, BulletLevel, NumberLevel,
};

struct Keyword {
  Kw kind;
  int value = 0;  // a Symbol's glyph code, an Align's alignment, a ColorPart's shift
};

// The control words the parser knows, in an open-addressed table: looking
// words up is most of the parser's work.
class KeywordTable {
 public:
  Keyword& operator[](std::string_view word) {
    size_t i = Hash(word);
    while (!slots_[i].word.empty() && slots_[i].word != word) i = (i + 1) % kSlots;
    slots_[i].word = word;
    return slots_[i].keyword;
  }
  const Keyword* Find(std::string_view word) const {
    for (size_t i = Hash(word); !slots_[i].word.empty(); i = (i + 1) % kSlots) {
      if (slots_[i].word == word) return &slots_[i].keyword;
    }
    return nullptr;
  }

 private:
  static constexpr size_t kSlots = 512;  // a power of two, three times the words
  static size_t Hash(std::string_view word) {
    std::uint32_t h = 2166136261u;
    for (char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h % kSlots;
  }
  struct Slot {
    std::string_view word;
    Keyword keyword{};
  };
  std::array<Slot, kSlots> slots_{};
};

const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    KeywordTable t;
    // Destinations that hold no body text.
    for (std::string_view w :
         {"stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
          "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
          "atndate", "atnref", "atrfstart", "atrfend", "pntext", "listtext", "pntxta", "pntxtb",
          "pnseclvl", "revtbl", "xe", "tc", "txe", "fldinst", "bkmkstart", "bkmkend",
          "nonshppict", "shp", "shpinst", "shprslt", "shppict", "objdata", "objclass", "template",
          "filetbl", "rsidtbl", "generator", "themedata", "listpicture",
          "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "ftnsep", "ftnsepc",
          "ftncn", "aftnsep", "aftnsepc", "aftncn", "private", "userprops", "docvar", "background",
          "comment", "author", "title", "operator", "subject", "keywords", "doccomm", "company",
          "creatim", "revtim", "printim", "buptim", "falt", "panose", "do"}) {
      t[w] = {Kw::SkipDest};
    }
    const std::pair<std::string_view, Keyword> words[] = {
        {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}}, {"pn", {Kw::Pn}},
        {"object", {Kw::Object}}, {"result", {Kw::Result}}, {"listtable", {Kw::ListTable}},
        {"list", {Kw::List}}, {"listlevel", {Kw::ListLevel}}, {"levelnfc", {Kw::LevelNumbering}},
        {"levelnfcn", {Kw::LevelNumbering}}, {"listid", {Kw::ListId}},
        {"listoverridetable", {Kw::ListOverrideTable}}, {"listoverride", {Kw::ListOverride}},
        {"lfolevel", {Kw::OverrideLevel}},
        {"ls", {Kw::ListNumber}}, {"ilvl", {Kw::ListLevelNumber}}, {"lquote", {Kw::Symbol, 0x91}},
        {"rquote", {Kw::Symbol, 0x92}}, {"ldblquote", {Kw::Symbol, 0x93}},
        {"rdblquote", {Kw::Symbol, 0x94}}, {"bullet", {Kw::Symbol, 0x95}},
        {"endash", {Kw::Symbol, 0x96}}, {"emdash", {Kw::Symbol, 0x97}}, {"plain", {Kw::Plain}},
        {"pard", {Kw::Pard}}, {"f", {Kw::Font}}, {"fs", {Kw::FontSize}}, {"cf", {Kw::Color}},
        {"b", {Kw::Bold}}, {"i", {Kw::Italic}}, {"ulnone", {Kw::UnderlineNone}},
        {"deleted", {Kw::Deleted}},
        {"ql", {Kw::Align, static_cast<int>(ParaAlign::Left)}},
        {"qc", {Kw::Align, static_cast<int>(ParaAlign::Center)}},
        {"qr", {Kw::Align, static_cast<int>(ParaAlign::Right)}},
        {"qj", {Kw::Align, static_cast<int>(ParaAlign::Justify)}},
        {"li", {Kw::LeftIndent}}, {"ri", {Kw::RightIndent}}, {"fi", {Kw::FirstIndent}},
        {"deff", {Kw::DefaultFont}}, {"uc", {Kw::UnicodeSkip}}, {"u", {Kw::Unicode}},
        {"bin", {Kw::Bin}}, {"red", {Kw::ColorPart, 0}}, {"green", {Kw::ColorPart, 8}},
        {"blue", {Kw::ColorPart, 16}}, {"pnlvlblt", {Kw::BulletLevel}},
        {"pnlvlbody", {Kw::NumberLevel}}, {"pnlvlcont", {Kw::NumberLevel}},
    };
    for (const auto& [w, k] : words) t[w] = k;
    for (std::string_view w : {"par", "line", "row"}) t[w] = {Kw::Par};
    for (std::string_view w : {"page", "sect"}) t[w] = {Kw::SectionBreak};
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
  // Symbol fonts' private area: U+F000 + the byte.
  if (n >= 0xF000 && n <= 0xF0FF) return static_cast<int>(n - 0xF000);
  // Some writers put the five bytes Windows-1252 leaves unassigned at U+F100 + the byte.
  switch (n) {
    case 0xF181: case 0xF18D: case 0xF18F: case 0xF190: case 0xF19D:
      return static_cast<int>(n - 0xF100);
    default:
      return GlyphOfExternal(static_cast<char32_t>(n));
  }
}

// Byte classes, looked up rather than compared: the parser looks at every byte.
enum ByteClass : unsigned char { kLetter = 1, kDigit = 2, kPlainText = 4 };

constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) t[c] |= kLetter;
    if (c >= '0' && c <= '9') t[c] |= kDigit;
    // Text bytes that stand for themselves in body text.
    if ((c >= 0x20 || c == '\t') && c != '\\' && c != '{' && c != '}') t[c] |= kPlainText;
  }
  return t;
}();

constexpr std::array<signed char, 256> kHexValue = [] {
  std::array<signed char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9') t[c] = static_cast<signed char>(c - '0');
    else if (c >= 'a' && c <= 'f') t[c] = static_cast<signed char>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') t[c] = static_cast<signed char>(c - 'A' + 10);
    else t[c] = -1;
  }
  return t;
}();

bool Is(char c, ByteClass cls) { return kByteClass[static_cast<unsigned char>(c)] & cls; }
int HexValue(char c) { return kHexValue[static_cast<unsigned char>(c)]; }

// The destinations inside one entry of the list override table.
bool InOverride(Dest dest) {
  return dest == Dest::ListOverride || dest == Dest::OverrideLevel || dest == Dest::OverrideLevelFormat;
}

int Clamp(long long v, int lo, int hi) {
  return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

// Bytes after the returned index are only blanks and braces.
size_t LastSignificant(std::string_view data) {
  size_t i = data.size();
  while (i > 0) {
    const char c = data[i - 1];
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0' && c != '}') break;
    --i;
  }
  return i;  // one past the last significant byte
}

struct CharState {
  int font = -1;  // -1: the default font
  int half_points = kDefaultHalfPoints;
  int color = 0;  // index into the colour table; 0 is the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool deleted = false;  // a tracked deletion: not part of the text
  bool SameLook(const CharState& o) const {
    return font == o.font && half_points == o.half_points && color == o.color && bold == o.bold &&
           italic == o.italic && underline == o.underline;
  }
};

struct ParaState {
  ParaProps props;
  int list = 0;   // \ls: the list override the paragraph belongs to; 0 for none
  int level = 0;  // \ilvl
};

struct GroupState {
  Dest dest = Dest::Body;
  CharState chr;
  ParaState para;
  int uc = 1;
};

class Parser {
 public:
  Parser(std::string_view bytes, RtfSink& sink)
      : data_(bytes), end_significant_(LastSignificant(bytes)), sink_(sink) {}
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
  bool OnDestinationKeyword(Kw kind, long long param);
  void Text(unsigned char byte);
  // Body text with no skip, fallback or deletion pending: a run of plain
  // bytes is handed over in one go.
  bool PlainBody() {
    return !star_ && skip_depth_ == 0 && fallback_left_ == 0 && Top().dest == Dest::Body &&
           !Top().chr.deleted;
  }
  void BodyText();
  // One character of text in the current destination: a glyph code in body
  // text, a character of a font name in the font table.
  void Char(int glyph);
  // Tells the sink the current character format when it changed.
  void SyncFormat();
  void EndParagraph();
  ParaProps Resolved(const ParaState& para) const;
  bool SkippingFallback();
  RunProps RunOf(const CharState& chr) const;

  std::string_view data_;
  const size_t end_significant_;
  size_t pos_ = 0;
  std::vector<GroupState> stack_;
  int skip_depth_ = 0;        // >0 while inside a group skipped whole
  bool star_ = false;         // the previous token was \*
  int fallback_left_ = 0;     // characters still to skip after a \uN
  bool last_was_cr_ = false;  // the previous body glyph was \'0d
  bool paragraph_open_ = false;  // body text since the last paragraph end
  bool done_ = false;

  RtfSink& sink_;
  CharState emitted_;
  bool have_emitted_ = false;

  int default_font_ = 0;
  std::unordered_map<int, std::u16string> fonts_;
  int font_number_ = 0;
  std::u16string font_name_;
  std::vector<int> colors_;  // 0xBBGGRR, -1 for the automatic colour
  int color_ = 0;            // the colour-table entry being read, 0xBBGGRR
  bool color_given_ = false;

  // Lists: which levels of which list show a bullet, and which list each
  // \ls number stands for, with the levels that number defines anew.
  struct Override {
    int list_id = 0;
    // By level: 1 a bullet, 0 no bullet, -1 as the list has it.
    std::vector<signed char> levels;
  };
  std::unordered_map<int, std::vector<bool>> list_bullets_;  // by \listid
  std::unordered_map<int, Override> overrides_;              // by \ls
  int list_id_ = 0;                                           // of the list or override being read
  std::vector<bool> list_levels_;
  int override_number_ = 0;
  std::vector<signed char> override_levels_;
  int override_level_ = -1;  // the \lfolevel being read: the first is level 0
};

void Parser::Run() {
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
      if (Is(Peek(), kLetter)) {
        ControlWord();
      } else {
        ControlSymbol();
      }
    } else if (PlainBody()) {
      BodyText();
    } else {
      ++pos_;
      Text(static_cast<unsigned char>(c));
    }
  }
  sink_.Finish(Resolved(stack_.front().para));
}

void Parser::OpenGroup() {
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

void Parser::CloseGroup() {
  fallback_left_ = 0;
  star_ = false;
  if (skip_depth_ > 0) {
    --skip_depth_;
    return;
  }
  if (stack_.size() == 1) {
    // The root group: a stray } before more text is passed over, so that
    // the text after it is not lost.
    if (pos_ >= end_significant_) done_ = true;
    return;
  }
  const Dest closed = Top().dest;
  stack_.pop_back();
  const Dest outer = Top().dest;
  if (closed == Dest::FontTable && !font_name_.empty()) {
    fonts_[font_number_] = font_name_;
    font_name_.clear();
  } else if (closed == Dest::List && outer != Dest::List && outer != Dest::ListLevel) {
    list_bullets_[list_id_] = std::move(list_levels_);
    list_levels_.clear();
  } else if (InOverride(closed) && !InOverride(outer)) {
    if (override_number_ > 0) overrides_[override_number_] = Override{list_id_, std::move(override_levels_)};
    override_levels_.clear();
  }
}

void Parser::SkipCurrentGroup() {
  // A destination word outside any group would take the whole document with it.
  if (stack_.size() <= 1) return;
  // The group's state was pushed by its {; its } now only ends the skip.
  stack_.pop_back();
  skip_depth_ = 1;
  fallback_left_ = 0;
}

void Parser::ControlWord() {
  const size_t start = pos_;
  while (!AtEnd() && Is(Peek(), kLetter)) ++pos_;
  const std::string_view word = data_.substr(start, std::min<size_t>(pos_ - start, kMaxKeywordLength));
  bool has_param = false;
  bool negative = false;
  long long param = 0;
  if (!AtEnd() && Peek() == '-' && pos_ + 1 < data_.size() && Is(data_[pos_ + 1], kDigit)) {
    negative = true;
    ++pos_;
  }
  while (!AtEnd() && Is(Peek(), kDigit)) {
    has_param = true;
    param = std::min(param * 10 + (Peek() - '0'), kMaxParam);
    ++pos_;
  }
  if (negative) param = -param;
  if (!AtEnd() && Peek() == ' ') ++pos_;
  OnKeyword(word, has_param, param);
}

void Parser::ControlSymbol() {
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

bool Parser::SkippingFallback() {
  if (fallback_left_ == 0) return false;
  --fallback_left_;
  return true;
}

// The words that open or fill a destination. True when the word was one.
bool Parser::OnDestinationKeyword(Kw kind, long long param) {
  GroupState& g = Top();
  const bool in_group = stack_.size() > 1;  // only a group can change its destination
  switch (kind) {
    case Kw::SkipDest:
      SkipCurrentGroup();
      return true;
    case Kw::FontTable:
      if (in_group) g.dest = Dest::FontTable;
      return true;
    case Kw::ColorTable:
      if (in_group) {
        g.dest = Dest::ColorTable;
        colors_.clear();
      }
      return true;
    case Kw::Pn:
      if (g.dest != Dest::Body) SkipCurrentGroup();
      else if (in_group) g.dest = Dest::Pn;
      return true;
    case Kw::Object:
      if (in_group) g.dest = Dest::Object;
      return true;
    case Kw::Result:
      if (g.dest == Dest::Object) g.dest = Dest::Body;
      return true;
    case Kw::BulletLevel:
    case Kw::NumberLevel:
      // A paragraph's \pn group marks the paragraph around it.
      if (g.dest == Dest::Pn && stack_.size() > 1) {
        stack_[stack_.size() - 2].para.props.bullet = kind == Kw::BulletLevel;
      }
      return true;
    case Kw::ListTable:
      if (in_group) g.dest = Dest::ListTable;
      return true;
    case Kw::List:
      if (g.dest == Dest::ListTable) {
        g.dest = Dest::List;
        list_id_ = 0;
        list_levels_.clear();
      }
      return true;
    case Kw::ListLevel:
      if (g.dest == Dest::List) {
        g.dest = Dest::ListLevel;
        if (list_levels_.size() < kListLevels) list_levels_.push_back(false);
      } else if (g.dest == Dest::OverrideLevel) {
        // The level is defined anew: what its numbering says replaces the list's.
        g.dest = Dest::OverrideLevelFormat;
        // A group can carry the override's place past the \listoverride that
        // starts the next override, where no \lfolevel has been read yet.
        if (override_level_ >= 0 && override_level_ < kListLevels) {
          const auto level = static_cast<size_t>(override_level_);
          if (override_levels_.size() <= level) override_levels_.resize(level + 1, -1);
          override_levels_[level] = 0;
        }
      }
      return true;
    case Kw::LevelNumbering:
      if (g.dest == Dest::ListLevel && !list_levels_.empty()) {
        list_levels_.back() = param == kBulletNumbering;
      } else if (g.dest == Dest::OverrideLevelFormat && override_level_ >= 0 &&
                 static_cast<size_t>(override_level_) < override_levels_.size()) {
        override_levels_[static_cast<size_t>(override_level_)] = param == kBulletNumbering;
      }
      return true;
    case Kw::ListId:
      if (g.dest == Dest::List || InOverride(g.dest)) list_id_ = Clamp(param, INT_MIN, INT_MAX);
      return true;
    case Kw::ListOverrideTable:
      if (in_group) g.dest = Dest::ListOverrideTable;
      return true;
    case Kw::ListOverride:
      if (g.dest == Dest::ListOverrideTable) {
        g.dest = Dest::ListOverride;
        list_id_ = 0;
        override_number_ = 0;
        override_levels_.clear();
        override_level_ = -1;
      }
      return true;
    case Kw::OverrideLevel:
      // The override's levels come in order, from level 0.
      if (g.dest == Dest::ListOverride) {
        g.dest = Dest::OverrideLevel;
        override_level_ = std::min(override_level_ + 1, kListLevels);
      }
      return true;
    case Kw::ListNumber:
      if (InOverride(g.dest)) override_number_ = Clamp(param, 0, INT_MAX);
      else if (g.dest == Dest::Body) g.para.list = Clamp(param, 0, INT_MAX);
      return true;
    case Kw::ListLevelNumber:
      if (g.dest == Dest::Body) g.para.level = Clamp(param, 0, kListLevels - 1);
      return true;
    default:
      return false;
  }
}

void Parser::OnKeyword(std::string_view word, bool has_param, long long param) {
  const bool was_star = star_;
  star_ = false;
  const Keyword* found = Keywords().Find(word);
  if (found && found->kind == Kw::Bin) {
    // Binary data is skipped byte for byte wherever it is.
    const long long n = std::max(0LL, param);
    pos_ += static_cast<size_t>(std::min<long long>(n, static_cast<long long>(data_.size() - pos_)));
    return;
  }
  if (skip_depth_ > 0) return;
  if (!found) {
    if (was_star) SkipCurrentGroup();
    else SkippingFallback();
    return;
  }
  const Keyword kw = *found;
  const bool starred_destination = kw.kind == Kw::Pn || kw.kind == Kw::SkipDest ||
                                   kw.kind == Kw::ListTable || kw.kind == Kw::ListOverrideTable;
  if (was_star && !starred_destination) {
    SkipCurrentGroup();  // \* marks a destination; one we do not read is skipped
    return;
  }
  if (OnDestinationKeyword(kw.kind, param)) return;
  GroupState& g = Top();
  if (kw.kind == Kw::Unicode) {
    if (!has_param) return;  // a bare \u stands for nothing
    const int glyph = GlyphOfUnicode(param);
    if (g.dest == Dest::FontTable) {
      font_name_ += static_cast<char16_t>(param < 0 ? param + 65536 : param);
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
    case Kw::SectionBreak:
      // Writers put a section or page break after the paragraph mark that
      // ends the section's last paragraph: it ends a paragraph only when one is open.
      if (g.dest == Dest::Body && paragraph_open_) EndParagraph();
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
      g.para = ParaState{};
      break;
    case Kw::Font:
      if (g.dest == Dest::FontTable) {
        if (!font_name_.empty()) fonts_[font_number_] = font_name_;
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
    case Kw::Deleted:
      g.chr.deleted = !has_param || param != 0;
      break;
    case Kw::Align:
      g.para.props.align = static_cast<ParaAlign>(kw.value);
      break;
    case Kw::LeftIndent:
      g.para.props.left_twips = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
      break;
    case Kw::RightIndent:
      g.para.props.right_twips = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
      break;
    case Kw::FirstIndent:
      g.para.props.first_twips = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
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

void Parser::Text(unsigned char byte) {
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
    fonts_[font_number_] = font_name_;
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

void Parser::BodyText() {
  if (!Is(Peek(), kPlainText)) {
    ++pos_;
    Text(static_cast<unsigned char>(data_[pos_ - 1]));
    return;
  }
  SyncFormat();
  do {
    sink_.Glyph(static_cast<unsigned char>(Peek()));
    ++pos_;
  } while (!AtEnd() && Is(Peek(), kPlainText));
  paragraph_open_ = true;
}

void Parser::Char(int glyph) {
  switch (Top().dest) {
    case Dest::Body:
      if (Top().chr.deleted) return;
      if (glyph == 13 || glyph == 10) {
        // A CR LF pair written as bytes is one paragraph break.
        const bool pair = glyph == 10 && last_was_cr_;
        if (!pair) EndParagraph();
        last_was_cr_ = glyph == 13;
        return;
      }
      SyncFormat();
      sink_.Glyph(glyph);
      paragraph_open_ = true;
      break;
    case Dest::FontTable:
      font_name_ += static_cast<char16_t>(glyph);
      break;
    default:
      break;
  }
}

void Parser::SyncFormat() {
  last_was_cr_ = false;
  const CharState& chr = Top().chr;
  if (!have_emitted_ || !chr.SameLook(emitted_)) {
    sink_.Format(RunOf(chr));
    emitted_ = chr;
    have_emitted_ = true;
  }
}

void Parser::EndParagraph() {
  // A deleted paragraph mark joins its paragraph to the next.
  if (Top().chr.deleted) return;
  SyncFormat();  // an empty paragraph keeps the format in force at its mark
  sink_.EndParagraph(Resolved(Top().para));
  paragraph_open_ = false;
}

ParaProps Parser::Resolved(const ParaState& para) const {
  ParaProps props = para.props;
  if (para.list > 0 && !props.bullet) {
    const auto o = overrides_.find(para.list);
    if (o != overrides_.end()) {
      const auto level = static_cast<size_t>(para.level);
      const std::vector<signed char>& redefined = o->second.levels;
      if (level < redefined.size() && redefined[level] >= 0) {
        props.bullet = redefined[level] == 1;
      } else if (const auto l = list_bullets_.find(o->second.list_id);
                 l != list_bullets_.end() && level < l->second.size()) {
        props.bullet = l->second[level];
      }
    }
  }
  return props;
}

RunProps Parser::RunOf(const CharState& chr) const {
  RunProps run;
  auto font = fonts_.find(chr.font < 0 ? default_font_ : chr.font);
  if (font == fonts_.end()) font = fonts_.find(default_font_);
  if (font != fonts_.end()) run.family = font->second;
  run.half_points = chr.half_points;
  if (chr.color > 0 && chr.color < static_cast<int>(colors_.size())) {
    run.bgr = colors_[static_cast<size_t>(chr.color)];
  }
  run.bold = chr.bold;
  run.italic = chr.italic;
  run.underline = chr.underline;
  return run;
}

}  // namespace

bool LooksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

void ParseRtf(std::string_view bytes, RtfSink& sink) { Parser(bytes, sink).Run(); }

}  // namespace platform
