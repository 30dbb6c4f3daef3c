// The Zemvik key's flags: what the typing cases cannot see, since the key's
// end clears OPending, NoJoin and ADropped unless ADropped is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/rules.h"
#include "engine/zemvik/zemvik.h"
#include "../core/harness.h"

namespace engine::testing {
namespace {

using F = Flag;

// The rows that fired during the key, as "table row".
std::vector<std::string> FiredRows(const Engine& eng) {
  std::vector<std::string> fired;
  for (const auto& f : eng.FiredRows()) fired.push_back(std::string(f.table) + " " + f.row.Text());
  return fired;
}

struct Case {
  BoxKind box;
  GlyphString before;
  std::vector<Flag> set;    // flags set before the key
  std::vector<Flag> on;     // flags that must be set after it
  std::vector<Flag> off;    // flags that must be clear after it
};

TEST(ZemvikKey, FlagsAfterTheKey) {
  const Case cases[] = {
      // The dropped a-sign: ADropped and NoJoin reach the next key.
      {BoxKind::Document, G({32, 107, 97}), {}, {F::ADropped, F::NoJoin}, {}},
      {BoxKind::Find, G({32, 107, 97}), {}, {F::ADropped, F::NoJoin}, {}},
      // A later key that matches nothing keeps ADropped (and what it kept).
      {BoxKind::Document, G({32, 65}), {F::ADropped, F::NoJoin, F::OPending},
       {F::ADropped, F::NoJoin, F::OPending}, {}},
      {BoxKind::Find, G({32, 65}), {F::ADropped}, {F::ADropped}, {}},
      // 86 -> 65 clears it; the key's end then clears the rest.
      {BoxKind::Document, G({32, 86}), {F::ADropped, F::NoJoin}, {}, {F::ADropped, F::NoJoin}},
      // The O-form mark consumes OFormPending; a glyph that is no part of the
      // O-form leaves it set.
      {BoxKind::Document, G({32, 159, 107, 97}), {F::OFormPending}, {}, {F::OFormPending}},
      {BoxKind::Find, G({32, 139}), {F::OFormPending}, {}, {F::OFormPending}},
      {BoxKind::Document, G({32, 72}), {F::OFormPending}, {F::OFormPending}, {}},
      {BoxKind::Find, G({32, 72}), {F::OFormPending}, {F::OFormPending}, {}},
      // The upkeep: NoAspirate and SkipNextA end; IPending only while an i
      // stands before the caret.
      {BoxKind::Document, G({32, 65}), {F::NoAspirate, F::SkipNextA, F::IPending}, {},
       {F::NoAspirate, F::SkipNextA, F::IPending}},
      {BoxKind::Find, G({32, 65}), {F::NoAspirate, F::SkipNextA, F::IPending}, {},
       {F::NoAspirate, F::SkipNextA, F::IPending}},
      // 134 with IPending: the i-form first, IPending kept for the next key.
      {BoxKind::Document, G({32, 107, 134}), {F::IPending}, {F::IPending}, {}},
      // The reordering ends IPending, also with nothing to reorder.
      {BoxKind::Document, G({32, 107, 137}), {F::IPending}, {}, {F::IPending}},
      {BoxKind::Document, G({32, 97, 137}), {F::IPending}, {}, {F::IPending}},
      {BoxKind::Find, G({32, 107, 137}), {F::IPending}, {}, {F::IPending}},
      // 121 after the a-sign clears IAfterCluster; so does the find boxes' 121.
      {BoxKind::Document, G({107, 97, 121}), {F::IAfterCluster, F::NoJoin}, {}, {F::IAfterCluster}},
      {BoxKind::Find, G({107, 121}), {F::IAfterCluster, F::NoJoin}, {}, {F::IAfterCluster}},
      // The O key typed again from the pending o leaves OFormPending.
      {BoxKind::Document, G({32, 98, 107}), {F::OPending}, {F::OFormPending}, {}},
      {BoxKind::Find, G({32, 98, 107}), {F::OPending}, {F::OFormPending}, {}},
  };
  for (const Case& k : cases) {
    Harness h;
    h.eng.FindBoxFocused(0);
    MemoryBox& box = k.box == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(k.before);
    box.SetSelStart(static_cast<int>(k.before.size()));
    for (Flag f : k.set) h.eng.flags[f] = true;
    h.Type('`', k.box);
    std::string at;
    for (auto g : k.before) at += std::to_string(g) + " ";
    at += k.box == BoxKind::Document ? "(doc)" : "(find)";
    for (Flag f : k.on) EXPECT_TRUE(h.eng.flags[f]) << FlagName(f) << " after " << at;
    for (Flag f : k.off) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << " after " << at;
  }
}

// NoJoin is read as it stands when a row is tested: an upgrade of the cluster
// stage sets it, and the alternate-form stage then re-types the sign as E.
TEST(ZemvikKey, AFlagSetByAnEarlierRowChangesWhichLaterRowsMatch) {
  Harness h;
  h.doc.SetText(G({98, 101, 224, 107}));
  h.doc.SetSelStart(4);
  h.Type('`');
  const std::vector<std::string> fired = FiredRows(h.eng);
  EXPECT_NE(std::find(fired.begin(), fired.end(), "ZemvikClusterRules 33"), fired.end());
  EXPECT_NE(std::find(fired.begin(), fired.end(), "ZemvikAltRules 41"), fired.end());
  EXPECT_EQ(h.doc.SelStart(), static_cast<int>(h.doc.Text().size()));
}

// After an upgrade that goes on, the split row for a pending o holds but
// writes nothing: the document box's cluster stage ends there and its
// alternate-form stage still runs, the find list goes on after its cluster
// rows; in both the O row then holds and does not type the o again.
TEST(ZemvikKey, ASignedClusterTakesNoSplitAndNoHandOver) {
  struct Case {
    BoxKind box;
    std::vector<std::string> fired;  // the rows that decided, in order
  };
  const Case cases[] = {
      {BoxKind::Document,
       {"ZemvikFirstRules 11", "ZemvikClusterRules 1", "ZemvikClusterRules 17", "ZemvikAltRules 39"}},
      {BoxKind::Find, {"ZemvikFindRules 5", "ZemvikFindRules 20", "ZemvikFindRules 111"}},
  };
  for (const Case& k : cases) {
    Harness h;
    h.eng.FindBoxFocused(0);
    MemoryBox& box = k.box == BoxKind::Document ? h.doc : h.find[0];
    const GlyphString text = G({32, 101, 224, 172, 99, 211});
    box.SetText(text);
    box.SetSelStart(static_cast<int>(text.size()));
    h.eng.flags.OPending = true;
    h.Type('`', k.box);
    EXPECT_EQ(box.Text(), G({32, 69, 224, 172, 99, 211}));
    std::vector<std::string> fired;
    for (const std::string& row : FiredRows(h.eng))
      if (row.rfind("ZemvikFindEntry", 0) != 0 && row != "ZemvikFirstRules 2a")
        fired.push_back(row);
    EXPECT_EQ(fired, k.fired) << (k.box == BoxKind::Document ? "doc" : "find");
  }
}

// The rows that type a sign again as E or I (NoJoin set) skip a cluster the
// key has signed: with the mark the text stays, without it the row re-types.
TEST(ZemvikKey, TheReTypingRowsSkipASignedCluster) {
  struct Case {
    GlyphString text;
    int row;  // the re-typing row without the mark
  };
  const Case cases[] = {
      {G({32, 101, 107, 89}), 40}, {G({32, 101, 172, 99}), 41}, {G({32, 101, 107}), 42},
      {G({32, 105, 107, 89}), 45}, {G({32, 105, 172, 99}), 46}, {G({32, 105, 107}), 47},
  };
  for (const Case& k : cases)
    for (bool marked : {false, true}) {
      Harness h;
      h.doc.SetText(k.text);
      h.doc.SetSelStart(static_cast<int>(k.text.size()));
      h.eng.KeyDownCommands(BoxKind::Document, 0, 0);  // refills the window
      h.eng.flags.NoJoin = true;
      rules::Ctx key(h.eng);
      if (marked) rules::Do(zemvik::MarkSigned(), key);
      ZemvikAltRules(key);
      const std::vector<std::string> fired = FiredRows(h.eng);
      const bool retyped =
          std::find(fired.begin(), fired.end(), "ZemvikAltRules " + std::to_string(k.row)) != fired.end();
      EXPECT_EQ(retyped, !marked) << k.row << (marked ? " marked" : "");
      EXPECT_EQ(h.doc.Text() == k.text, marked) << k.row << (marked ? " marked" : "");
    }
}

}  // namespace
}  // namespace engine::testing
