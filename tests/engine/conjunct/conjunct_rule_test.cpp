// The toggle tables' row format: what each kind of edit does to the box, and
// the checks that refuse a malformed row.
#include "engine/conjunct/conjunct_rule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "../core/check_messages.h"
#include "../core/harness.h"

namespace engine::testing {
namespace {

using namespace conjunct;

struct ConjunctRows : ::testing::Test {
  Harness h;
  void Load(const GlyphString& before, const GlyphString& after, BoxKind kind = BoxKind::Document) {
    GlyphString all = before;
    all.insert(all.end(), after.begin(), after.end());
    h.eng.KeyDownCommands(kind, 0, 0);
    MemoryBox& box = h.BoxOf(kind);
    box.SetText(all);
    box.SetSelStart(static_cast<int>(before.size()));
    h.eng.KeyDownCommands(kind, 0, 0);
  }
  GlyphString Before(BoxKind kind = BoxKind::Document) {
    GlyphString t = h.BoxOf(kind).Text();
    return GlyphString(t.begin(), t.begin() + h.BoxOf(kind).SelStart());
  }
  GlyphString After(BoxKind kind = BoxKind::Document) {
    GlyphString t = h.BoxOf(kind).Text();
    return GlyphString(t.begin() + h.BoxOf(kind).SelStart(), t.end());
  }
};

constexpr ConjunctRule kKinds[] = {
    Rep(1, 1, 2, 3, 3, {4, 5}),
    ClearRep(2, Any, 6, 7, 2, {8, 9}),
    Rewrite(3, 10, 11, 12, 3, 13),
    Rewrite(4, Any, 14, InWord, 2, 15),
    Join(5, IsConsonant, 105, 108, 105, 229),
    Split(6, 105, InWord, 229, 105, 108),
    EndFalse(7, Any, 105, 108),
    Join(8, Any, 101, 109, 101, 77),
    Rep(9, Any, 32, SecondN, 1, {202}),
    Join(10, IsConsonant, 101, 110, 101, 200).Repaint(),
};

TEST_F(ConjunctRows, EachKindOfEditLeavesTheCaretBehindTheClusterAndTheTextAfterItAlone) {
  const ConjunctTable kKindsTable{"kinds", Checked<kKinds>()};
  struct Case {
    GlyphString before;
    GlyphString want;  // before the caret
    int fired;         // 0: no row
    bool result;
  };
  const Case cases[] = {
      {G({1, 2, 3}), G({4, 5}), 1, true},
      {G({0, 6, 7}), G({0, 8, 9}), 2, true},
      {G({10, 11, 12}), G({13, 11, 12}), 3, true},
      {G({20, 14, 21}), G({20, 15, 21}), 4, true},
      {G({14, 32}), G({14, 32}), 0, false},  // the glyph after ends the word
      {G({107, 105, 108}), G({105, 107, 229}), 5, true},
      {G({65, 105, 107, 229}), G({65, 107, 105, 108}), 6, true},
      {G({105, 32, 229}), G({105, 32, 229}), 0, false},  // no sign across a boundary
      {G({65, 105, 108}), G({65, 105, 108}), 7, false},
      {G({107, 101, 109}), G({101, 107, 77}), 8, true},
      {G({32, 101, 109}), G({32, 101, 109}), 8, true},  // holds, but no sign before a space
      {G({101, 109}), G({101, 109}), 8, true},          // nor before the text
      {G({110}), G({202}), 9, true},
  };
  for (const Case& k : cases) {
    Load(k.before, G({66, 67}));
    rules::Ctx c(h.eng);
    EXPECT_EQ(kKindsTable.Run(c), k.result);
    EXPECT_EQ(Before(), k.want);
    EXPECT_EQ(After(), G({66, 67}));
    std::vector<rules::RowId> fired;
    for (auto f : h.eng.FiredRows()) fired.push_back(f.row);
    EXPECT_EQ(fired, k.fired ? std::vector<rules::RowId>{k.fired} : std::vector<rules::RowId>{});
  }
}

TEST_F(ConjunctRows, TheSecondNIsNInTheFindBoxesAndTheRepaintIsTheDocumentBoxs) {
  const ConjunctTable kKindsTable{"kinds", Checked<kKinds>()};
  h.eng.FindBoxFocused(1);
  Load(G({110}), {}, BoxKind::Find);
  rules::Ctx c(h.eng);
  EXPECT_FALSE(kKindsTable.Run(c));
  Load(G({78}), {}, BoxKind::Find);
  rules::Ctx f(h.eng);
  EXPECT_TRUE(kKindsTable.Run(f));
  EXPECT_EQ(Before(BoxKind::Find), G({202}));

  Load(G({107, 101, 110}), {}, BoxKind::Find);
  rules::Ctx j(h.eng);
  kKindsTable.Run(j);
  EXPECT_EQ(Before(BoxKind::Find), G({101, 107, 200}));
  EXPECT_EQ(h.doc.RefreshCount(), 0);
  Load(G({107, 101, 110}), {});
  rules::Ctx d(h.eng);
  kKindsTable.Run(d);
  EXPECT_EQ(Before(), G({101, 107, 200}));
  EXPECT_EQ(h.doc.RefreshCount(), 1);
}

constexpr ConjunctRule kSlips[] = {
    Rep(1, Any, 107, 107, 2, {113}),
    Rep(2, 105, 107, 107, 3, {105, 113}),       // row 1 takes all its windows
    Rep(3, Any, 105, 113, 2, {107, 105, 107}),
    Rep(4, Any, Any, 113, 2, {107, 107}),       // replaces what it does not test
    Rewrite(5, Any, 108, InWord, 2, 230),
    Rewrite(6, Any, 230, Any, 1, 108),          // a slot it cannot rewrite
    Rep(7, 1, 2, AnyOf(3, 4), 1, {9}),
    Rep(8, 1, 2, ByBox(3, 5), 1, {9}),          // shadowed in the document box only
    EndFalse(9, Any, 20, 21).Repaint(),
};

TEST(ConjunctChecks, CatchSlips) {
  ConjunctTable t{"slips", Checked<kSlips>()};
  EXPECT_EQ(Said(t.Problems()), (std::vector<std::string>{
                              "slips row 2: every window it matches is row 1's",
                              "slips row 4: the edit reaches a slot that may be before the text",
                              "slips row 6: the edit does not fit its kind",
                              "slips row 6: the edit reaches a slot that may be before the text",
                              "slips row 8: every window it matches is row 7's",
                              "slips row 9: the edit does not fit its kind",
                          }));
}

// Ids repeated or out of order never reach a table: Checked stops the build
// with the row's file and line and the rule number that MisnumberedRowPlace
// finds (a table without Checked does not compile; ctest
// conjunct.unchecked_table).
constexpr int kBackwardsLine = __LINE__;
constexpr ConjunctRule kBackwards[] = {
    Rep(1, Any, 107, 107, 2, {113}),
    Rep(3, 105, 107, 107, 3, {105, 113}),
    Rep(2, Any, 105, 113, 2, {107, 105, 107}),  // out of order
};
static_assert(rules::MisnumberedRowPlace(std::span(kBackwards)).line == kBackwardsLine + 4);
static_assert(std::string_view(rules::MisnumberedRowPlace(std::span(kBackwards)).file) ==
              "tests/engine/conjunct/conjunct_rule_test.cpp");
constexpr ConjunctRule kRepeated[] = {
    Rep(4, Any, Any, 113, 2, {107, 107}),
    Rewrite(4, Any, 108, InWord, 2, 230),       // id again
};
constexpr ConjunctRule kTwins[] = {
    Rep(4, Any, Any, 113, 2, {107, 107}).Only(rules::In::Doc),
    Rep(4, Any, Any, 113, 2, {107, 108}).Only(rules::In::Find),  // the same id, the other box
};
static_assert(rules::MisnumberedRowPlace(std::span(kBackwards)).number == 2);
static_assert(rules::MisnumberedRowPlace(std::span(kRepeated)).number == 4);
static_assert(rules::MisnumberedRowPlace(std::span(kTwins)).number == 0);

// A glyph code outside 0..255 in a constant row is kept, not refused where
// the cell or the codes are made, so that Checked names the row it is in
// (ctests tables.planted_code.*): a cell, the codes, a cluster's fused glyph,
// whose every row carries it.
constexpr int kStrayLine = __LINE__;
constexpr ConjunctRule kStrayCell[] = {Rep(1, Any, 107, 107, 2, {113}),
                                       Rep(2, Any, AnyOf(107, 300), 107, 2, {113})};
constexpr ConjunctRule kStrayCodes[] = {Rewrite(1, Any, 108, InWord, 2, -3)};
constexpr auto kStrayCluster = TableRows(Rep(1, Any, 107, 107, 2, {113}),
                                         Cluster(2, 109, 80, {1000}));
static_assert(rules::StrayCodePlace(std::span(kStrayCell)).line == kStrayLine + 2);
static_assert(rules::StrayCodePlace(std::span(kStrayCell)).number == 300);
static_assert(rules::StrayCodePlace(std::span(kStrayCodes)).number == -3);
static_assert(rules::StrayCodePlace(std::span(kStrayCluster)).line == kStrayLine + 5);
static_assert(rules::StrayCodePlace(std::span(kStrayCluster)).number == 1000);
static_assert(rules::StrayCodePlace(std::span(kStrayCluster).subspan(6, 1)).number == 1000);
static_assert(rules::StrayCodePlace(std::span(kTwins)).number == 0);

// Each form of Cluster against the rows it stands for, as the tables had
// them written out.
TEST(ConjunctClusters, AreTheRowsWrittenOut) {
  struct Case {
    const char* what;
    std::vector<ConjunctRule> got, want;
  };
  auto rows = [](const auto& cluster) {
    const auto r = cluster.Rows();
    return std::vector<ConjunctRule>(r.begin(), r.end());
  };
  const Case cases[] = {
      {"one glyph, e-sign rows first", rows(Cluster(1, 107, 107, {113}).ESignFirst()),
       {Rep(1, 107, AnyOf(101, 159), 107, 3, {101, 113}),
        Rep(2, Any, AnyOf(101, 159), 113, 2, {107, 101, 107}),
        Rep(3, 107, 105, 107, 3, {105, 113}), Rep(4, Any, 105, 113, 2, {107, 105, 107}),
        Rep(5, Any, 107, 107, 2, {113}), Rep(6, Any, Any, 113, 1, {107, 107})}},
      {"two glyphs, splits first", rows(Cluster(25, 107, 116, {185, 161}).SplitFirst()),
       {Rep(25, 105, 185, 161, 3, {107, 105, 116}), Rep(26, 107, 105, 116, 3, {105, 185, 161}),
        Rep(27, AnyOf(101, 159), 185, 161, 3, {107, 101, 116}),
        Rep(28, 107, AnyOf(101, 159), 116, 3, {101, 185, 161}),
        Rep(29, Any, 185, 161, 2, {107, 116}), Rep(30, Any, 107, 116, 2, {185, 161})}},
      {"second n", rows(Cluster(87, 110, SecondN, {202})),
       {Rep(87, 110, 105, SecondN, 3, {105, 202}), Rep(88, Any, 105, 202, 2, {110, 105, 110}),
        Rep(89, 110, AnyOf(101, 159), SecondN, 3, {101, 202}),
        Rep(90, Any, AnyOf(101, 159), 202, 2, {110, 101, 110}),
        Rep(91, Any, 110, SecondN, 2, {202}), Rep(92, Any, Any, 202, 1, {110, 110})}},
      {"plain e only", rows(Cluster(1, 106, 106, {176}).PlainEOnly()),
       {Rep(1, 106, 105, 106, 3, {105, 176}), Rep(2, Any, 105, 176, 2, {106, 105, 106}),
        Rep(3, 106, 101, 106, 3, {101, 176}),
        Rep(4, Any, AnyOf(101, 159), 176, 2, {106, 101, 106}),
        Rep(5, Any, 106, 106, 2, {176}), Rep(6, Any, Any, 176, 1, {106, 106})}},
      {"one glyph, vowel signs after", rows(Cluster(1, 110, 107, {171}).WithVowelSignAfter()),
       {Rep(1, 110, 105, 107, 3, {105, 171}), Rep(2, Any, 105, 171, 2, {110, 105, 107}),
        Rep(3, 110, AnyOf(101, 159), 107, 3, {101, 171}),
        Rep(4, Any, AnyOf(101, 159), 171, 2, {110, 101, 107}),
        Rep(5, 110, 107, 97, 3, {171, 97}), Rep(6, Any, 171, 97, 2, {110, 107, 97}),
        Rep(7, 110, 107, 73, 3, {171, 73}), Rep(8, Any, 171, 73, 2, {110, 107, 73}),
        Rep(9, Any, 110, 107, 2, {171}), Rep(10, Any, Any, 171, 1, {110, 107})}},
      {"two glyphs, vowel signs after", rows(Cluster(105, 110, 100, {198, 100}).WithVowelSignAfter()),
       {Rep(105, 110, 105, 100, 3, {105, 198, 100}), Rep(106, 105, 198, 100, 3, {110, 105, 100}),
        Rep(107, 110, AnyOf(101, 159), 100, 3, {101, 198, 100}),
        Rep(108, AnyOf(101, 159), 198, 100, 3, {110, 101, 100}),
        Rep(109, 110, 100, 97, 3, {198, 100, 97}), Rep(110, 198, 100, 97, 3, {110, 100, 97}),
        Rep(111, 110, 100, 73, 3, {198, 100, 73}), Rep(112, 198, 100, 73, 3, {110, 100, 73}),
        Rep(113, Any, 110, 100, 2, {198, 100}), Rep(114, Any, 198, 100, 2, {110, 100})}},
  };
  for (const Case& k : cases) {
    ASSERT_EQ(k.got.size(), k.want.size()) << k.what;
    for (std::size_t i = 0; i < k.want.size(); ++i)
      EXPECT_TRUE(k.got[i] == k.want[i]) << k.what << ", row " << k.want[i].id;
  }
}

TEST(ConjunctClusters, StandInTheTableAtTheirPlace) {
  static constexpr auto rows = TableRows(Rewrite(1, Any, 218, 109, 2, 109),
                                         Cluster(2, 109, 80, {219}).SplitFirst(),
                                         Cluster(8, 108, 70, {230, 70}).WithVowelSignAfter(),
                                         Rep(18, Any, 109, 217, 2, {222}));
  std::vector<rules::RowId> ids;
  for (const ConjunctRule& r : rows) ids.push_back(r.id);
  std::vector<rules::RowId> want;
  for (int id = 1; id <= 18; ++id) want.push_back(id);
  EXPECT_EQ(ids, want);
  EXPECT_TRUE(rows[1] == Cluster(2, 109, 80, {219}).SplitFirst().Rows()[0]);
  EXPECT_TRUE(ConjunctTable("spliced", Checked<rows>()).Problems().empty());
}

// A row after a rule stands between that rule and the next.
constexpr ConjunctRule kAfter[] = {
    Rep(12, Any, 107, 107, 2, {113}),
    Rep(rules::After(12, 1), Any, 108, 108, 2, {76}),
    Rep(13, Any, 109, 109, 2, {77}),
    Rep(rules::After(12, 2), Any, 110, 110, 2, {78}),  // out of order
};
static_assert(rules::MisnumberedRowPlace(std::span(kAfter)).number == 12);
static_assert(rules::MisnumberedRowPlace(std::span(kAfter).first(3)).number == 0);

// Codes a row writes, built while the program runs: one outside 0..255 is
// refused by name (in a constant table it stops the build), never cut to its
// low byte.
TEST(ConjunctChecks, ACodeRunRefusesACodeOutsideTheByte) {
  const std::vector<int> codes = {101, 313};
  Writes w;
  w.Add(codes[0]);
  try {
    w.Add(codes[1]);
    ADD_FAILURE() << "313 was taken";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "glyph code 313 is outside 0..255");
  }
  EXPECT_EQ(w, Writes({101}));
}

// A check's message starts with the file and line of the row, and a
// cluster's rows are where the cluster is written.
constexpr int kPlacedLine = __LINE__;
constexpr auto kPlaced = TableRows(Rep(1, Any, 107, 107, 2, {113}),
                                   Rep(2, Any, 107, 107, 2, {113}), Cluster(3, 109, 80, {219}));

TEST(ConjunctChecks, AMessageStartsWithTheFileAndLineOfTheRow) {
  ConjunctTable t{"placed", Checked<kPlaced>()};
  const std::string file = "tests/engine/conjunct/conjunct_rule_test.cpp:";
  EXPECT_EQ(t.Problems(), std::vector<std::string>{file + std::to_string(kPlacedLine + 2) +
                                                   ": placed row 2: every window it matches is row 1's"});
  EXPECT_EQ(kPlaced[0].where.line(), static_cast<unsigned>(kPlacedLine + 1));
  for (std::size_t i = 1; i < kPlaced.size(); ++i)
    EXPECT_EQ(kPlaced[i].where.line(), static_cast<unsigned>(kPlacedLine + 2)) << i;
}

}  // namespace
}  // namespace engine::testing
