// The rule vocabulary: what a table does with its rows, in the ways later
// tables rely on.
#include "engine/core/rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "check_messages.h"
#include "harness.h"

namespace engine::testing {
namespace {

using namespace rules;

struct RuleTables : ::testing::Test {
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
  std::vector<RowId> Fired() {
    std::vector<RowId> ids;
    for (auto f : h.eng.FiredRows()) ids.push_back(f.row);
    return ids;
  }
};

TEST_F(RuleTables, FirstMatchingRowEndsTheTableAndGoOnRowsLetLaterRowsRun) {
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
  EXPECT_EQ(Fired(), (std::vector<RowId>{1, 3}));

  RuleTable none{"none", {GoOn(1, Always, {Set(Flag::OPending)})}};
  EXPECT_FALSE(RunTable(none));  // a row that goes on is no match of the table
  EXPECT_TRUE(h.eng.flags.OPending);
}

TEST_F(RuleTables, AnEditOutsideTheTextIsRefusedWithTheRowsLaterEditsButNotItsFlags) {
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

TEST_F(RuleTables, NoEditSplitsALineBreak) {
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

TEST_F(RuleTables, StepsComputeFromTheCaretTheLastWriteLeft) {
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

TEST_F(RuleTables, ComputedCodes) {
  RuleTable t{"t",
              {Row(1, Always,
                   {InsertAtCaret({Pick(P2.in(IsBoundaryNoW), 159, 101), Minus32(P1),
                                   ByClass(P1, {{RPhalaClass225, 225}, {RPhalaClass226, 226}}),
                                   ByClass(P1, {{NPhalaClass200, 200}})})})}};
  Load(G({32, 107}));
  RunTable(t);
  // 107 is in RPhalaClass225 and not in NPhalaClass200: that code is left out.
  EXPECT_EQ(h.doc.Text(), G({32, 107, 159, 75, 225}));

  RuleTable none{"none", {Row(1, Always, {InsertAtCaret({ByClass(P1, {{BPhalaClass211, 211}})})})}};
  int changes = h.doc.SelChangeCount();
  RunTable(none);  // a sign without a form writes nothing at all
  EXPECT_EQ(h.doc.SelChangeCount(), changes);
}

TEST_F(RuleTables, RowsForOneKindOfBoxAndFlagsAtEntry) {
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

TEST_F(RuleTables, WordPatternsAreAnchoredByABoundaryOrTheTextStart) {
  RuleTable t{"t", {Row(1, Word({107, 97, 100}), {InsertAtCaret({1})})}};
  for (auto [text, fires] : {std::pair{G({107, 97, 100}), true}, {G({32, 107, 97, 100}), true},
                             {G({10, 107, 97, 100}), true}, {G({98, 107, 97, 100}), false}}) {
    Load(text);
    EXPECT_EQ(RunTable(t), fires);
  }
}

TEST_F(RuleTables, ARowWithARefusedEditMakesNoEditAtAllButKeepsItsFlagsAndOutcome) {
  // Deletes two glyphs, then writes one position back: the write reaches
  // before the text or into a line break where the two glyphs start a line.
  RuleTable t{"t",
              {Row(1, Always,
                   {Replace(2, 2, {}), CaretMove(-1), InsertAtCaret({77}), Set(Flag::IPending),
                    Swallow()})}};
  struct Case {
    GlyphString before, after;
  };
  const Case cases[] = {
      {G({105, 109}), G({105, 109})},                                  // the text start
      {G({107, 13, 10, 105, 109}), G({107, 13, 10, 105, 109})},        // a line start
      {G({107, 32, 105, 109}), G({107, 77, 32})},                      // after a space
      {G({98, 99, 105, 109}), G({98, 77, 99})},                        // mid-text
  };
  for (const Case& k : cases) {
    Load(k.before, G({55}));
    h.eng.flags.IPending = false;
    std::int16_t key = 107;
    EXPECT_TRUE(RunTable(t, &key));
    GlyphString want = k.after;
    want.push_back(55);
    EXPECT_EQ(h.doc.Text(), want);
    EXPECT_TRUE(h.eng.flags.IPending);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Fired(), std::vector<RowId>{1});
  }
  EXPECT_EQ(h.eng.win.CaretPos, 2);  // the caret the mid-text row's last write left
}

TEST_F(RuleTables, ARefusedRowLeavesTheCaretTheWindowAndTheRepaintsAsTheyWere) {
  RuleTable t{"t", {Row(1, Always, {Refresh(), InsertAtCaret({1}), Replace(9, 1, {})})}};
  Load(G({107, 108}), G({109}));
  auto window = h.eng.win;
  int selChanges = h.doc.SelChangeCount();
  RunTable(t);
  EXPECT_EQ(h.doc.Text(), G({107, 108, 109}));
  EXPECT_EQ(h.doc.SelChangeCount(), selChanges);
  EXPECT_EQ(h.eng.win.CaretPos, window.CaretPos);
  EXPECT_EQ(h.eng.win.Prev, window.Prev);
  EXPECT_EQ(h.doc.RefreshCount(), 1);  // the repaint of the real pass only
}

TEST_F(RuleTables, ARoutineThatMustWriteRunsOnlyWhereItWritesElseTheRowMakesNoEdit) {
  // The row deletes the last glyph and hands over to a routine that writes 1
  // after a 107 and nothing after anything else, setting OPending either way.
  int realRuns = 0;
  RuleTable t{"t",
              {Row(1, Always,
                   {Replace(1, 1, {}), Set(Flag::IPending), Refill(),
                    CallWriting([&](Ctx& c) {
                      if (!c.e.Rehearsing()) ++realRuns;
                      Ctx own(c.e);
                      Do({Set(Flag::OPending), If(P1 == 107, {InsertAtCaret({1})})}, own);
                    }),
                    Swallow()}),
               Row(2, Always, {InsertAtCaret({2})})}};
  struct Case {
    GlyphString before, after;
    bool handedOver;
  };
  const Case cases[] = {
      {G({107, 108}), G({107, 1}), true},
      {G({99, 108}), G({99, 108}), false},  // the routine writes nothing: 108 stays
      {G({108}), G({108}), false},
  };
  for (const Case& k : cases) {
    Load(k.before, G({55}));
    h.eng.flags.IPending = false;
    h.eng.flags.OPending = false;
    realRuns = 0;
    std::int16_t key = 107;
    EXPECT_TRUE(RunTable(t, &key));
    GlyphString want = k.after;
    want.push_back(55);
    EXPECT_EQ(h.doc.Text(), want);
    EXPECT_EQ(realRuns, k.handedOver ? 1 : 0);
    EXPECT_EQ(h.eng.flags.OPending, k.handedOver);  // nothing of an unrun routine stays
    EXPECT_TRUE(h.eng.flags.IPending);              // the row's own flags and outcome do
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Fired(), std::vector<RowId>{1});
    EXPECT_EQ(h.eng.win.CaretPos, static_cast<int>(k.after.size()));
  }
}

TEST_F(RuleTables, GoOnRowsThatEditLeaveTheWindowOldAndTheCaretWhereTheEditLeftIt) {
  RuleTable t{"t",
              {
                  GoOn(1, P1 == 107, {Replace(1, 1, {108, 109})}),
                  Row(2, P1 == 109, {InsertAtCaret({1})}),  // the new text: not seen
                  Row(3, P1 == 107, {InsertAtCaret({2})}),  // the old window
              }};
  Load(G({98, 107}), G({55}));
  RunTable(t);
  EXPECT_EQ(h.doc.Text(), G({98, 108, 109, 2, 55}));
  EXPECT_EQ(Fired(), (std::vector<RowId>{1, 3}));
}

// Rows that share a head or a tail of steps add them: a's steps run first,
// and a GoTo in either part still counts for the checks.
TEST_F(RuleTables, AddedStepsRunInOrderAndKeepTheirTraits) {
  const Steps head = {InsertAtCaret({1}), Set(Flag::NoJoin)};
  const Steps tail = {InsertAtCaret({2}), GoTo(3)};
  RuleTable t{"t", {Row(1, Always, head + tail), Row(2, Always, {InsertAtCaret({9})}),
                    Row(3, On(Flag::NoJoin), {InsertAtCaret({3})})}};
  EXPECT_TRUE(CheckTable(t).empty());
  EXPECT_EQ(t.rules[0].targets, std::vector<RowId>{3});
  Load(G({107}));
  EXPECT_TRUE(RunTable(t));
  EXPECT_EQ(h.doc.Text(), G({107, 1, 2, 3}));
  EXPECT_EQ(Fired(), (std::vector<RowId>{1, 3}));
  EXPECT_EQ((tail + head).size(), 4u);
}

TEST_F(RuleTables, GoToSkipsToTheNamedRowAndTheChecksCatchBadTargets) {
  RuleTable t{"t",
              {
                  Row(1, P1 == 107, {Set(Flag::NoJoin), GoTo(4)}),
                  Row(2, Always, {InsertAtCaret({2})}),
                  Row(3, On(Flag::NoJoin), {InsertAtCaret({3})}),
                  Row(4, On(Flag::NoJoin) && P1 == 108, {InsertAtCaret({4})}),
                  Row(5, On(Flag::NoJoin), {InsertAtCaret({5})}),
              }};
  EXPECT_TRUE(CheckTable(t).empty());
  Load(G({107}));
  h.eng.flags.NoJoin = false;
  EXPECT_TRUE(RunTable(t));
  EXPECT_EQ(h.doc.Text(), G({107, 5}));
  EXPECT_EQ(Fired(), (std::vector<RowId>{1, 5}));

  // A group whose rows all go on past the group: none matching ends the table false.
  RuleTable group{"g", {GoOn(1, P1 == 1, {InsertAtCaret({9}), GoTo(3)}), Row(2, Always, {}),
                        Row(3, P1 == 2, {})}};
  Load(G({1}));
  EXPECT_FALSE(RunTable(group));
  EXPECT_EQ(h.doc.Text(), G({1, 9}));

  RuleTable back{"back", {Row(1, Always, {}), Row(2, Always, {GoTo(1)}), Row(3, Always, {GoTo(7)}),
                          Row(4, Always, {GoTo(5)}), FindRow(5, Always, {})}};
  EXPECT_EQ(Said(CheckTable(back)),
            (std::vector<std::string>{
                "back row 2: goes to row 1, which is not a later row",
                "back row 3: goes to row 7: no row 7 in this table",
                "back row 4: goes to row 5, which is not a later row in the document box"}));
}

TEST_F(RuleTables, EndKeyTellsTheHandlerToSkipItsLaterStagesAlsoWhenTheEditIsRefused) {
  RuleTable t{"t",
              {
                  Row(1, P1 == 107, {InsertAtCaret({1}), EndKey()}),
                  Row(2, P1 == 108, {Replace(3, 1, {2}), EndKey()}),  // before the text
                  Row(3, Always, {InsertAtCaret({3})}),
              }};
  struct Case {
    GlyphString text, after;
    bool ended;
  };
  const Case cases[] = {{G({107}), G({107, 1}), true},
                        {G({108}), G({108}), true},
                        {G({109}), G({109, 3}), false}};
  for (const Case& k : cases) {
    Load(k.text);
    Ctx c(h.eng);
    rules::Run(t, c);
    EXPECT_EQ(h.doc.Text(), k.after);
    EXPECT_EQ(c.keyEnded, k.ended);
  }
}

// A mark lives in the Ctx: the later rows of the table and a later stage run
// on the same Ctx see it, a new key (a new Ctx) does not. Like a flag change
// it is made also when the row's edit is refused.
TEST_F(RuleTables, AMarkReachesTheLaterRowsAndStagesOfItsKeyOnly) {
  RuleTable first{"first",
                  {
                      GoOn(1, P1 == 107, {Replace(1, 1, {108}), Mark(2)}),
                      GoOn(2, P1 == 109, {Replace(3, 1, {1}), Mark(5)}),  // before the text
                      Row(3, Marked(2), {InsertAtCaret({5})}),
                      Row(4, Always, {}),
                  }};
  RuleTable later{"later",
                  {
                      Row(1, Marked(2) && Marked(5), {InsertAtCaret({6})}),
                      Row(2, Marked(2), {InsertAtCaret({7})}),
                      Row(3, Marked(5), {InsertAtCaret({8})}),
                      Row(4, Always, {InsertAtCaret({9})}),
                  }};
  Load(G({107}));
  Ctx key(h.eng);
  rules::Run(first, key);
  EXPECT_EQ(h.doc.Text(), G({108, 5}));
  rules::Run(later, key);
  EXPECT_EQ(h.doc.Text(), G({108, 5, 7}));
  Ctx next(h.eng);
  rules::Run(later, next);
  EXPECT_EQ(h.doc.Text(), G({108, 5, 7, 9}));

  Load(G({109}));
  Ctx refused(h.eng);
  rules::Run(first, refused);
  EXPECT_EQ(h.doc.Text(), G({109}));
  rules::Run(later, refused);
  EXPECT_EQ(h.doc.Text(), G({109, 8}));

  EXPECT_THROW(Mark(8), std::logic_error);
  EXPECT_THROW(Marked(-1), std::logic_error);
}

TEST_F(RuleTables, AStageRunsItsTablesOnceAndEachOfTheirRowsStaysAllOrNothing) {
  static int runs;
  runs = 0;
  static const RuleTable inner{"inner",
                               {Row(1, P1 == 107, {Replace(1, 1, {108}), Replace(3, 1, {9})}),
                                Row(2, Always, {InsertAtCaret({5})})}};
  RuleTable outer{"outer", {Row(1, Always, {Stage([](Ctx& c) {
                                              ++runs;
                                              Ctx s(c.e);
                                              rules::Run(inner, s);
                                            })})}};
  Load(G({107}));
  RunTable(outer);
  EXPECT_EQ(runs, 1);                   // no rehearsal of the whole stage
  EXPECT_EQ(h.doc.Text(), G({107}));    // the inner row's refused edit made nothing
  Load(G({98}));
  RunTable(outer);
  EXPECT_EQ(h.doc.Text(), G({98, 5}));
  EXPECT_EQ(Fired(), (std::vector<RowId>{1, 2}));
}

TEST_F(RuleTables, TheChecksCatchRepeatedIdsPerBoxAndSlotsBeyondTheWindow) {
  RuleTable t{"t",
              {
                  DocRow(1, Always, {}),
                  FindRow(1, Always, {}),  // one id per kind of box: fine
                  Row(2, Always, {}),
                  FindRow(2, Always, {}),
                  Row(3, Prev(12) == 5 || P1 == 2, {}),
                  Row(4, Ends({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}),
                  Row(5, Word({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}),
              }};
  EXPECT_EQ(Said(CheckTable(t)), (std::vector<std::string>{"t row 2: id repeated in the find boxes",
                                                     "t row 3: reads beyond Prev11",
                                                     "t row 5: reads beyond Prev11"}));
}

// A glyph code outside 0..255, wherever a rule table takes one, is kept by
// the condition or step built from it and refused by the checks; kNoCode
// stays a code that writes nothing.
TEST_F(RuleTables, TheChecksRefuseAGlyphCodeOutsideTheByteNamingIt) {
  RuleTable t{"t",
              {
                  Row(1, P1 == 313, {}),
                  Row(2, P2 != -1, {}),
                  Row(3, P1.in({12, 300}), {}),
                  Row(4, P1.notIn(IsConsonant | GlyphSet{256}), {}),
                  Row(5, Ends({107, Less(IsConsonant, 999)}), {}),
                  Row(6, P1.is(AnyOf(101, 400)), {}),
                  Row(7, Word({107, 270}), {}),
                  Row(8, On(Flag::NoJoin) && !(P3 == 1300 || P1 == 2), {}),
                  Row(9, Always, {InsertAtCaret({101, 257})}),
                  Row(10, Always, {Replace(1, 1, {Pick(P1 == 107, 101, 512)})}),
                  Row(11, Always, {Replace(1, 1, {Pick(P1 == 700, 101, 102)})}),
                  Row(12, Always,
                      {InsertBeforeCluster(2, {ByClass(P1, {{IsConsonant, 105}, {IsUSign, 1000}})})}),
                  Row(13, Always, {InsertBeforeCluster(2, {105}, {ByClass(P1, {{IsConsonant, 105}}, 258)})}),
                  Row(14, Always, {SelText({-2})}),
                  Row(15, Always, {If(P1 == 107, {Set(Flag::NoJoin)}, {InsertAtCaret({-5})})}),
                  Row(16, Always, {If(P1 == 600, {})}),
                  Row(17, P1 == 255 && P2.in({0, 255}) && Ends({AnyOf(0, 255)}),
                      {InsertAtCaret({kNoCode, 0, 255}), SelText({Pick(Always, kNoCode, 255)}),
                       Replace(1, 1, {ByClass(P1, {{IsConsonant, 0}})})}),
              }};
  EXPECT_EQ(Said(CheckTable(t)), (std::vector<std::string>{
                                     "t row 1: glyph code 313 is outside 0..255",
                                     "t row 2: glyph code -1 is outside 0..255",
                                     "t row 3: glyph code 300 is outside 0..255",
                                     "t row 4: glyph code 256 is outside 0..255",
                                     "t row 5: glyph code 999 is outside 0..255",
                                     "t row 6: glyph code 400 is outside 0..255",
                                     "t row 7: glyph code 270 is outside 0..255",
                                     "t row 8: glyph code 1300 is outside 0..255",
                                     "t row 9: glyph code 257 is outside 0..255",
                                     "t row 10: glyph code 512 is outside 0..255",
                                     "t row 11: glyph code 700 is outside 0..255",
                                     "t row 12: glyph code 1000 is outside 0..255",
                                     "t row 13: glyph code 258 is outside 0..255",
                                     "t row 14: glyph code -2 is outside 0..255",
                                     "t row 15: glyph code -5 is outside 0..255",
                                     "t row 16: glyph code 600 is outside 0..255",
                                 }));
}

// A set built while the program runs (a table's pattern) leaves a code outside
// 0..255 out and keeps it for the checks, where a constant set stops the build.
TEST(GlyphSets, ASetBuiltAtRunTimeKeepsACodeOutsideTheByteApart) {
  const std::vector<int> codes = {1, 300, 255, -4};
  GlyphSet s;
  for (int c : codes) s.add({c});
  EXPECT_EQ(s, Glyphs(1, 255) | GlyphSet{300});
  EXPECT_EQ(s.size(), 2);
  EXPECT_FALSE(s.contains(300 - 256));
  EXPECT_EQ(s.stray(), 300);
  EXPECT_EQ((Glyphs(7) - s).stray(), 300);
  EXPECT_EQ(Glyphs(7).stray(), std::nullopt);
}

const std::vector<Rule>& TwoSharedRows();

// The rule numbers ascend among the rows that run in each kind of box; row 0,
// upkeep, stands anywhere.
TEST_F(RuleTables, TheChecksRefuseRowsOutOfOrderInEachBox) {
  const RuleTable inOrder{"t",
                          {
                              Row(2, Always, {}),
                              DocRow(5, Always, {}),
                              FindRow(3, Always, {}),  // 2, 3, 6 in the find boxes
                              GoOn(0, Always, {}),
                              Row(6, Always, {}),
                              Row(After(6, 1), Always, {}),
                          }};
  EXPECT_TRUE(CheckTable(inOrder).empty());
  const RuleTable slips{"t",
                        {
                            Row(41, P1 == 110, {}),
                            Row(40, P1 == 120, {}),  // the two rows swapped
                            DocRow(42, Always, {}),
                            FindRow(After(41, 1), Always, {}),  // fine where it runs
                            FindRow(44, Always, {}),
                            DocRow(43, Always, {}),
                            Row(After(43, 1), Always, {}),  // before 44 in the find boxes
                            Rows{TwoSharedRows, 7},         // 7 and 8 after 44
                        }};
  EXPECT_EQ(Said(CheckTable(slips)),
            (std::vector<std::string>{
                "t row 40: out of order, after row 41",
                "t row 43a: out of order, after row 44 in the find boxes",
                "t row 7: out of order, after row 43a in the document box and row 44 in the "
                "find boxes",
                "t row 8: out of order, after row 43a in the document box and row 44 in the "
                "find boxes",
            }));
}

// Each message starts with the file and line of the row it is about, so that
// an editor jumps there; a helper that makes rows hands its caller's place on.
TEST_F(RuleTables, EveryRefusalStartsWithTheFileAndLineOfItsRow) {
  auto blank = [](RowId id, Where where = Where::current()) { return Row(id, Always, {}, where); };
  const int line = __LINE__;
  RuleTable t{"t",
              {
                  DocRow(1, Always, {}),
                  DocRow(1, Always, {GoTo(7)}),
                  blank(2),
              }};
  const std::string file = "tests/engine/core/rules_test.cpp:";
  EXPECT_EQ(CheckTable(t),
            (std::vector<std::string>{
                file + std::to_string(line + 4) + ": t row 1: id repeated in the document box",
                file + std::to_string(line + 4) + ": t row 1: goes to row 7: no row 7 in this table",
            }));
  RuleTable twice{"twice", {blank(1), DocRow(1, Always, {})}};
  EXPECT_EQ(CheckTable(twice),
            std::vector<std::string>{file + std::to_string(line + 13) +
                                     ": twice row 1: id repeated in the document box"});
}

TEST_F(RuleTables, EveryTableOfTheProgramPassesItsChecks) {
  EXPECT_FALSE(AllTables().empty());
  for (const ListedTable* t : AllTables())
    for (const std::string& problem : t->Problems()) ADD_FAILURE() << problem;
}

TEST_F(RuleTables, PatternCellsAcceptACodeAFewCodesAClassAClassLessACodeOrAny) {
  RuleTable t{"t",
              {Row(1, Word({AnyOf(159, 101), IsConsonant, Less(IsUSign, 153), AnyGlyph}),
                   {InsertAtCaret({1})}),
               Row(2, Ends({ByBox(110, 78)}), {InsertAtCaret({2})})}};
  struct Case {
    GlyphString text;
    int fired;  // 0: none
  };
  const Case cases[] = {
      {G({32, 159, 107, 117, 32}), 1},  {G({101, 107, 154, 200}), 1},
      {G({32, 105, 107, 117, 32}), 0},  {G({32, 101, 97, 117, 32}), 0},
      {G({32, 101, 107, 153, 32}), 0},  {G({98, 101, 107, 117, 32}), 0},
      {G({110}), 2},                    {G({78}), 0},
  };
  for (const Case& k : cases) {
    Load(k.text);
    RunTable(t);
    EXPECT_EQ(Fired(), k.fired ? std::vector<RowId>{k.fired} : std::vector<RowId>{});
  }
  h.eng.FindBoxFocused(0);
  Load(G({78}), {}, BoxKind::Find);
  RunTable(t);
  EXPECT_EQ(Fired(), std::vector<RowId>{2});
  EXPECT_TRUE(P1.is(AnyOf(1, 2)).reach() == 1 && Word({1, 2}).reach() == 3);
}

const std::vector<Rule>& SharedRows() {
  static const std::vector<Rule> rows{Row(10, P1 == 1, {InsertAtCaret({10})}),
                                      Row(11, P1 == 2, {InsertAtCaret({11})})};
  return rows;
}

TEST_F(RuleTables, ABlockOfRowsSitsAtItsOwnPlaceInEachTable) {
  RuleTable first{"first", {Row(1, P1 == 1, {InsertAtCaret({1})}), Rows{SharedRows}}};
  RuleTable second{"second", {Rows{SharedRows}, Row(1, P1 == 1, {InsertAtCaret({1})})}};
  Load(G({1}));
  RunTable(first);
  EXPECT_EQ(h.doc.Text(), G({1, 1}));
  Load(G({1}));
  RunTable(second);
  EXPECT_EQ(h.doc.Text(), G({1, 10}));
  EXPECT_EQ(second.rules.size(), 3u);
}

TEST_F(RuleTables, ARehearsalReachesNoFrameOperation) {
  struct CountingHarness : Harness {
    int bold = 0;
    void ToggleBold() override { ++bold; }
  } counting;
  RuleTable t{"t", {Row(1, Always, {InsertAtCaret({1}), HostCall([](EngineHost& host) { host.ToggleBold(); })})}};
  counting.doc.SetText(G({107}));
  counting.eng.KeyDownCommands(BoxKind::Document, 0, 0);
  Ctx c(counting.eng);
  rules::Run(t, c);
  EXPECT_EQ(counting.bold, 1);
  EXPECT_EQ(counting.doc.Text(), G({107, 1}));
}

// ---- A shared block under each table's own row numbers ----

const std::vector<Rule>& TwoSharedRows() {
  static const std::vector<Rule> rows{
      Row(1, P1 == 107, {InsertAtCaret({1})}),
      Row(2, P1 == 108, {InsertAtCaret({2})}),
  };
  return rows;
}

TEST_F(RuleTables, ASharedBlockTakesTheIdsOfEachTableThatHoldsIt) {
  RuleTable early{"early", {Row(1, P1 == 99, {}), Rows{TwoSharedRows, 17}, Row(19, Always, {})}};
  RuleTable late{"late", {Rows{TwoSharedRows, 31}, Row(33, Always, {})}};
  RuleTable asIs{"asIs", {Rows{TwoSharedRows}, Row(3, Always, {})}};
  for (const RuleTable* t : {&early, &late, &asIs}) EXPECT_TRUE(CheckTable(*t).empty()) << t->name;

  Load(G({108}));
  RunTable(early);
  RunTable(late);
  RunTable(asIs);
  EXPECT_EQ(Fired(), (std::vector<RowId>{18, 32, 2}));
  EXPECT_EQ(h.doc.Text(), G({108, 2, 2, 2}));
  // The block itself keeps its ids.
  EXPECT_EQ(TwoSharedRows()[1].id, 2);
}

// ---- Row ids ----

TEST(RowIds, ARowAfterARuleNeverTakesARulesIdAndSortsBetweenItsNeighbours) {
  static_assert(After(12, 1) != RowId(121) && After(1, 21) != RowId(121));
  static_assert(RowId(12) < After(12, 1) && After(12, 1) < After(12, 2) &&
                After(12, 2) < RowId(13));
  EXPECT_EQ(RowId(121).Text(), "121");
  EXPECT_EQ(After(12, 1).Text(), "12a");
  EXPECT_EQ(Part(7, 7).Text(), "7g");
  EXPECT_THROW(After(12, 0), std::out_of_range);
  EXPECT_THROW(After(12, kMaxExtraRows + 1), std::out_of_range);
}

// A long table may have both a rule 121 and a row after rule 12: the checks,
// GoTo and the record of fired rows keep them apart.
TEST_F(RuleTables, ARowAfterRule12AndRule121AreTwoRows) {
  auto table = [](RowId target) {
    return RuleTable{"t",
                     {
                         Row(12, P1 == 107, {InsertAtCaret({1}), GoTo(target)}),
                         Row(After(12, 1), Always, {InsertAtCaret({2})}),
                         Row(13, Always, {InsertAtCaret({3})}),
                         Row(121, Always, {InsertAtCaret({4})}),
                     }};
  };
  const RuleTable toInsert = table(After(12, 1)), toRule = table(121);
  EXPECT_TRUE(CheckTable(toInsert).empty());
  EXPECT_TRUE(CheckTable(toRule).empty());
  Load(G({107}));
  RunTable(toInsert);
  EXPECT_EQ(h.doc.Text(), G({107, 1, 2}));
  EXPECT_EQ(Fired(), (std::vector<RowId>{12, After(12, 1)}));
  Load(G({107}));
  RunTable(toRule);
  EXPECT_EQ(h.doc.Text(), G({107, 1, 4}));
  EXPECT_EQ(Fired(), (std::vector<RowId>{12, 121}));

  RuleTable twice{"twice", {DocRow(After(12, 1), Always, {}), DocRow(After(12, 1), Always, {})}};
  EXPECT_EQ(Said(CheckTable(twice)),
            std::vector<std::string>{"twice row 12a: id repeated in the document box"});
}

TEST_F(RuleTables, ASharedBlockAfterARuleTakesTheIdsAfterIt) {
  RuleTable t{"t", {Row(2, P1 == 99, {}), Rows{TwoSharedRows, After(2, 1)}, Row(3, Always, {})}};
  EXPECT_TRUE(CheckTable(t).empty());
  Load(G({108}));
  RunTable(t);
  EXPECT_EQ(Fired(), std::vector<RowId>{After(2, 2)});
}

TEST_F(RuleTables, APassOnRowMakesItsStepsAndCountsAsNoMatch) {
  // Its edit is made (or refused, as any row's), its flags stand, and the
  // table ends there: later rows are not tried.
  RuleTable t{"t",
              {
                  Row(1, P1 == 107, {Set(Flag::NoJoin), InsertAtCaret({1}), PassOn()}),
                  Row(2, P1 == 108, {Set(Flag::NoJoin), Replace(5, 1, {}), PassOn()}),
                  Row(3, Always, {InsertAtCaret({3})}),
              }};
  Load(G({107}));
  EXPECT_FALSE(RunTable(t));
  EXPECT_EQ(h.doc.Text(), G({107, 1}));
  EXPECT_TRUE(h.eng.flags.NoJoin);
  EXPECT_EQ(Fired(), std::vector<RowId>{1});

  Load(G({108}));
  h.eng.flags.NoJoin = false;
  EXPECT_FALSE(RunTable(t));
  EXPECT_EQ(h.doc.Text(), G({108}));
  EXPECT_TRUE(h.eng.flags.NoJoin);

  Load(G({109}));  // a later row that fires ends the table as ever
  EXPECT_TRUE(RunTable(t));
  EXPECT_EQ(h.doc.Text(), G({109, 3}));
}

TEST_F(RuleTables, AnOwnRowSwallowsTheKeyAndAPassRowLeavesItToTheBox) {
  RuleTable t{"t",
              {
                  Row(1, P1 == 107, Own({InsertAtCaret({1}), Set(Flag::NoJoin)})),
                  Row(2, Always, kPass),
              }};
  struct Case {
    GlyphString text, after;
    std::int16_t key;
    bool noJoin;
    int row;
  };
  for (const Case& k : {Case{G({107}), G({107, 1}), 0, true, 1}, Case{G({108}), G({108}), 99, false, 2}}) {
    Load(k.text);
    h.eng.flags.NoJoin = false;
    std::int16_t key = 99;
    EXPECT_TRUE(RunTable(t, &key));  // a pass row still ends the table
    EXPECT_EQ(h.doc.Text(), k.after);
    EXPECT_EQ(key, k.key);
    EXPECT_EQ(h.eng.flags.NoJoin, k.noJoin);
    EXPECT_EQ(Fired(), std::vector<RowId>{k.row});
  }
}

TEST_F(RuleTables, AConsonantKeyClearsTheModeFlagsAfterItsEntrySnapshot) {
  // Row 1 fires only where IPending stood at entry and has been cleared since.
  RuleTable t{"t",
              {
                  Row(1, WasOn(Flag::IPending) && Off(Flag::IPending), Own({InsertAtCaret({1})})),
                  Row(2, Always, kPass),
              }};
  const Flag kMode[] = {Flag::NoAspirate, Flag::IAfterCluster, Flag::IPending, Flag::OFormPending,
                        Flag::SkipNextA};
  Load(G({107}));
  for (Flag f : kMode) h.eng.flags[f] = true;
  h.eng.flags.NoJoin = true;
  std::int16_t key = 99;
  RunKey(t, h.eng, key);
  EXPECT_EQ(h.doc.Text(), G({107, 1}));
  EXPECT_EQ(key, 0);
  for (Flag f : kMode) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f);
  EXPECT_TRUE(h.eng.flags.NoJoin);  // not a mode flag: the key's rows decide it

  Load(G({107}));  // nothing pending: the key is left to the box
  key = 99;
  RunKey(t, h.eng, key);
  EXPECT_EQ(h.doc.Text(), G({107}));
  EXPECT_EQ(key, 99);
}

}  // namespace
}  // namespace engine::testing
