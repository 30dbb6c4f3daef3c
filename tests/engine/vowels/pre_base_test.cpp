// The pre-base vowel keys e, i and E: which rule decides, the flags they
// leave for the next key, and E called without a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/harness.h"
#include "engine/core/box_edits.h"
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine::testing {
namespace {

using F = Flag;

struct FlagCase {
  char key;
  std::vector<Flag> on;  // set before the key
  GlyphString text;      // before the caret
  int row;               // the rule that decides
  std::vector<Flag> set, clear;  // after the key
  BoxKind box = BoxKind::Document;
};

std::string Describe(const FlagCase& c) {
  std::string s = std::string("key ") + c.key + (c.box == BoxKind::Find ? " find" : " doc") + " on";
  for (auto g : c.text) s += " " + std::to_string(g);
  return s;
}

int DecidingRow(const Engine& eng) {
  // A step between rules (id 0) may fire before the row that decides.
  const auto& fired = eng.FiredRows();
  return fired.empty() ? -1 : fired.back().row;
}

TEST(PreBaseKeys, RowsAndTheFlagsTheyLeave) {
  const FlagCase cases[] = {
      // e: the entry sets NoJoin and clears the mode flags; a toggled mode
      // settles a pending o; otherwise the o stays pending past the e.
      {'e', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}, G({98, 107}), 84,
       {F::NoJoin}, {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'e', {F::ModeToggled, F::OPending}, G({98, 107}), 84, {F::NoJoin}, {F::ModeToggled, F::OPending}},
      {'e', {F::OPending}, G({98, 107}), 82, {F::OPending, F::NoJoin}, {}},
      {'e', {F::OPending}, G({98, 118}), 31, {F::NoJoin}, {F::OPending}},
      {'e', {F::ADropped}, G({98, 107}), 1, {}, {F::ADropped}},
      {'e', {F::IAfterCluster}, G({107, 121}), 2, {}, {F::IAfterCluster}},
      {'e', {F::IAfterCluster, F::AfterEnter}, G({107, 97}), 52, {F::IAfterCluster, F::AfterEnter}, {}},
      {'e', {}, G({98, 107, 224, 77}), 67, {F::NoJoin}, {}},
      {'e', {}, G({98, 107, 224, 77}), 561, {F::NoJoin}, {}, BoxKind::Find},
      {'e', {}, G({32, 106, 84}), 371, {}, {}, BoxKind::Find},
      {'e', {}, G({32, 106, 84}), 84, {}, {}},
      {'e', {}, G({98, 107, 32, 211}), 671, {}, {}},
      {'e', {}, G({211}), 45, {}, {}},
      // i: the entry leaves NoJoin alone unless a mode was toggled, sets
      // IPending for a pending o and never clears it.
      {'i', {}, G({121, 97}), 5, {}, {F::NoJoin}},
      {'i', {F::IPending}, G({98, 107}), 75, {F::IPending, F::NoJoin}, {F::OPending}},
      {'i', {F::OPending}, G({107, 108}), 8, {F::OPending, F::IPending}, {}},
      {'i', {F::OPending, F::ModeToggled}, G({98, 107}), 75, {F::IPending, F::NoJoin},
       {F::OPending, F::ModeToggled}},
      {'i', {F::ModeToggled}, G({121, 97}), 5, {F::NoJoin}, {F::ModeToggled}},
      {'i', {F::NoAspirate, F::OFormPending, F::SkipNextA}, G({98, 107}), 75, {},
       {F::NoAspirate, F::OFormPending, F::SkipNextA}},
      {'i', {F::ADropped}, G({98, 32}), 1, {F::ADropped, F::NoJoin}, {}},
      {'i', {F::ADropped}, G({98, 107}), 2, {}, {F::ADropped, F::NoJoin}},
      {'i', {F::OPending}, G({115, 109}), 3, {F::NoJoin}, {F::OPending}},
      // The rows that leave IAfterCluster for the keys a, e and y.
      {'i', {}, G({101, 172, 99}), 10, {F::IAfterCluster}, {F::NoJoin}},
      {'i', {}, G({101, 224, 107, 161, 89}), 17, {F::IAfterCluster}, {}},
      {'i', {}, G({69, 107, 89}), 19, {F::IAfterCluster}, {}},
      {'i', {F::NoJoin}, G({101, 172, 107, 228, 89}), 22, {F::IAfterCluster}, {}},
      {'i', {}, G({101, 224, 107, 161}), 24, {F::IAfterCluster}, {}},
      {'i', {}, G({107, 97}), 47, {F::IAfterCluster, F::NoJoin}, {}},
      {'i', {}, G({98, 107}), 75, {F::NoJoin}, {F::IAfterCluster}},
      // Only row 45 consumes AfterEnter.
      {'i', {F::AfterEnter}, G({98, 107}), 45, {F::NoJoin}, {F::AfterEnter}},
      {'i', {F::AfterEnter}, G({98, 86}), 40, {F::AfterEnter}, {}},
      {'i', {}, G({115, 100, 224}), 30, {F::NoJoin}, {}},
      {'i', {}, G({115, 100, 224}), 37, {F::NoJoin}, {}, BoxKind::Find},
      {'i', {}, G({115, 77, 224}), 31, {}, {F::NoJoin}},
      {'i', {}, G({98, 97, 32, 211}), 611, {F::NoJoin}, {}},
      {'i', {}, G({170, 213}), 61, {F::NoJoin}, {}},
      // E: a toggled mode is settled only past rule 14, also when E writes nothing.
      {'E', {F::ModeToggled}, G({32, 107}), 14, {F::ModeToggled, F::NoJoin}, {}},
      {'E', {F::ModeToggled, F::OPending}, G({98, 107}), 8, {F::ModeToggled, F::OPending}, {}},
      {'E', {F::ModeToggled}, G({98, 107}), 38, {F::NoJoin}, {F::ModeToggled}},
      {'E', {F::ModeToggled}, G({98, 107, 117}), 39, {F::NoJoin}, {F::ModeToggled}},
      {'E', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA, F::IAfterCluster, F::ADropped,
             F::AfterEnter},
       G({98, 107}), 38, {F::NoJoin, F::IAfterCluster, F::ADropped, F::AfterEnter},
       {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'E', {}, G({107, 101}), 1, {F::NoJoin}, {}},
      {'E', {}, G({32, 224, 161, 107}), 11, {}, {}},
      {'E', {}, G({32, 107, 161, 99}), 32, {}, {}},
  };
  for (const FlagCase& c : cases) {
    Harness h;
    MemoryBox& box = c.box == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(c.text);
    box.SetSelStart(static_cast<int>(c.text.size()));
    for (Flag f : c.on) h.eng.flags[f] = true;
    h.Type(c.key, c.box);
    EXPECT_EQ(DecidingRow(h.eng), c.row) << Describe(c);
    for (Flag f : c.set) EXPECT_TRUE(h.eng.flags[f]) << FlagName(f) << " after " << Describe(c);
    for (Flag f : c.clear) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << " after " << Describe(c);
  }
}

// The Zemvik key turns an e just typed into E: it deletes the e-sign, puts
// the caret back behind the cluster, refills the window and calls KeyShiftE.
TEST(PreBaseKeys, KeyShiftERunsWithoutAKeyOnARefilledWindow) {
  for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& box = kind == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(G({98, 107, 108}));
    box.SetSelStart(2);
    h.Type('e', kind);
    ASSERT_EQ(box.Text(), G({98, 101, 107, 108}));
    ASSERT_TRUE(ReplaceBeforeCaret(h.eng, 2, 1, {}));
    ASSERT_TRUE(MoveCaret(h.eng, 1));
    h.eng.Refill();
    KeyShiftE(h.eng);
    EXPECT_EQ(box.Text(), G({98, 69, 107, 108}));
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_TRUE(h.eng.flags.NoJoin);
  }
}

// The r-phala that i makes of a 114 behind 83 needs a repaint of the document
// box; no other row repaints, and a find box is left to the dispatcher.
TEST(PreBaseKeys, OnlyTheRPhalaWordRowOfIRepaintsAndOnlyTheDocumentBox) {
  Harness h;
  h.doc.SetText(G({32, 86, 83, 114}));
  h.Type('i');
  EXPECT_EQ(h.doc.Text(), G({32, 86, 105, 83, 227}));
  EXPECT_EQ(h.doc.RefreshCount(), 1);

  h.find[0].SetText(G({32, 86, 83, 114}));
  h.Type('i', BoxKind::Find);
  EXPECT_EQ(h.find[0].Text(), G({32, 86, 105, 83, 227}));
  EXPECT_EQ(h.find[0].RefreshCount(), 0);
  EXPECT_EQ(h.doc.RefreshCount(), 1);

  h.doc.SetText(G({98, 107}));
  h.Type("ieE");
  EXPECT_EQ(h.doc.RefreshCount(), 1);
}

TEST(PreBaseKeys, ShapeTests) {
  using namespace rules;
  struct Case {
    GlyphString text;
    bool pair, triple, phala, phalaFar;
  } cases[] = {
      {G({172, 99}), true, false, false, false},        // half form, consonant
      {G({107, 161}), true, false, false, false},       // consonant, tail
      {G({172, 161}), true, false, false, false},       // half form, tail
      {G({107, 99}), false, false, false, false},
      {G({161, 107}), false, false, false, false},
      {G({224, 107}), false, false, true, true},        // 224 is no half form
      {G({172, 99, 211}), true, true, true, true},      // 99 211 is a pair too
      {G({107, 161, 255}), false, true, true, true},    // 161 is a tail, no base
      {G({172, 99, 89}), false, false, true, true},     // 89 ends a phala, no triple
      {G({224, 107, 99}), false, false, false, true},
  };
  for (const Case& c : cases) {
    Harness h;
    h.doc.SetText(c.text);
    h.doc.SetSelStart(static_cast<int>(c.text.size()));
    h.eng.KeyDownCommands(BoxKind::Document, 0, 0);  // refills the window
    Ctx ctx(h.eng);
    std::string at;
    for (auto g : c.text) at += " " + std::to_string(g);
    EXPECT_EQ(vowels::IsConjunctPair(P2, P1)(ctx), c.pair) << at;
    EXPECT_EQ(vowels::IsConjunctTriple(P3, P2, P1)(ctx), c.triple) << at;
    EXPECT_EQ(vowels::EndsInPhala(ctx), c.phala) << at;
    EXPECT_EQ(vowels::EndsInPhalaOr224At3(ctx), c.phalaFar) << at;
  }
}

}  // namespace
}  // namespace engine::testing
