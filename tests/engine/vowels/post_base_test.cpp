// The post-base and split vowel keys a, A, o, u, O, U and I: which rule
// decides, the flags they leave for the next key, where they repaint, and
// the handlers other keys run without a key of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/harness.h"
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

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
  s += " with";
  for (Flag f : c.on) s += std::string(" ") + FlagName(f);
  return s;
}

int DecidingRow(const Engine& eng) {
  // A step between rules (id 0) may fire before the row that decides.
  const auto& fired = eng.FiredRows();
  return fired.empty() ? -1 : fired.back().row;
}

void Check(const FlagCase& c) {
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

// The flags every key of these sets or clears at entry, whatever row follows.
const std::vector<Flag> kModeFlags = {F::NoAspirate, F::OFormPending, F::IPending};

TEST(PostBaseKeys, AAndShiftARowsAndFlags) {
  const FlagCase cases[] = {
      // a: NoJoin set and the mode flags cleared, also when nothing is written.
      {'a', kModeFlags, G({98, 101}), 1, {F::NoJoin}, kModeFlags},
      {'a', kModeFlags, G({98, 107}), 81, {F::NoJoin, F::SkipNextA}, kModeFlags},
      // SkipNextA: set by the plain a-sign rows, spent by the next a, and
      // kept past a pre-base sign, a word start and the h 72.
      {'a', {}, G({166, 107, 89}), 73, {F::SkipNextA}, {}},
      {'a', {}, G({98, 107, 89}), 76, {F::SkipNextA}, {}},
      {'a', {}, G({98, 170, 107}), 79, {F::SkipNextA}, {}},
      {'a', {}, G({86, 98, 89}), 75, {}, {F::SkipNextA}},
      {'a', {}, G({98, 224, 107}), 46, {}, {F::SkipNextA}},
      {'a', {F::SkipNextA}, G({98, 107, 97}), 4, {}, {F::SkipNextA}},
      {'a', {F::SkipNextA}, G({98, 101}), 1, {F::SkipNextA}, {}},
      {'a', {F::SkipNextA}, G({98, 32}), 2, {F::SkipNextA}, {}},
      {'a', {F::SkipNextA}, G({98, 72}), 3, {F::SkipNextA}, {}},
      // IAfterCluster is spent only by rows 6 and 8.
      {'a', {F::IAfterCluster}, G({98, 134}), 6, {}, {F::IAfterCluster}},
      {'a', {F::IAfterCluster}, G({98, 121}), 8, {}, {F::IAfterCluster}},
      {'a', {F::IAfterCluster}, G({98, 107}), 81, {F::IAfterCluster}, {}},
      // A split leaves the o pending; a never clears it, nor ADropped.
      {'a', {F::OPending}, G({98, 107}), 66, {F::OPending, F::NoJoin}, {}},
      {'a', {F::OPending}, G({32, 107}), 65, {F::OPending}, {}},
      {'a', {F::OPending, F::ADropped}, G({107, 97, 89}), 77, {F::OPending, F::ADropped}, {}},
      {'a', {F::OPending}, G({107, 96}), 82, {F::OPending}, {F::SkipNextA}},
      {'a', {F::ModeToggled, F::AfterEnter}, G({98, 107}), 81, {F::ModeToggled, F::AfterEnter}, {}},
      // Row 41 and its head row, which keeps a lone tail in its word.
      {'a', {F::OPending}, G({107, 32, 211}), 401, {F::OPending}, {}},
      {'a', {F::OPending}, G({211}), 401, {F::OPending}, {}},
      {'a', {F::OPending}, G({32, 107, 211}), 41, {}, {}},
      {'a', {F::OPending}, G({98, 172, 107}), 43, {}, {}},
      // The stale 135 the dispatcher leaves in the window.
      {'a', {}, G({32, 116, 105, 82, 135}), 53, {}, {}},
      {'a', {}, G({98, 135}), 81, {F::SkipNextA}, {}},
      // The same rows in a find box.
      {'a', {}, G({98, 107}), 81, {F::SkipNextA, F::NoJoin}, {}, BoxKind::Find},
      {'a', {F::OPending}, G({107, 32, 211}), 401, {F::OPending}, {}, BoxKind::Find},
      // A: AfterEnter lasts past a line start and is spent by row 2.
      {'A', kModeFlags, G({107, 101}), 3, {F::NoJoin}, kModeFlags},
      {'A', {F::AfterEnter}, G({107, 13, 10}), 1, {F::AfterEnter, F::NoJoin}, {}},
      {'A', {F::AfterEnter}, G({}), 1, {F::AfterEnter}, {}},
      {'A', {F::AfterEnter}, G({107, 101}), 2, {F::NoJoin}, {F::AfterEnter}},
      {'A', {F::AfterEnter}, G({86}), 2, {}, {F::AfterEnter}},
      {'A', {F::SkipNextA, F::OPending, F::IAfterCluster, F::ADropped, F::ModeToggled}, G({107}), 4,
       {F::SkipNextA, F::OPending, F::IAfterCluster, F::ADropped, F::ModeToggled}, {}},
      {'A', {F::AfterEnter}, G({107, 101}), 2, {}, {F::AfterEnter}, BoxKind::Find},
  };
  for (const FlagCase& c : cases) Check(c);
}

// a and A write no repaint, in either kind of box.
TEST(PostBaseKeys, AAndShiftANeverRepaint) {
  Harness h;
  h.doc.SetText(G({32, 98, 89, 75, 89}));
  h.eng.flags.OPending = true;
  h.Type("aAaa");
  h.doc.SetText(G({98, 224, 172, 99, 211}));
  h.eng.flags.OPending = true;
  h.Type("aA");
  EXPECT_EQ(h.doc.RefreshCount(), 0);
}

}  // namespace
}  // namespace engine::testing
