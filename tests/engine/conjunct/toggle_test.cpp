// What the toggle's two keys do besides the edit: F2 works in every input
// mode and writes no flag, "^" is typed in English mode and clears the mode
// flags, only the phala joins repaint, and "^" respells the word first.
#include <gtest/gtest.h>

#include "../core/harness.h"
#include "engine/core/keys.h"

namespace engine::testing {
namespace {

struct Toggle : ::testing::Test {
  Harness h;
  void Load(const GlyphString& text, BoxKind kind = BoxKind::Document) {
    h.eng.KeyDownCommands(kind, 0, 0);
    h.BoxOf(kind).SetText(text);
  }
  void F2(int shiftState = 0) { h.eng.KeyDownCommands(BoxKind::Document, kVkF2, shiftState); }
  using FiredRows = std::vector<std::pair<std::string, rules::RowId>>;
  FiredRows Fired() {
    FiredRows out;
    for (auto f : h.eng.FiredRows()) out.push_back({f.table, f.row});
    return out;
  }
};

TEST_F(Toggle, InEnglishModeF2StillTogglesWhileTheCaretKeyTypesItself) {
  h.bangla = false;
  Load(G({107, 107}));
  F2();
  EXPECT_EQ(h.doc.Text(), G({113}));
  F2(kShift | kCtrl | kAlt);
  EXPECT_EQ(h.doc.Text(), G({107, 107}));
  h.Type('^');
  EXPECT_EQ(h.doc.Text(), G({107, 107, 94}));
}

TEST_F(Toggle, F2WritesNoFlagAndTheCaretKeyClearsTheModeFlags) {
  Load(G({107, 107}));
  for (int f = 0; f < kFlagCount; ++f) h.eng.flags[static_cast<Flag>(f)] = true;
  const EngineFlags before = h.eng.flags;
  F2();
  EXPECT_EQ(h.doc.Text(), G({113}));
  EXPECT_EQ(h.eng.flags, before);

  h.Type('^');
  EXPECT_EQ(h.doc.Text(), G({107, 107}));
  for (Flag f : {Flag::NoAspirate, Flag::IAfterCluster, Flag::IPending, Flag::OFormPending,
                 Flag::SkipNextA})
    EXPECT_FALSE(h.eng.flags[f]) << FlagName(f);
  // The toggle itself touches no flag: what the dispatcher and the mode
  // reset leave alone stays set.
  for (Flag f : {Flag::OPending, Flag::MPending, Flag::ADropped, Flag::ModeToggled})
    EXPECT_TRUE(h.eng.flags[f]) << FlagName(f);
}

TEST_F(Toggle, OnlyThePhalaJoinsThatMoveASignRepaintAndOnlyTheDocumentBox) {
  struct Case {
    GlyphString text;
    GlyphString want;
    int repaints;
  };
  const Case cases[] = {
      {G({102, 105, 108}), G({105, 102, 231}), 1},  // l-phala join moving the sign
      {G({68, 159, 114}), G({101, 68, 227}), 1},    // r-phala
      {G({107, 105, 110}), G({105, 107, 254}), 1},  // n-phala
      {G({105, 102, 231}), G({102, 105, 108}), 0},  // the split that moves the sign
      {G({102, 108}), G({102, 231}), 0},            // the plain join
      {G({107, 105, 109}), G({105, 107, 77}), 0},   // m-phala
      {G({107, 105, 107}), G({105, 113}), 0},       // the first tables never repaint
      {G({110, 70, 117}), G({198, 70, 117}), 0},
      {G({100, 105, 71}), G({105, 194, 71}), 0},
  };
  for (const Case& k : cases) {
    Load(k.text);
    const int before = h.doc.RefreshCount();
    h.Type('^');
    EXPECT_EQ(h.doc.Text(), k.want);
    EXPECT_EQ(h.doc.RefreshCount() - before, k.repaints);
  }
  Load(G({107, 107}));
  F2();
  Load(G({102, 105, 108}));
  F2();
  EXPECT_EQ(h.doc.Text(), G({105, 102, 231}));

  // The same join in a find box repaints neither box.
  const int doc = h.doc.RefreshCount();
  h.eng.FindBoxFocused(0);
  Load(G({102, 105, 108}), BoxKind::Find);
  const int find = h.find[0].RefreshCount();
  h.Type('^', BoxKind::Find);
  EXPECT_EQ(h.find[0].Text(), G({105, 102, 231}));
  EXPECT_EQ(h.doc.RefreshCount(), doc);
  EXPECT_EQ(h.find[0].RefreshCount(), find);
}

TEST_F(Toggle, TheCaretKeyTogglesWhatTheWordEndListsWroteAndF2TheWordAsItStands) {
  // The word-end lists spell 104 97 185 161 with 107 116; the toggle joins them again.
  Load(G({32, 104, 97, 185, 161}));
  h.Type('^');
  EXPECT_EQ(h.doc.Text(), G({32, 104, 97, 185, 161}));
  EXPECT_EQ(Fired(), (FiredRows{{"FixWordEnd", 8}, {"PunctKey", 9}, {"k_Conj", 30}}));
  F2();
  EXPECT_EQ(h.doc.Text(), G({32, 104, 97, 107, 116}));
  EXPECT_EQ(Fired(), (FiredRows{{"KeyDownF2.Any", 2}, {"k_Conj", 29}}));
}

}  // namespace
}  // namespace engine::testing
