// A table row's id. How the tables number their rows is told once, in
// rules.h ("Row ids"); this is only the value type, kept apart so that the
// engine's record of the rows that fired can hold it.
#pragma once
#include <compare>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine::rules {

class RowId {
 public:
  // A rule's own row: the rule's number.
  constexpr RowId(int rule) : rule_(rule) {}  // NOLINT: tables give rule numbers as numbers

  constexpr int rule() const { return rule_; }
  // 0 for a rule's own row; k for the k-th row that stands after rule `rule`
  // without a number of its own (After, Part).
  constexpr int extra() const { return extra_; }
  // "12" for rule 12's own row, "12a", "12b", ... for the rows after it.
  std::string Text() const;
  // The id of the next row of a run: 13 after 12, 12b after 12a.
  constexpr RowId Next() const;

  friend constexpr bool operator==(const RowId&, const RowId&) = default;
  // In table order: 12 < 12a < 12b < 13.
  friend constexpr auto operator<=>(const RowId&, const RowId&) = default;

  friend constexpr RowId After(int n, int k);

 private:
  constexpr RowId(int rule, int extra) : rule_(rule), extra_(extra) {}

  int rule_ = 0;
  int extra_ = 0;
};

inline constexpr int kMaxExtraRows = 26;  // a to z

// The k-th row (k = 1, 2, ...) between rules n and n + 1 that has no rule
// number of its own: After(12, 1) is "12a". It never equals a rule's row.
constexpr RowId After(int n, int k) {
  if (k < 1 || k > kMaxExtraRows) throw std::out_of_range("a row after a rule is a to z");
  return RowId(n, k);
}
// The k-th of the rows that rule n is written as, when it is several rows and
// none of its own: Part(7, 1) is "7a". The same ids as After: the rule's
// rows stand where the rule stands.
constexpr RowId Part(int n, int k) { return After(n, k); }

constexpr RowId RowId::Next() const {
  return extra_ == 0 ? RowId(rule_ + 1) : After(rule_, extra_ + 1);
}

std::ostream& operator<<(std::ostream& out, const RowId& id);  // its Text

}  // namespace engine::rules
