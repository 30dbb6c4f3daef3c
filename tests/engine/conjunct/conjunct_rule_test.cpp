// The toggle tables' row format: what each kind of edit does to the box, and
// the checks that catch slips of transcription.
#include "engine/conjunct/conjunct_rule.h"

#include <gtest/gtest.h>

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
  const ConjunctTable kKindsTable{"kinds", kKinds};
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
  const ConjunctTable kKindsTable{"kinds", kKinds};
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

TEST(ConjunctChecks, CatchSlips) {
  static constexpr ConjunctRule rows[] = {
      Rep(1, Any, 107, 107, 2, {113}),
      Rep(3, 105, 107, 107, 3, {105, 113}),           // row 1 takes all its windows
      Rep(2, Any, 105, 113, 2, {107, 105, 107}),      // out of order
      Rep(4, Any, Any, 113, 2, {107, 107}),           // replaces what it does not test
      Rewrite(4, Any, 108, InWord, 2, 230),           // id again
      Rewrite(5, Any, 230, Any, 1, 108),              // a slot it cannot rewrite
      Rep(6, 1, 2, AnyOf(3, 4), 1, {9}),
      Rep(7, 1, 2, ByBox(3, 5), 1, {9}),              // shadowed in the document box only
      EndFalse(8, Any, 20, 21).Repaint(),
  };
  ConjunctTable t{"slips", rows};
  EXPECT_EQ(t.Problems(), (std::vector<std::string>{
                              "slips row 3: every window it matches is row 1's",
                              "slips row 2: id repeated or out of order",
                              "slips row 4: the edit reaches a slot that may be before the text",
                              "slips row 4: id repeated or out of order",
                              "slips row 5: the edit does not fit its kind",
                              "slips row 5: the edit reaches a slot that may be before the text",
                              "slips row 7: every window it matches is row 6's",
                              "slips row 8: the edit does not fit its kind",
                          }));
}

// A row after a rule stands between that rule and the next.
TEST(ConjunctChecks, ARowAfterARuleStandsBeforeTheNextRule) {
  static constexpr ConjunctRule rows[] = {
      Rep(12, Any, 107, 107, 2, {113}),
      Rep(rules::After(12, 1), Any, 108, 108, 2, {76}),
      Rep(13, Any, 109, 109, 2, {77}),
      Rep(rules::After(12, 2), Any, 110, 110, 2, {78}),  // out of order
  };
  ConjunctTable t{"after", rows};
  EXPECT_EQ(t.Problems(), std::vector<std::string>{"after row 12b: id repeated or out of order"});
}

}  // namespace
}  // namespace engine::testing
