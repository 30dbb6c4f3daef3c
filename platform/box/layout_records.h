// What the box layout keeps of paragraphs by position, and how a change of
// the text carries it over: its records of long paragraphs and of
// paragraphs wider than the page, each with the paragraph's document
// position `pos` and length `length` (its end included), stand sorted by
// position, none overlapping; and a long paragraph's pieces may serve again
// after a change that left their text whole.
//
// A change is laid out in one pass: the paragraphs it touched are found
// first (in the old text's positions, [start, end)), their records give
// way to the records of those paragraphs laid out again, and every record
// past them moves with the text, once.
#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::records {

// The records a change touched: [first, last) of a sorted vector.
struct Span {
  size_t first = 0;
  size_t last = 0;
};

// The records of paragraphs that lie in [start, end) of the old text: the
// paragraphs a change touched, found as whole paragraphs.
template <typename T>
Span Touched(const std::vector<T>& items, int start, int end) {
  const auto first = std::partition_point(items.begin(), items.end(),
                                          [&](const T& t) { return t.pos + t.length <= start; });
  const auto last = std::partition_point(first, items.end(), [&](const T& t) { return t.pos < end; });
  return {static_cast<size_t>(first - items.begin()), static_cast<size_t>(last - items.begin())};
}

// Puts `made`, the records of the paragraphs laid out again (by their new
// positions), where the touched ones were, and moves the records past them
// by `delta`, the characters the change added less those it took out. The
// shift is the only work of a change that grows with the records past it.
template <typename T>
void Splice(std::vector<T>& items, Span touched, std::vector<T> made, int delta) {
  const auto at = [&](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  for (auto it = at(touched.last); it != items.end(); ++it) it->pos += delta;
  if (made.size() == touched.last - touched.first) {  // the usual case: no paragraph came or went
    std::move(made.begin(), made.end(), at(touched.first));
    return;
  }
  items.erase(at(touched.first), at(touched.last));
  items.insert(at(touched.first), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

// Empty where `pos` may follow `before` among records of `what`; else a line
// saying why not.
QString OrderFault(int before, int pos, const char* what);

// Empty when the records stand in order by position, none repeated; else a
// line naming the first that does not.
template <typename T>
QString InOrder(const std::vector<T>& items, const char* what) {
  for (size_t i = 1; i < items.size(); ++i) {
    if (QString fault = OrderFault(items[i - 1].pos, items[i].pos, what); !fault.isEmpty()) return fault;
  }
  return {};
}

// A change as Qt reports it: at `from`, `removed` characters of the old
// text taken out, and the text past them moved by `delta`. Before `from` no
// step of the change went.
struct Change {
  int from = 0;
  int removed = 0;
  int delta = 0;
};

// Where a stretch of the old text that starts at `at`, `length` long, lies
// after the change, or -1 where the change may have touched it. A piece of
// a long paragraph laid out before the change serves again only there: its
// lines depend on its text and on what follows it, so one that ends where
// the change starts does not. The answer holds only for a report whose
// removed count is not negative: one with fewer than none removed says
// nothing of where the old text it changed ends.
int AfterChange(int at, int length, const Change& change);

}  // namespace platform::records
