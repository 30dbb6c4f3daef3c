// The word-end lists' row format: a word before the caret, cell by cell, and
// the spans that respell it. The lists are plain constant data; one matcher
// walks them.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/cell.h"
#include "engine/core/classes.h"
#include "engine/core/plain_rows.h"
#include "engine/core/rules.h"

namespace engine::wordend {

// Up to eight glyph codes written by one span.
using CodeRun = rules::CodeRun<8>;

inline constexpr int kMaxPattern = 10;

// A row: its id, box and repaint (PlainRow), the word it matches, the spans
// it writes. A repaint comes after the writes, before the caret move.
struct WordEndRule : rules::PlainRow<WordEndRule> {
  // The slot just before the pattern: a boundary (some rows accept one more
  // code there), or any glyph for the rows that also match inside a longer word.
  Cell anchor = AnyGlyph;
  int k = 0;  // pattern length; pattern[0] is Prev k, pattern[k - 1] is Prev1
  std::array<Cell, kMaxPattern> pattern{AnyGlyph, AnyGlyph, AnyGlyph, AnyGlyph, AnyGlyph,
                                        AnyGlyph, AnyGlyph, AnyGlyph, AnyGlyph, AnyGlyph};
  int s = 0, n = 0;  // the first span: n characters from s before the caret
  CodeRun codes;
  bool further = false;  // a second span: j after the caret the first left, `len` long
  int j = 0, len = 0;
  CodeRun more;
  int move = 0;  // the caret move back to the word's end

  constexpr WordEndRule Then(int at, int length, CodeRun codes2) const {
    WordEndRule r = *this;
    r.further = true;
    r.j = at;
    r.len = length;
    r.more = codes2;
    return r;
  }
  // The first code outside 0..255 the row was written with, if any.
  constexpr std::optional<int> stray() const {
    if (anchor.stray()) return anchor.stray();
    for (int i = 0; i < k; ++i)
      if (pattern[i].stray()) return pattern[i].stray();
    return codes.stray ? codes.stray : more.stray;
  }
  // The cell that slot Prev `slot` must satisfy (any glyph beyond the anchor).
  constexpr const Cell& At(int slot) const {
    return slot <= k ? pattern[k - slot] : slot == k + 1 ? anchor : AnyGlyph;
  }
};

inline constexpr Cell kAnchor{IsBoundary};
inline constexpr Cell kNoAnchor = AnyGlyph;
constexpr Cell AnchorOr(int code) { return Cell(IsBoundary | GlyphSet::OfRowCode(code)); }

constexpr WordEndRule W(rules::RowId id, Cell anchor, std::initializer_list<Cell> pattern, int s,
                        int n, CodeRun codes, int move = 0,
                        rules::Where where = rules::Where::current()) {
  WordEndRule r;
  r.id = id;
  r.where = where;
  r.anchor = anchor;
  for (const Cell& c : pattern) r.pattern[r.k++] = c;
  r.s = s;
  r.n = n;
  r.codes = codes;
  r.move = move;
  return r;
}

// A word-end list's rows, checked where the list is built:
//   static const WordEndList list{"FixWordEnd", Checked<kFirst>()};
using CheckedRows = rules::CheckedRows<WordEndRule>;
using rules::Checked;

// A word-end list: its rows are tried in order, the first that matches the
// window respells the word; true when one did.
class WordEndList final : public rules::ListedTable {
 public:
  WordEndList(const char* name, CheckedRows rows) : name_(name), rows_(rows.rows()) {}

  bool Run(rules::Ctx& c) const;
  // The row that matches the window in the active kind of box, or null.
  const WordEndRule* Match(const rules::Ctx& c) const;

  const char* TableName() const override { return name_; }
  std::vector<rules::RowKey> RowKeys() const override;
  // What is wrong with the rows, a message each: ids repeated in a box or
  // out of order, spans outside the word, a caret that does not end at the word's end, a
  // pattern that accepts a space (a word has none), two rows one window
  // matches (the later could never fire), a glyph code outside 0..255.
  std::vector<std::string> Problems() const override;
  // Windows that a row of this list and a row of `other` both match, in a
  // kind of box that has both rows.
  std::vector<std::string> Overlaps(const WordEndList& other) const;

  std::span<const WordEndRule> Rows() const { return rows_; }

 private:
  const char* name_;
  std::span<const WordEndRule> rows_;
};

}  // namespace engine::wordend
