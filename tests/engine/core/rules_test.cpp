// The rule vocabulary: what a table does with its rows, in the ways later
// tables rely on.
#include "engine/core/rules.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace engine::testing {
namespace {

using namespace rules;

struct Fixture : ::testing::Test {
  Harness h;
  void Load(const GlyphString& before, const GlyphString& after = {}, BoxKind kind = BoxKind::Document) {
    GlyphString all = before;
    all.insert(all.end(), after.begin(), after.end());
    h.eng.KeyDownCommands(kind, 0, 0);  // makes `kind` the active box
    MemoryBox& box = h.BoxOf(kind);
    box.SetText(all);
    box.SetSelStart(static_cast<int>(before.size()));
    h.eng.KeyDownCommands(kind, 0, 0);  // refill
  }
  bool RunTable(const RuleTable& t, std::int16_t* key = nullptr) {
    Ctx c(h.eng, key);
    return rules::Run(t, c);
  }
  std::vector<int> Fired() {
    std::vector<int> ids;
    for (auto f : h.eng.FiredRows()) ids.push_back(f.row);
    return ids;
  }
};

TEST_F(Fixture, FirstMatchingRowEndsTheTableAndGoOnRowsLetLaterRowsRun) {
  RuleTable t{"t",
              {
                  GoOn(1, P1 == 107, {Set(Flag::NoJoin)}),
                  Row(2, P1 == 99, {InsertAtCaret({1})}),
                  Row(3, P1 == 107 && On(Flag::NoJoin), {InsertAtCaret({2})}),
                  Row(4, Always, {InsertAtCaret({3})}),
              }};
  Load(G({107}));
  EXPECT_TRUE(RunTable(t));
  EXPECT_EQ(h.doc.Text(), G({107, 2}));
  EXPECT_EQ(Fired(), (std::vector<int>{1, 3}));

  RuleTable none{"none", {GoOn(1, Always, {Set(Flag::OPending)})}};
  EXPECT_FALSE(RunTable(none));  // a row that goes on is no match of the table
  EXPECT_TRUE(h.eng.flags.OPending);
}

TEST_F(Fixture, AnEditOutsideTheTextIsRefusedWithTheRowsLaterEditsButNotItsFlags) {
  RuleTable t{"t",
              {Row(1, Always,
                   {Replace(2, 1, {5}), InsertAtCaret({6}), Set(Flag::IPending), Swallow()})}};
  Load(G({107}));
  std::int16_t key = 107;
  EXPECT_TRUE(RunTable(t, &key));
  EXPECT_EQ(h.doc.Text(), G({107}));
  EXPECT_TRUE(h.eng.flags.IPending);
  EXPECT_EQ(key, 0);
}

TEST_F(Fixture, NoEditSplitsALineBreak) {
  RuleTable startInside{"a", {Row(1, Always, {Replace(1, 1, {5})})}};
  RuleTable endInside{"b", {Row(1, Always, {Replace(2, 1, {5})})}};
  RuleTable cluster{"c", {Row(1, Always, {InsertBeforeCluster(1, {101})})}};
  for (const RuleTable* t : {&startInside, &endInside, &cluster}) {
    Load(G({107, 13, 10}));
    RunTable(*t);
    EXPECT_EQ(h.doc.Text(), G({107, 13, 10})) << t->name;
  }
  // Replacing the whole break, or reaching past the end, is allowed.
  RuleTable whole{"d", {Row(1, Always, {Replace(2, 2, {32})})}};
  Load(G({107, 13, 10}));
  RunTable(whole);
  EXPECT_EQ(h.doc.Text(), G({107, 32}));
  RuleTable past{"e", {Row(1, Always, {Replace(1, 5, {32})})}};
  Load(G({107}), G({108}));
  RunTable(past);
  EXPECT_EQ(h.doc.Text(), G({32}));
}

TEST_F(Fixture, StepsComputeFromTheCaretTheLastWriteLeft) {
  // Two-step rows: sign before the cluster, tail behind it; then a caret move back.
  RuleTable t{"t",
              {Row(1, Always,
                   {InsertBeforeCluster(2, {101}, {97, 121, 97}), CaretMove(-3)})}};
  Load(G({98, 166, 107}), G({55}));
  RunTable(t);
  EXPECT_EQ(h.doc.Text(), G({98, 101, 166, 107, 97, 121, 97, 55}));
  EXPECT_EQ(h.doc.SelStart(), 4);  // behind 107
  // Low-level steps: replace the glyph at Prev2 and put the caret back behind Prev1.
  RuleTable at{"at", {Row(1, Always, {SelStartAt(-2), SelLength(1), SelText({77}), CaretMove(1)})}};
  Load(G({1, 2, 3}));
  RunTable(at);
  EXPECT_EQ(h.doc.Text(), G({1, 77, 3}));
  EXPECT_EQ(h.doc.SelStart(), 3);
}

TEST_F(Fixture, ComputedCodes) {
  RuleTable t{"t",
              {Row(1, Always,
                   {InsertAtCaret({Pick(P2.in(IsBoundaryNoW), 159, 101), Copy(P1), Minus32(P1),
                                   ByClass(P1, {{RPhalaClass225, 225}, {RPhalaClass226, 226}}),
                                   ByClass(P1, {{ConsClassN16, 200}})})})}};
  Load(G({32, 107}));
  RunTable(t);
  // 107 is in RPhalaClass225 and not in ConsClassN16: that code is left out.
  EXPECT_EQ(h.doc.Text(), G({32, 107, 159, 107, 75, 225}));

  RuleTable none{"none", {Row(1, Always, {InsertAtCaret({ByClass(P1, {{ConsClassB8, 211}})})})}};
  int changes = h.doc.SelChangeCount();
  RunTable(none);  // a sign without a form writes nothing at all
  EXPECT_EQ(h.doc.SelChangeCount(), changes);
}

TEST_F(Fixture, RowsForOneKindOfBoxAndFlagsAtEntry) {
  RuleTable t{"t",
              {
                  DocRow(1, WasOn(Flag::NoJoin), {InsertAtCaret({1})}),
                  FindRow(1, WasOn(Flag::NoJoin), {InsertAtCaret({2})}),
                  Row(2, Always, {InsertAtCaret({3}), Refresh()}),
              }};
  h.eng.flags.NoJoin = true;
  Ctx c(h.eng);  // entry snapshot taken here
  h.eng.flags.NoJoin = false;
  Load(G({}));
  rules::Run(t, c);
  EXPECT_EQ(h.doc.Text(), G({1}));

  h.eng.FindBoxFocused(1);
  Load(G({}), {}, BoxKind::Find);
  RunTable(t);  // NoJoin clear now: row 2, whose repaint is the document box's only
  EXPECT_EQ(h.find[1].Text(), G({3}));
  EXPECT_EQ(h.doc.RefreshCount(), 0);
  h.eng.flags.NoJoin = true;
  Load(G({}), {}, BoxKind::Find);
  RunTable(t);
  EXPECT_EQ(h.find[1].Text(), G({2}));
}

TEST_F(Fixture, WordPatternsAreAnchoredByABoundaryOrTheTextStart) {
  RuleTable t{"t", {Row(1, Word({107, 97, 100}), {InsertAtCaret({1})})}};
  for (auto [text, fires] : {std::pair{G({107, 97, 100}), true}, {G({32, 107, 97, 100}), true},
                             {G({10, 107, 97, 100}), true}, {G({98, 107, 97, 100}), false}}) {
    Load(text);
    EXPECT_EQ(RunTable(t), fires);
  }
}

// ---- the key-down event ----

TEST_F(Fixture, KeyDownConditionsReadTheEventsKeyAndEachModifierAlone) {
  const Cond popup = (CtrlDown() && AltDown()) || (ShiftDown() && CtrlDown());
  struct Case {
    int keyCode, shiftState;
    bool shift, ctrl, alt, isK, popup;
  };
  const Case cases[] = {
      {'K', 0, false, false, false, true, false},
      {'K', kShift, true, false, false, true, false},
      {'K', kCtrl, false, true, false, true, false},
      {'K', kAlt, false, false, true, true, false},
      {'K', kCtrl | kAlt, false, true, true, true, true},
      {'K', kCtrl | kShift, true, true, false, true, true},
      {'K', kShift | kAlt, true, false, true, true, false},
      {'L', kShift | kCtrl | kAlt, true, true, true, false, true},
  };
  Load(G({}));
  for (const Case& k : cases) {
    Ctx c(h.eng);
    c.keyCode = k.keyCode;
    c.shiftState = k.shiftState;
    SCOPED_TRACE(::testing::Message() << k.keyCode << " shift state " << k.shiftState);
    EXPECT_EQ(ShiftDown()(c), k.shift);
    EXPECT_EQ(CtrlDown()(c), k.ctrl);
    EXPECT_EQ(AltDown()(c), k.alt);
    EXPECT_EQ((KeyCode == 'K')(c), k.isK);
    EXPECT_EQ(popup(c), k.popup);
  }
  EXPECT_FALSE((KeyCode == 'K')(Ctx(h.eng)));  // a key-press table sees no key-down
}

}  // namespace
}  // namespace engine::testing
