// What the lists kept as plain constant data share. The conjunct toggle's
// tables and the word-end lists each have a row struct and a matcher of
// their own, but hold the codes a row writes, mark a row for one kind of box
// or for a repaint, and list their rows to the checks in the same way.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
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
  // In a constant table, a run longer than N or a code outside 0..255 stops
  // the build (the compiler's message shows the code); elsewhere they throw.
  constexpr CodeRun& Add(int c) {
    if (size == N) throw std::length_error("more codes than the row holds");
    if (!IsGlyphCode(c)) {
      RefuseInConstant(c);
      throw std::out_of_range("glyph code " + std::to_string(c) + " is outside 0..255");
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

// The first row whose id repeats its predecessor's or stands before it, as
// its rule number (-1 for a row 0); 0 when every id is in order.
template <typename Row>
constexpr int MisnumberedRow(std::span<const Row> rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (!NumberedAfter(rows[i - 1], rows[i])) return rows[i].id.rule() == 0 ? -1 : rows[i].id.rule();
  return 0;
}
template <typename Row, std::size_t N>
constexpr int MisnumberedRow(const std::array<Row, N>& rows) {
  return MisnumberedRow(std::span<const Row>(rows));
}
template <typename Row, std::size_t N>
constexpr int MisnumberedRow(const Row (&rows)[N]) {
  return MisnumberedRow(std::span<const Row>(rows));
}

// A constant table's ids in order, checked where the table is built: a
// slip stops the build with the row's rule number in the instantiation the
// compiler names, "RowIdsInOrder<12>", below the line of the table's check:
//   static_assert(rules::RowIdsInOrder<rules::MisnumberedRow(kFirst)>::kOk);
template <int MisnumberedRule>
struct RowIdsInOrder {
  static_assert(MisnumberedRule == 0,
                "a row id repeated or out of order: its rule number is the template argument");
  static constexpr bool kOk = true;
};

// The rows as the coverage report and the checks know them.
template <typename Row>
std::vector<RowKey> RowKeysOf(std::span<const Row> rows) {
  std::vector<RowKey> keys;
  keys.reserve(rows.size());
  for (const Row& r : rows) keys.push_back({r.id, r.box});
  return keys;
}

}  // namespace engine::rules
