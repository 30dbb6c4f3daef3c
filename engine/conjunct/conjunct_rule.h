// The conjunct toggle's row format: a pattern over the three glyphs before
// the caret and the edit that switches them between the split and the fused
// form of a cluster. The tables are plain constant data; one matcher walks
// them.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/cell.h"
#include "engine/core/classes.h"
#include "engine/core/rules.h"

namespace engine::conjunct {

// How a row that matched changes the text.
enum class Edit : std::uint8_t {
  Replace,     // the last n glyphs, in one write
  ClearWrite,  // the last n glyphs deleted, then the codes written in a second write
  Rewrite,     // the one glyph at Prev n; the caret goes back behind Prev1
  Join,        // C, V, X become V, C, PH (codes: V and PH); nothing when C is a boundary
  Split,       // V, C, PH become C, V, X (codes: V and X)
  EndFalse,    // no edit; the table ends and the chain goes on
};

// Up to three glyph codes written by a row, in text order.
struct Writes {
  constexpr Writes() = default;
  constexpr Writes(std::initializer_list<int> codes) {
    for (int c : codes) code[size++] = static_cast<GlyphCode>(c);
  }
  std::uint8_t size = 0;
  std::array<GlyphCode, 3> code{};
};

struct ConjunctRule {
  rules::RowId id = 0;
  Cell p3 = AnyGlyph, p2 = AnyGlyph, p1 = AnyGlyph;
  Edit edit = Edit::Replace;
  int n = 0;  // glyphs replaced (Replace, ClearWrite) or the slot rewritten (Rewrite)
  Writes codes;
  bool repaint = false;  // after the edit, in the document box only
  rules::In box = rules::In::Both;

  constexpr ConjunctRule Repaint() const {
    ConjunctRule r = *this;
    r.repaint = true;
    return r;
  }
  constexpr ConjunctRule Only(rules::In b) const {
    ConjunctRule r = *this;
    r.box = b;
    return r;
  }
  constexpr const Cell& At(int slot) const { return slot == 1 ? p1 : slot == 2 ? p2 : p3; }
};

// A slot the row does not test.
inline constexpr Cell Any = AnyGlyph;
// Any glyph that does not end a word: a row that moves a sign across this
// slot, or rewrites the glyph before it, stays inside the word. It leaves out
// all of IsBoundary, the set that marks a word's end for the engine's word
// tests, 39 and 87 too: 108 87 + ^ changes nothing, where the row alone would
// write 230 87 and so rewrite the glyph in front of the 87.
inline constexpr Cell InWord{Glyphs(To(0, 255)) - IsBoundary};
// The second n of a doubled n, of s n and of an n-phala join: the find boxes
// turn an n before "^" into N first, so their rows expect N there.
inline constexpr Cell SecondN = ByBox(110, 78);

constexpr ConjunctRule Make(rules::RowId id, Cell p3, Cell p2, Cell p1, Edit edit, int n,
                           Writes codes) {
  ConjunctRule r;
  r.id = id;
  r.p3 = p3;
  r.p2 = p2;
  r.p1 = p1;
  r.edit = edit;
  r.n = n;
  r.codes = codes;
  return r;
}
// Replaces the last n glyphs by the codes.
constexpr ConjunctRule Rep(rules::RowId id, Cell p3, Cell p2, Cell p1, int n, Writes codes) {
  return Make(id, p3, p2, p1, Edit::Replace, n, codes);
}
// Deletes the last n glyphs, then writes the codes.
constexpr ConjunctRule ClearRep(rules::RowId id, Cell p3, Cell p2, Cell p1, int n, Writes codes) {
  return Make(id, p3, p2, p1, Edit::ClearWrite, n, codes);
}
// Rewrites the glyph at Prev `slot` alone.
constexpr ConjunctRule Rewrite(rules::RowId id, Cell p3, Cell p2, Cell p1, int slot, int code) {
  return Make(id, p3, p2, p1, Edit::Rewrite, slot, {code});
}
// Consonant, sign, plain consonant: the sign goes in front, the phala behind.
constexpr ConjunctRule Join(rules::RowId id, Cell p3, Cell p2, Cell p1, int sign, int phala) {
  return Make(id, p3, p2, p1, Edit::Join, 3, {sign, phala});
}
// Sign, consonant, phala: the sign goes behind the consonant, the plain consonant after it.
constexpr ConjunctRule Split(rules::RowId id, Cell p3, Cell p2, Cell p1, int sign, int plain) {
  return Make(id, p3, p2, p1, Edit::Split, 3, {sign, plain});
}
// Ends the table without an edit; the chain goes on with the next table.
constexpr ConjunctRule EndFalse(rules::RowId id, Cell p3, Cell p2, Cell p1) {
  return Make(id, p3, p2, p1, Edit::EndFalse, 0, {});
}

// One toggle table: its rows are tried in order and the first that matches
// the window decides.
class ConjunctTable final : public rules::ListedTable {
 public:
  ConjunctTable(const char* name, std::span<const ConjunctRule> rows);

  // Makes the edit of the first row that matches; true when a row matched
  // that ends the chain (every row but those that end the table false).
  bool Run(rules::Ctx& c) const;
  // The row that matches the window in the active kind of box, or null.
  const ConjunctRule* Match(const rules::Ctx& c) const;

  const char* TableName() const override { return name_; }
  std::vector<rules::RowKey> RowKeys() const override;
  // Slips of transcription: ids repeated or out of order, an edit that does
  // not fit its kind or reaches a slot the row does not test, a row that an
  // earlier row takes every window of.
  std::vector<std::string> Problems() const override;

  std::span<const ConjunctRule> Rows() const { return rows_; }

 private:
  const char* name_;
  std::span<const ConjunctRule> rows_;
  // Every Prev1 some row accepts, per kind of box: most windows leave a
  // table at this one test.
  GlyphSet lastDoc_, lastFind_;
};

}  // namespace engine::conjunct
