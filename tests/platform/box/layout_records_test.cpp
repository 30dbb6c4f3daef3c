// The box layout's records of paragraphs across a change: which records the
// paragraphs laid out again held, how they give way to the new ones while
// the rest move with the text, where an old piece of a long paragraph may
// serve again, and the check that names a record out of order or kept twice.

#include "platform/box/layout_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::records {
namespace {

struct Rec {
  int pos = 0;
  int length = 0;
  bool operator==(const Rec&) const = default;
};

std::string Show(const std::vector<Rec>& records) {
  std::string s;
  for (const Rec& r : records) s += (s.empty() ? "" : " ") + std::to_string(r.pos) + "+" + std::to_string(r.length);
  return "{" + s + "}";
}

TEST(LayoutRecords, TheParagraphsLaidOutAgainReplaceTheirRecordsAndTheRestMoveOnce) {
  struct Row {
    const char* name;
    std::vector<Rec> before;
    int start, end;  // the paragraphs laid out again, in the old text
    int delta;       // the characters added less those taken out
    std::vector<Rec> made;
    Span touched;
    std::vector<Rec> after;
  };
  const Row rows[] = {
      {"a key in a paragraph", {{0, 10}, {10, 20}, {30, 5}}, 10, 30, 1, {{10, 21}}, {1, 2},
       {{0, 10}, {10, 21}, {31, 5}}},
      {"an Enter splits a paragraph in two", {{0, 10}, {10, 20}, {30, 5}}, 10, 30, 1, {{10, 8}, {18, 13}},
       {1, 2}, {{0, 10}, {10, 8}, {18, 13}, {31, 5}}},
      {"a Backspace joins two paragraphs", {{0, 10}, {10, 20}, {30, 5}, {35, 7}}, 10, 35, -1, {{10, 24}},
       {1, 3}, {{0, 10}, {10, 24}, {34, 7}}},
      {"the paragraphs laid out again had no record", {{0, 10}, {30, 5}}, 10, 30, 4, {}, {1, 1},
       {{0, 10}, {34, 5}}},
      {"a paragraph laid out again gets its first record", {{0, 10}, {30, 5}}, 10, 30, 5000, {{10, 5020}},
       {1, 1}, {{0, 10}, {10, 5020}, {5030, 5}}},
      {"records that end where the change starts or start where it ends stay out of it",
       {{0, 10}, {10, 5}, {15, 5}}, 10, 15, -2, {{10, 3}}, {1, 2}, {{0, 10}, {10, 3}, {13, 5}}},
      // "one" and a wide paragraph; an Enter at the end of "one" reported up
      // to the new paragraph, the wide one's lines cleared by Qt past it.
      {"a paragraph laid out again past the end Qt reported gives way to its new record", {{4, 61}}, 0, 65, 1,
       {{5, 61}}, {0, 1}, {{5, 61}}},
      {"a change past every record", {{0, 10}}, 10, 20, 3, {}, {1, 1}, {{0, 10}}},
      {"a change before every record that takes text out", {{50, 10}, {60, 5}}, 0, 20, -15, {}, {0, 0},
       {{35, 10}, {45, 5}}},
      {"no records before the change", {}, 0, 5, 2, {{0, 7}}, {0, 0}, {{0, 7}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<Rec> records = r.before;
    const Span touched = Touched(records, r.start, r.end);
    EXPECT_EQ(touched.first, r.touched.first);
    EXPECT_EQ(touched.last, r.touched.last);
    Splice(records, touched, r.made, r.delta);
    EXPECT_EQ(Show(records), Show(r.after));
    EXPECT_EQ(InOrder(records, "wide paragraph").toStdString(), "");
  }
}

TEST(LayoutRecords, TheOrderCheckNamesTheFirstRecordOutOfPlace) {
  struct Row {
    const char* name;
    std::vector<Rec> records;
    const char* found;
  };
  const Row rows[] = {
      {"none", {}, ""},
      {"one", {{7, 3}}, ""},
      {"in order", {{0, 10}, {10, 20}, {40, 5}}, ""},
      {"two records of one paragraph", {{0, 10}, {10, 20}, {10, 20}}, "the wide paragraph at 10 is recorded twice"},
      {"a record behind a later one", {{0, 10}, {30, 5}, {20, 5}},
       "the wide paragraph at 20 is recorded after the one at 30"},
      {"only the first fault is named", {{10, 5}, {5, 5}, {5, 5}},
       "the wide paragraph at 5 is recorded after the one at 10"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(InOrder(r.records, "wide paragraph").toStdString(), r.found);
  }
  // A layout that took the records a change touched from Qt's report alone
  // keeps the record of the wide paragraph laid out again past the reported
  // end (the row above of that name) beside its new one.
  std::vector<Rec> missed{{4, 61}};
  Splice(missed, Touched(missed, 0, 4), {{5, 61}}, 1);
  EXPECT_EQ(InOrder(missed, "wide paragraph").toStdString(), "the wide paragraph at 5 is recorded twice");
}

TEST(LayoutRecords, AnOldPieceServesAgainOnlyWhereTheChangeLeftItsText) {
  struct Row {
    const char* name;
    Change change;
    int at, length;
    int after;  // -1: the change may have touched it
  };
  const Change replace{100, 10, 5};  // 10 characters at 100 replaced by 15
  const Change key{100, 0, 1};
  const Row rows[] = {
      {"ends before the change", replace, 0, 50, 0},
      {"ends where the change starts: what follows it changed", replace, 50, 50, -1},
      {"holds the change's start", replace, 60, 50, -1},
      {"lies in the text taken out", replace, 102, 5, -1},
      {"starts where the text taken out ended", replace, 110, 20, 115},
      {"lies past the change", replace, 200, 20, 205},
      {"ends a character before a key", key, 40, 59, 40},
      {"starts at a key", key, 100, 30, 101},
      {"lines laid out to a character before a key", key, 99, 0, 99},
      {"lines laid out to a key", key, 100, 0, 101},
      {"lines laid out to the text taken out", replace, 105, 0, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(AfterChange(r.at, r.length, r.change), r.after);
  }
}

}  // namespace
}  // namespace platform::records
