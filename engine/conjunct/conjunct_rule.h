// The conjunct toggle's row format: a pattern over the three glyphs before
// the caret and the edit that switches them between the split and the fused
// form of a cluster. The tables are plain constant data; one matcher walks
// them.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/cell.h"
#include "engine/core/classes.h"
#include "engine/core/plain_rows.h"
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
using Writes = rules::CodeRun<3>;

// A row: its id, box and repaint (PlainRow), the window it matches, its edit.
struct ConjunctRule : rules::PlainRow<ConjunctRule> {
  Cell p3 = AnyGlyph, p2 = AnyGlyph, p1 = AnyGlyph;
  Edit edit = Edit::Replace;
  int n = 0;  // glyphs replaced (Replace, ClearWrite) or the slot rewritten (Rewrite)
  Writes codes;

  constexpr const Cell& At(int slot) const { return slot == 1 ? p1 : slot == 2 ? p2 : p3; }
  // The first code outside 0..255 the row was written with, if any.
  constexpr std::optional<int> stray() const {
    for (const std::optional<int> s : {p3.stray(), p2.stray(), p1.stray(), codes.stray})
      if (s) return s;
    return std::nullopt;
  }
  constexpr bool operator==(const ConjunctRule&) const = default;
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

// Each maker takes the file and line of its caller (rules::Where), which
// the checks name.
using rules::Where;
constexpr ConjunctRule Make(rules::RowId id, Cell p3, Cell p2, Cell p1, Edit edit, int n,
                           Writes codes, Where where = Where::current()) {
  ConjunctRule r;
  r.id = id;
  r.where = where;
  r.p3 = p3;
  r.p2 = p2;
  r.p1 = p1;
  r.edit = edit;
  r.n = n;
  r.codes = codes;
  return r;
}
// Replaces the last n glyphs by the codes.
constexpr ConjunctRule Rep(rules::RowId id, Cell p3, Cell p2, Cell p1, int n, Writes codes,
                          Where where = Where::current()) {
  return Make(id, p3, p2, p1, Edit::Replace, n, codes, where);
}
// Deletes the last n glyphs, then writes the codes.
constexpr ConjunctRule ClearRep(rules::RowId id, Cell p3, Cell p2, Cell p1, int n, Writes codes,
                               Where where = Where::current()) {
  return Make(id, p3, p2, p1, Edit::ClearWrite, n, codes, where);
}
// Rewrites the glyph at Prev `slot` alone.
constexpr ConjunctRule Rewrite(rules::RowId id, Cell p3, Cell p2, Cell p1, int slot, int code,
                              Where where = Where::current()) {
  return Make(id, p3, p2, p1, Edit::Rewrite, slot, {code}, where);
}
// Consonant, sign, plain consonant: the sign goes in front, the phala behind.
constexpr ConjunctRule Join(rules::RowId id, Cell p3, Cell p2, Cell p1, int sign, int phala,
                           Where where = Where::current()) {
  return Make(id, p3, p2, p1, Edit::Join, 3, {sign, phala}, where);
}
// Sign, consonant, phala: the sign goes behind the consonant, the plain consonant after it.
constexpr ConjunctRule Split(rules::RowId id, Cell p3, Cell p2, Cell p1, int sign, int plain,
                            Where where = Where::current()) {
  return Make(id, p3, p2, p1, Edit::Split, 3, {sign, plain}, where);
}
// Ends the table without an edit; the chain goes on with the next table.
constexpr ConjunctRule EndFalse(rules::RowId id, Cell p3, Cell p2, Cell p1,
                               Where where = Where::current()) {
  return Make(id, p3, p2, p1, Edit::EndFalse, 0, {}, where);
}

// The one code a cell takes in the document box: what a split writes for
// the consonant a join tests with that cell.
constexpr int DocCode(const Cell& cell) {
  if (cell.stray()) return *cell.stray();  // for the rows to carry to the check
  int found = -1;
  for (int code = 0; code < 256; ++code)
    if (cell.Matches(code, false)) {
      if (found >= 0) throw std::invalid_argument("the second consonant is one code");
      found = code;
    }
  if (found < 0) throw std::invalid_argument("the second consonant is one code");
  return found;
}

// The six rows that fuse a consonant pair and split it again, ids `id` and
// the five after it. Most pairs of the tables are just these rows; a pair
// with other forms (a u-sign that changes, a rewrite of one glyph) is
// written out row by row. `fused` is one glyph, or two (198 70 for n F).
// Each of these pairs of rows joins and splits the same text:
//   i-sign:  first 105 second  <->  105 fused   (the sign goes in front)
//   e-sign:  first E second    <->  101 fused   (E is 101 or 159)
//   plain:   first second      <->  fused
// `second` is the cell the join tests; the split writes the one code that
// cell takes in the document box (110 for SecondN).
// Cluster(1, 116, 116, {185}) is rows 1 to 6 of the t table.
class ClusterWithVowelSign;
class Cluster {
 public:
  static constexpr std::size_t kRows = 6;

  constexpr Cluster(rules::RowId id, int first, Cell second, Writes fused,
                    Where where = Where::current())
      : id_(id), first_(first), second_(second), fused_(fused), where_(where) {
    const int count = fused.size + (fused.stray ? 1 : 0);
    if (count < 1 || count > 2) throw std::invalid_argument("one or two fused glyphs");
  }
  // Each split row stands before its join row.
  constexpr Cluster SplitFirst() const {
    Cluster c = *this;
    c.splitFirst_ = true;
    return c;
  }
  // The e-sign rows stand before the i-sign rows.
  constexpr Cluster ESignFirst() const {
    Cluster c = *this;
    c.eSignFirst_ = true;
    return c;
  }
  // The join with an e-sign takes the plain 101 only: the word-initial 159
  // between the consonants leaves them split. The split takes both.
  constexpr Cluster PlainEOnly() const {
    Cluster c = *this;
    c.plainEOnly_ = true;
    return c;
  }
  // Ten rows: four more, between the sign rows and the plain ones, for the
  // pair with the vowel sign 97 or 73 behind it:
  //   first second 97  <->  fused 97      first second 73  <->  fused 73
  constexpr ClusterWithVowelSign WithVowelSignAfter() const;

  constexpr std::array<ConjunctRule, kRows> Rows() const;

 private:
  friend class ClusterWithVowelSign;
  static constexpr int kISign = 105, kESign = 101, kESignWordStart = 159;
  static constexpr int kVowelSignsAfter[] = {97, 73};

  // The six rows, or ten with the vowel signs after the pair, in the order
  // the modifiers ask for and numbered from id_.
  template <std::size_t N>
  constexpr std::array<ConjunctRule, N> Build() const {
    const int second = DocCode(second_);
    const int size = fused_.size;
    // The split: the window ends with the fused glyphs, a sign `lead` in
    // front of them (AnyGlyph: none) or a vowel sign `tail` behind them (0:
    // none); the row writes `codes` over all of these.
    auto split = [&](Cell lead, int tail, Writes codes) {
      std::array<Cell, 3> w{AnyGlyph, AnyGlyph, AnyGlyph};
      int at = 3;
      if (tail) w[--at] = tail;
      for (int i = size - 1; i >= 0; --i) w[--at] = fused_.code[i];
      if (!(lead == AnyGlyph)) w[--at] = lead;
      return Rep(0, w[0], w[1], w[2], 3 - at, codes);
    };
    // The fused glyphs with `sign` in front (0: none) and `tail` behind (0: none).
    auto fused = [&](int sign, int tail) {
      Writes w;
      if (sign) w.Add(sign);
      for (int i = 0; i < size; ++i) w.Add(fused_.code[i]);
      if (tail) w.Add(tail);
      return w;
    };
    const Cell eJoin = plainEOnly_ ? Cell(kESign) : AnyOf(kESign, kESignWordStart);
    std::array<ConjunctRule, N> rows{};
    std::size_t i = 0;
    // The join of each pair of rows, then its split.
    rows[i++] = Rep(0, first_, kISign, second_, 3, fused(kISign, 0));
    rows[i++] = split(kISign, 0, {first_, kISign, second});
    rows[i++] = Rep(0, first_, eJoin, second_, 3, fused(kESign, 0));
    rows[i++] = split(AnyOf(kESign, kESignWordStart), 0, {first_, kESign, second});
    if (eSignFirst_) {
      std::swap(rows[0], rows[2]);
      std::swap(rows[1], rows[3]);
    }
    if constexpr (N > kRows)
      for (int v : kVowelSignsAfter) {
        rows[i++] = Rep(0, first_, second_, v, 3, fused(0, v));
        rows[i++] = split(AnyGlyph, v, {first_, second, v});
      }
    rows[i++] = Rep(0, AnyGlyph, first_, second_, 2, fused_);
    rows[i++] = split(AnyGlyph, 0, {first_, second});
    if (splitFirst_)
      for (std::size_t k = 0; k < N; k += 2) std::swap(rows[k], rows[k + 1]);
    rules::RowId id = id_;
    for (ConjunctRule& r : rows) {
      r.id = id;
      r.where = where_;
      // Every row writes or tests the fused glyphs, which a stray left out.
      if (!r.codes.stray) r.codes.stray = fused_.stray;
      id = id.Next();
    }
    return rows;
  }

  rules::RowId id_;
  int first_;
  Cell second_;
  Writes fused_;
  Where where_;
  bool splitFirst_ = false, eSignFirst_ = false, plainEOnly_ = false;
};

// A Cluster with the vowel-sign rows (Cluster::WithVowelSignAfter).
class ClusterWithVowelSign {
 public:
  static constexpr std::size_t kRows = 10;
  constexpr std::array<ConjunctRule, kRows> Rows() const;

 private:
  friend class Cluster;
  constexpr explicit ClusterWithVowelSign(const Cluster& pair) : pair_(pair) {}
  Cluster pair_;
};

constexpr ClusterWithVowelSign Cluster::WithVowelSignAfter() const {
  return ClusterWithVowelSign(*this);
}

// Defined here, after both classes are complete: a compiler may not yet see
// the body of Build where an in-class caller stands, and then refuses to
// evaluate the tables at compile time.
constexpr std::array<ConjunctRule, Cluster::kRows> Cluster::Rows() const {
  return Build<kRows>();
}
constexpr std::array<ConjunctRule, ClusterWithVowelSign::kRows> ClusterWithVowelSign::Rows() const {
  return pair_.Build<kRows>();
}

// How many rows one argument of TableRows stands for.
template <typename Part>
inline constexpr std::size_t kRowsOf = Part::kRows;
template <>
inline constexpr std::size_t kRowsOf<ConjunctRule> = 1;

// A table's rows in order, from single rows and clusters:
//   constexpr auto kT = TableRows(Cluster(1, 116, 116, {185}), Rep(7, ...), ...);
template <typename... Parts>
constexpr auto TableRows(const Parts&... parts) {
  constexpr std::size_t count = (kRowsOf<Parts> + ...);
  std::array<ConjunctRule, count> rows{};
  std::size_t i = 0;
  auto put = [&](const auto& part) {
    if constexpr (std::is_same_v<std::decay_t<decltype(part)>, ConjunctRule>) {
      rows[i++] = part;
    } else {
      for (const ConjunctRule& r : part.Rows()) rows[i++] = r;
    }
  };
  (put(parts), ...);
  return rows;
}

// A toggle table's rows, checked where the table is built:
//   const ConjunctTable k_Conj{"k_Conj", Checked<kK>()};
using CheckedRows = rules::CheckedRows<ConjunctRule>;
using rules::Checked;

// One toggle table: its rows are tried in order and the first that matches
// the window decides.
class ConjunctTable final : public rules::ListedTable {
 public:
  ConjunctTable(const char* name, CheckedRows rows);

  // Makes the edit of the first row that matches; true when a row matched
  // that ends the chain (every row but those that end the table false).
  bool Run(rules::Ctx& c) const;
  // The row that matches the window in the active kind of box, or null.
  const ConjunctRule* Match(const rules::Ctx& c) const;

  const char* TableName() const override { return name_; }
  std::vector<rules::RowKey> RowKeys() const override;
  // What is wrong with rows that compile (ids repeated or out of order do
  // not, through Checked): an edit that does not fit its kind or reaches a
  // slot the row does not test, a row that an earlier row takes every
  // window of, and so can never fire.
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
