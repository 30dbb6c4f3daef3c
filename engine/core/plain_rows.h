// What the lists kept as plain constant data share. The conjunct toggle's
// tables and the word-end lists each have a row struct and a matcher of
// their own, but hold the codes a row writes, mark a row for one kind of box
// or for a repaint, and list their rows to the checks in the same way.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/glyph.h"
#include "engine/core/rules.h"

namespace engine::rules {

// Up to N glyph codes a row writes, in text order. They are held in place,
// not in a vector, so that a row stays constant data.
template <std::size_t N>
struct CodeRun {
  constexpr CodeRun() = default;
  constexpr CodeRun(std::initializer_list<int> codes) {  // NOLINT: rows write {101, 113}
    for (int c : codes) Add(c);
  }
  // A run longer than N stops the build of a constant table and throws
  // elsewhere. A code outside 0..255 throws too, but in a constant it is
  // kept as the run's stray, which the check of the row's table refuses by
  // the row's place (Checked).
  constexpr CodeRun& Add(int c) {
    if (size == N) throw std::length_error("more codes than the row holds");
    if (!IsGlyphCode(c)) {
      if (!std::is_constant_evaluated())
        throw std::out_of_range("glyph code " + std::to_string(c) + " is outside 0..255");
      if (!stray) stray = c;
      return *this;
    }
    code[size++] = static_cast<GlyphCode>(c);
    return *this;
  }
  // The codes from `from` on, `count` of them (all the rest by default), as
  // a write step takes them.
  CodeList List(int from = 0, int count = -1) const {
    if (count < 0) count = size - from;
    return CodeList(code.begin() + from, code.begin() + from + count);
  }

  friend constexpr bool operator==(const CodeRun&, const CodeRun&) = default;

  std::uint8_t size = 0;
  std::array<GlyphCode, N> code{};
  std::optional<int> stray;  // the first code outside 0..255 a constant run was given
};

// The marks every plain-data row carries besides its pattern and its edit,
// and the modifiers a table writes after a row:  Rep(...).Repaint().Only(In::Doc).
// Row is the row struct that derives from it.
template <typename Row>
struct PlainRow {
  RowId id = 0;
  bool repaint = false;  // the row repaints the document box after its writes
  In box = In::Both;
  Where where;  // the row's maker's caller, for the checks' messages

  constexpr Row Repaint() const {
    Row r = static_cast<const Row&>(*this);
    r.repaint = true;
    return r;
  }
  constexpr Row Only(In b) const {
    Row r = static_cast<const Row&>(*this);
    r.box = b;
    return r;
  }
  constexpr bool InBox(In b) const { return box == In::Both || box == b; }
  // Two rows are the same rule wherever they are written.
  constexpr bool operator==(const PlainRow& o) const {
    return id == o.id && repaint == o.repaint && box == o.box;
  }
};

// True when row r may stand right after row q: its id is later, or the same
// id as q's other kind of box (a DocRow and FindRow pair).
template <typename Row>
constexpr bool NumberedAfter(const Row& q, const Row& r) {
  const bool otherBox = q.box != In::Both && r.box != In::Both && q.box != r.box;
  return q.id < r.id || (r.id == q.id && otherBox);
}

// A row's place and a number, as a template argument the compiler prints
// in full when a check of a constant table fails (GCC writes it as
// RowPlace{"engine/wordend/word_end.cpp", 38, 17} for rows 17 and 18 of the
// first word-end list swapped). `number` is 0 where the check found nothing.
struct RowPlace {
  char file[128] = {};  // the end of the path where it is longer
  unsigned line = 0;
  int number = 0;
};
constexpr RowPlace PlaceOfRow(const Where& where, int number) {
  RowPlace p;
  std::size_t length = 0;
  while (where.file_name()[length]) ++length;
  const std::size_t keep = sizeof p.file - 1;
  const char* from = where.file_name() + (length > keep ? length - keep : 0);
  for (std::size_t i = 0; from[i]; ++i) p.file[i] = from[i];
  p.line = where.line();
  p.number = number;
  return p;
}

// The first row of a constant table whose id repeats its predecessor's or
// stands before it, with its rule number (-1 for a row 0), and the first row
// written with a glyph code outside 0..255, with the code; number 0 when
// there is none.
template <typename Row, std::size_t N>
constexpr RowPlace MisnumberedRowPlace(std::span<const Row, N> rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (!NumberedAfter(rows[i - 1], rows[i]))
      return PlaceOfRow(rows[i].where, rows[i].id.rule() == 0 ? -1 : rows[i].id.rule());
  return {};
}
template <typename Row, std::size_t N>
constexpr RowPlace StrayCodePlace(std::span<const Row, N> rows) {
  for (const Row& r : rows)
    if (const std::optional<int> code = r.stray()) return PlaceOfRow(r.where, *code);
  return {};
}

// The checks of a constant table's rows where the table is built. A failing
// one stops the build in an instantiation whose template argument names the
// row's file and line (below it, the line of the table's check), then its
// rule number or the code.
template <RowPlace Misnumbered>
struct RowIdsInOrder {
  static_assert(Misnumbered.number == 0,
                "a row id repeated or out of order: the template argument is the row's file, "
                "line and rule number");
  static constexpr bool kOk = true;
};
template <RowPlace Stray>
struct GlyphCodesIn0To255 {
  static_assert(Stray.number == 0,
                "a glyph code outside 0..255: the template argument is the row's file, line "
                "and the code");
  static constexpr bool kOk = true;
};
template <const auto& Rows>
consteval void CheckConstantRows() {
  static_assert(RowIdsInOrder<MisnumberedRowPlace(std::span(Rows))>::kOk);
  static_assert(GlyphCodesIn0To255<StrayCodePlace(std::span(Rows))>::kOk);
}

// The row type of a constant list (an array of rows).
template <const auto& Rows>
using RowOf = std::remove_cvref_t<decltype(*std::begin(Rows))>;

// A constant list's rows whose ids were found in order, and whose codes
// inside 0..255, where the list is built. A conjunct table and a word-end
// list take their rows only in this form, and only Checked makes it, so no
// list is built without the check. The tests, which build lists with slips
// on purpose to see the run-time checks find them, have a route of their own
// (UncheckedRowsForTests, defined only among the tests).
template <typename Row>
class CheckedRows {
 public:
  constexpr std::span<const Row> rows() const { return rows_; }

 private:
  template <const auto& Rows>
  friend consteval CheckedRows<RowOf<Rows>> Checked();
  friend struct UncheckedRowsForTests;
  constexpr explicit CheckedRows(std::span<const Row> rows) : rows_(rows) {}
  std::span<const Row> rows_;
};

// The rows of a constant list, for the table or list that runs them:
//   const ConjunctTable k_Conj{"k_Conj", Checked<kK>()};
//   static const WordEndList list{"FixWordEnd", Checked<kFirst>()};
// A row id repeated or out of order, or a glyph code outside 0..255, stops
// the build where the list is built, the row's file and line in the
// instantiation the compiler names (CheckConstantRows).
template <const auto& Rows>
consteval CheckedRows<RowOf<Rows>> Checked() {
  CheckConstantRows<Rows>();
  return CheckedRows<RowOf<Rows>>(std::span<const RowOf<Rows>>(Rows));
}

// The rows as the coverage report, the checks and a case's trace know them.
template <typename Row>
std::vector<RowKey> RowKeysOf(std::span<const Row> rows) {
  std::vector<RowKey> keys;
  keys.reserve(rows.size());
  for (const Row& r : rows) keys.push_back({r.id, r.box, r.where});
  return keys;
}

}  // namespace engine::rules
