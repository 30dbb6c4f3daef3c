// The word-end lists as data: the row checks find nothing wrong with them,
// and they do refuse each malformed row they are for.
#include <gtest/gtest.h>

#include "engine/wordend/word_end_lists.h"
#include "../core/check_messages.h"
#include "../core/harness.h"
#include "../core/unchecked_rows.h"

namespace engine::wordend {
namespace {

using Unchecked = rules::UncheckedRowsForTests;

TEST(WordEndLists, NoWindowMatchesARowOfBothLists) {
  EXPECT_TRUE(FirstList().Problems().empty());
  EXPECT_TRUE(SecondList().Problems().empty());
  for (const std::string& p : FirstList().Overlaps(SecondList())) ADD_FAILURE() << p;
}

// What Checked refuses where a constant list is built, by the row's file and
// line: an id out of order, a glyph code outside 0..255 in a cell or a span.
constexpr int kCheckedLine = __LINE__;
constexpr WordEndRule kBackwards[] = {W(2, kAnchor, {106, 97}, 2, 1, {90}, 1),
                                      W(1, kAnchor, {107, 97}, 2, 1, {90}, 1)};
constexpr WordEndRule kStrayCell[] = {W(1, kAnchor, {106, AnyOf(97, 300)}, 2, 1, {90}, 1)};
constexpr WordEndRule kStraySpan[] = {
    W(1, kAnchor, {106, 97}, 2, 1, {90}, 0).Then(1, 1, {-7}),
};
static_assert(rules::MisnumberedRowPlace(std::span(kBackwards)).line == kCheckedLine + 2);
static_assert(rules::MisnumberedRowPlace(std::span(kBackwards)).number == 1);
static_assert(rules::StrayCodePlace(std::span(kStrayCell)).line == kCheckedLine + 3);
static_assert(rules::StrayCodePlace(std::span(kStrayCell)).number == 300);
static_assert(rules::StrayCodePlace(std::span(kStraySpan)).number == -7);
static_assert(rules::StrayCodePlace(std::span(kBackwards)).number == 0);

TEST(WordEndLists, TheChecksCatchSlips) {
  static constexpr WordEndRule rows[] = {
      W(1, kAnchor, {106, 97}, 2, 1, {90}, 0),               // caret left inside the word
      W(2, kAnchor, {107, 97}, 3, 1, {90}, 2),               // span before the word
      W(3, kAnchor, {AnyOf(106, 90), 97}, 2, 1, {90}, 1),    // row 1's window again
      W(4, kNoAnchor, {32, 97}, 1, 1, {134}),                // a space in the pattern
      W(4, kAnchor, {106, 105}, 2, 1, {90}, 1).Only(rules::In::Find),  // id again in the find boxes
      W(6, kAnchor, {98, 99}, 2, 2, {90, 91}).Only(rules::In::Doc),
      W(8, kAnchor, {100, 101}, 2, 1, {90}, 1),              // rows 7 and 8 swapped
      W(7, kAnchor, {102, 103}, 2, 1, {90}, 1),
  };
  // A list whose rows are made while the program runs keeps a code outside
  // the byte in its cell, and the check names it.
  const int stray = 300;
  const WordEndRule strayed[] = {W(1, kAnchor, {106, stray}, 2, 1, {90}, 1)};
  EXPECT_EQ(testing::Said(WordEndList("strayed", Unchecked::Of(strayed)).Problems()),
            std::vector<std::string>{"strayed row 1: glyph code 300 is outside 0..255"});
  WordEndList list{"slips", Unchecked::Of(rows)};
  EXPECT_EQ(testing::Said(list.Problems()),
            (std::vector<std::string>{
                "slips row 1: the caret does not end at the word's end",
                "slips row 2: first span outside the word",
                "slips row 3: a window matches row 1 too",
                "slips row 4: a pattern place accepts a space",
                "slips row 4: id repeated",
                "slips row 7: out of order, after row 8",
            }));
  static constexpr WordEndRule others[] = {W(9, kAnchor, {98, AnyOf(99, 100)}, 1, 1, {7})};
  WordEndList other{"others", Checked<others>()};
  EXPECT_EQ(testing::Said(list.Overlaps(other)),
            std::vector<std::string>{"slips row 6 and others row 9: one window matches both"});
}

// A check's message starts with the file and line of the row (a row with a
// second span too, and the later of two rows swapped).
TEST(WordEndLists, AMessageStartsWithTheFileAndLineOfTheRow) {
  const int line = __LINE__;
  static constexpr WordEndRule rows[] = {
      W(1, kAnchor, {106, 97}, 2, 1, {90}, 1),
      W(1, kAnchor, {107, 97, 105}, 3, 1, {90}).Then(1, 1, {105}),
      W(3, kAnchor, {100, 101}, 2, 1, {90}, 1),
      W(2, kAnchor, {102, 103}, 2, 1, {90}, 1),
  };
  WordEndList list{"placed", Unchecked::Of(rows)};
  const std::string file = "tests/engine/wordend/word_end_lists_test.cpp:";
  EXPECT_EQ(list.Problems(),
            (std::vector<std::string>{
                file + std::to_string(line + 3) + ": placed row 1: id repeated",
                file + std::to_string(line + 5) + ": placed row 2: out of order, after row 3",
            }));
}

TEST(WordEndLists, OnlyTheInsertRowRepaintsAndOnlyTheDocumentBox) {
  using testing::G;
  for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
    testing::Harness h;
    h.BoxOf(kind).SetText(G({32, 115, 97, 199, 187, 110, 97}));
    h.Type(' ', kind);
    EXPECT_EQ(h.BoxOf(kind).Text(), G({32, 115, 97, 199, 187, 212, 110, 97, 32}));
    EXPECT_EQ(h.doc.RefreshCount(), kind == BoxKind::Document ? 1 : 0);
    EXPECT_EQ(h.eng.FiredRows().size(), 1u);
    h.BoxOf(kind).SetText(G({32, 106, 97}));
    h.Type(' ', kind);  // another row: no repaint
    EXPECT_EQ(h.doc.RefreshCount(), kind == BoxKind::Document ? 1 : 0);
  }
}

}  // namespace
}  // namespace engine::wordend
