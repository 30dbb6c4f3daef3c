// The keys h, r, R, y, Y and w and the routines HAspirateRules and GJoinRules: which row
// decides, the flags each leaves for the next key, the repaints of the
// document box, and the routines called on their own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../key_tests.h"
#include "engine/consonants/aspirate.h"
#include "engine/core/handlers.h"

namespace engine::testing {
namespace {

using F = Flag;

// Puts the text before the caret and fills the window as the dispatcher does.
void Load(Harness& h, BoxKind box, const GlyphString& text) {
  MemoryBox& b = BoxIn(h, box);
  b.SetText(text);
  b.SetSelStart(static_cast<int>(text.size()));
  // A key-down with no key activates the box and refills the window.
  h.eng.KeyDownCommands(box, 0, 0);
}

struct FlagCase {
  char key;
  BoxKind box;
  std::vector<Flag> on;  // set before the key
  GlyphString text;      // before the caret
  const char* table;
  rules::RowId row;              // the row of that table that decides
  std::vector<Flag> set, clear;  // after the key
};

TEST(PhalaKeys, RowsAndTheFlagsTheyLeave) {
  const BoxKind D = BoxKind::Document, Fd = BoxKind::Find;
  const std::vector<Flag> kMode = {F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA};
  const FlagCase cases[] = {
      // h: the document box keeps the mode flags where a row of its own
      // decides; the find boxes clear them for every h.
      {'h', D, kMode, G({113}), "KeyH", 9, kMode, {}},
      {'h', Fd, kMode, G({113}), "KeyH", 9, {}, kMode},
      {'h', D, {F::NoAspirate, F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA}, G({107}),
       "KeyH", 1, {F::OFormPending}, {F::NoAspirate, F::IAfterCluster, F::IPending, F::SkipNextA}},
      {'h', D, kMode, G({107}), "HAspirateRules", 17, {}, kMode},
      {'h', D, {F::NoAspirate}, G({32, 99}), "KeyH", 1, {}, {F::NoAspirate, F::HPending}},
      // HPending: set by the first h after 99 or 130, taken by the second.
      {'h', D, {}, G({99}), "KeyH", 24, {F::HPending}, {}},
      {'h', Fd, {}, G({130}), "KeyH", 24, {F::HPending}, {}},
      {'h', D, {F::HPending}, G({99}), "KeyH", 6, {}, {F::HPending}},
      {'h', Fd, {F::HPending}, G({130}), "KeyH", 7, {}, {F::HPending}},
      {'h', D, {F::HPending}, G({107}), "KeyH", 25, {}, {F::HPending}},
      {'h', D, {F::HPending}, G({199, 187}), "KeyH", 22, {F::HPending}, {}},
      {'h', D, {F::MPending}, G({220}), "HAspirateRules", 11, {}, {F::MPending}},
      {'h', D, {F::MPending}, G({107}), "HAspirateRules", 17, {F::MPending}, {}},
      {'h', Fd, {}, G({98, 110, 116}), "HAspirateRules", 6, {}, {}},
      {'h', D, {}, G({98, 110, 116}), "HAspirateRules", 17, {}, {}},
      // r clears the mode flags in either box; R leaves SkipNextA to the
      // next a in the document box only.
      {'r', D, kMode, G({32, 107}), "KeyR", 46, {}, kMode},
      {'r', Fd, kMode, G({32, 107}), "KeyR", 46, {}, kMode},
      {'r', D, {F::NoAspirate}, G({32}), "KeyR", 36, {}, {F::NoAspirate, F::NoJoin}},
      {'R', D, {F::SkipNextA, F::IAfterCluster, F::IPending, F::OFormPending, F::NoAspirate}, G({107}),
       "KeyShiftR", 1, {F::SkipNextA}, {F::IAfterCluster, F::IPending, F::OFormPending, F::NoAspirate}},
      {'R', Fd, {F::SkipNextA, F::IAfterCluster, F::IPending, F::OFormPending, F::NoAspirate}, G({107}),
       "KeyShiftR", 1, {}, {F::SkipNextA, F::IAfterCluster, F::IPending, F::OFormPending, F::NoAspirate}},
      // The rows the two kinds of box do not share.
      {'r', D, {}, G({185, 161}), "KeyR", 21, {}, {}},
      {'r', Fd, {}, G({185, 161}), "KeyR", rules::After(31, 1), {}, {}},
      {'r', D, {}, G({105, 172, 107, 227}), "KeyR", 22, {}, {}},
      {'r', Fd, {}, G({105, 172, 107, 227}), "KeyR", 36, {}, {}},
      {'r', D, {}, G({111, 172, 99}), "KeyR", 35, {}, {}},
      {'r', Fd, {}, G({111, 172, 99}), "KeyR", 34, {}, {}},  // no row: typed
      // y leaves IAfterCluster for its row 4, which takes it; Y clears it.
      {'y', D, {F::IAfterCluster}, G({107, 121}), "KeyY", 4, {}, {F::IAfterCluster}},
      {'y', Fd, {F::IAfterCluster}, G({107, 121}), "KeyY", 4, {}, {F::IAfterCluster}},
      {'y', D, {F::IAfterCluster, F::NoAspirate, F::IPending, F::OFormPending, F::SkipNextA}, G({107}),
       "KeyY", rules::After(50, 1), {F::IAfterCluster},
       {F::NoAspirate, F::IPending, F::OFormPending, F::SkipNextA}},
      {'y', Fd, {F::IAfterCluster}, G({134}), "KeyY", 49, {F::IAfterCluster}, {}},
      {'Y', D, {F::IAfterCluster, F::SkipNextA}, G({107}), "KeyShiftY", 1, {},
       {F::IAfterCluster, F::SkipNextA}},
      {'y', D, {}, G({98, 107, 227, 161}), "KeyY", 41, {}, {}},
      {'y', Fd, {}, G({98, 107, 227, 161}), "KeyY", rules::After(37, 1), {}, {}},
      // w keeps IAfterCluster in the document box and clears it in a find box.
      {'w', D, {F::IAfterCluster, F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}, G({107}),
       "KeyW", 28, {F::IAfterCluster}, {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'w', Fd, {F::IAfterCluster, F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}, G({107}),
       "KeyW", 28, {}, {F::IAfterCluster, F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'w', D, {F::IAfterCluster}, G({97}), "KeyW", -1, {F::IAfterCluster}, {}},
      {'w', Fd, {}, G({97}), "KeyW", rules::After(25, 1), {}, {}},
      {'w', D, {}, G({111, 172, 107}), "KeyW", 18, {}, {}},
      {'w', Fd, {}, G({111, 172, 107}), "KeyW", 19, {}, {}},
      {'w', D, {}, G({111, 98, 107}), "KeyW", 28, {}, {}},
      {'w', Fd, {}, G({111, 98, 107}), "KeyW", 19, {}, {}},
  };
  for (const FlagCase& c : cases) {
    Harness h;
    MemoryBox& box = BoxIn(h, c.box);
    box.SetText(c.text);
    box.SetSelStart(static_cast<int>(c.text.size()));
    for (Flag f : c.on) h.eng.flags[f] = true;
    h.Type(c.key, c.box);
    const std::string at = std::string("key ") + c.key + (c.box == Fd ? " find" : " doc") + " on" +
                           Codes(c.text);
    EXPECT_EQ(RowOf(h.eng, c.table), c.row) << c.table << ", " << at;
    for (Flag f : c.set) EXPECT_TRUE(h.eng.flags[f]) << FlagName(f) << " after " << at;
    for (Flag f : c.clear) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << " after " << at;
  }
}

// Some rows repaint the document box after their edit; a key in a find box
// never repaints the document box, and the find box only as the dispatcher does.
TEST(PhalaKeys, RowsThatRepaintTheDocumentBox) {
  const RepaintCase cases[] = {
      {'h', G({199, 187}), "KeyH", 22, true},
      {'h', G({243, 187}), "KeyH", 22, true},
      {'h', G({185}), "KeyH", 11, false},
      {'h', G({107}), "HAspirateRules", 17, false},
      {'r', G({98, 107, 227}), "KeyR", 23, true},
      {'r', G({98, 103, 228}), "KeyR", 23, true},
      {'r', G({32, 162, 228}), "KeyR", 23, false},
      {'r', G({171}), "KeyR", 24, true},
      {'r', G({98, 186, 161}), "KeyR", 26, false},
      {'r', G({98, 189}), "KeyR", 27, true},
      {'r', G({98, 197}), "KeyR", 32, false},
      {'r', G({98, 107}), "KeyR", 46, false},
      {'r', G({98, 199, 187}), "KeyR", 48, true},
      {'r', G({98, 243, 187}), "KeyR", 49, true},
      {'r', G({32, 103}), "KeyR", 50, true},
      {'r', G({32, 99}), "KeyR", 51, true},
      {'R', G({32, 99}), "KeyShiftR", 1, false},
      {'w', G({108}), "KeyW", 15, true},
      {'w', G({111, 172, 107}), "KeyW", 18, true},
      {'w', G({187}), "KeyW", 20, true},
      {'w', G({107}), "KeyW", 28, true},
      {'w', G({84}), "KeyW", 28, true},
      {'w', G({177}), "KeyW", 6, false},
      {'w', G({68}), "KeyW", 22, false},
      {'w', G({72}), "KeyW", 27, false},
      {'w', G({98}), "KeyW", 29, false},
      {'y', G({113}), "KeyY", 6, false},
      {'y', G({86, 99, 97, 101, 100, 109}), "KeyY", 46, false},
  };
  for (const RepaintCase& c : cases) CheckRepaints(c);
}

// GJoinRules as the key g calls it: the n before the caret joins with the g, the
// window is not read again, and the key is not its business.
TEST(AspirateRoutines, GJoinRulesJoinsAnNOrInsertsG) {
  struct Case {
    GlyphString text, after;
  } cases[] = {
      {G({110}), G({132})},
      {G({98, 110}), G({98, 132})},
      {G({107}), G({107, 103})},
      {G({}), G({103})},
  };
  for (const Case& c : cases) {
    for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
      Harness h;
      Load(h, box, c.text);
      const CharWindow before = h.eng.win;
      for (Flag f : {F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA, F::NoAspirate,
                     F::HPending, F::MPending, F::NoJoin, F::OPending})
        h.eng.flags[f] = true;
      GJoinRules(h.eng);
      EXPECT_EQ(BoxIn(h, box).Text(), c.after) << Codes(c.text);
      EXPECT_EQ(BoxIn(h, box).SelStart(), static_cast<int>(c.after.size()));
      EXPECT_EQ(h.eng.win.Prev, before.Prev) << "the window is not refilled";
      for (Flag f : {F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA})
        EXPECT_FALSE(h.eng.flags[f]) << FlagName(f);
      for (Flag f : {F::NoAspirate, F::HPending, F::MPending, F::NoJoin, F::OPending})
        EXPECT_TRUE(h.eng.flags[f]) << FlagName(f);
    }
  }
}

// HAspirateRules on its own: what it writes, the window it leaves (rule 17 reads it
// again after the aspirate), and the join of 110 116 that differs by box.
TEST(AspirateRoutines, HAspirateRulesWritesAndRefills) {
  struct Case {
    BoxKind box;
    GlyphString text, after;
    int row;
    GlyphCode prev1After;  // Prev1 of the window HAspirateRules leaves
  } cases[] = {
      {BoxKind::Document, G({32, 116}), G({32, 84}), 17, 84},
      {BoxKind::Document, G({32, 106, 116}), G({32, 90, 84}), 17, 84},
      {BoxKind::Document, G({99, 108, 105, 108, 115}), G({99, 105, 76, 83}), 17, 83},
      {BoxKind::Find, G({32, 98}), G({32, 66}), 17, 66},
      {BoxKind::Document, G({172, 116}), G({172, 84}), 13, 116},
      {BoxKind::Document, G({104}), G({122}), 18, 104},
      {BoxKind::Document, G({109, 110, 116}), G({109, 199, 249}), 6, 116},
      {BoxKind::Find, G({109, 110, 116}), G({109, 199, 249}), 6, 116},
      {BoxKind::Document, G({98, 110, 116}), G({98, 110, 84}), 17, 84},
      {BoxKind::Find, G({98, 110, 116}), G({98, 199, 249}), 6, 116},
      {BoxKind::Document, G({}), G({72}), 1, 32},
      {BoxKind::Document, G({114}), G({114, 72}), 19, 114},
  };
  for (const Case& c : cases) {
    Harness h;
    Load(h, c.box, c.text);
    std::int16_t key = 0;
    HAspirateRules(h.eng, key);
    const std::string at = (c.box == BoxKind::Find ? "find" : "doc") + Codes(c.text);
    EXPECT_EQ(BoxIn(h, c.box).Text(), c.after) << at;
    EXPECT_EQ(BoxIn(h, c.box).SelStart(), static_cast<int>(c.after.size())) << at;
    EXPECT_EQ(RowOf(h.eng, "HAspirateRules"), c.row) << at;
    EXPECT_EQ(h.eng.win.Prev[1], c.prev1After) << at;
    EXPECT_EQ(key, 0) << at;
  }
}

// Rule 2 writes nothing and swallows the key even when it came typed.
TEST(AspirateRoutines, HAspirateRulesSwallowsInItsWordRows) {
  Harness h;
  Load(h, BoxKind::Document, G({32, 105, 98, 72, 213}));
  std::int16_t key = 104;
  HAspirateRules(h.eng, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(h.doc.Text(), G({32, 105, 98, 72, 213}));
}

// The h row of 192: the window is read again after the 193 is written and
// stays so; the j before a u-sign becomes 90 with the caret behind the 193.
TEST(PhalaKeys, HRowOf192RefillsTheWindow) {
  for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& b = BoxIn(h, box);
    b.SetText(G({32, 106, 117, 192, 107}));
    b.SetSelStart(4);
    h.Type('h', box);
    EXPECT_EQ(b.Text(), G({32, 90, 117, 193, 107}));
    EXPECT_EQ(b.SelStart(), 4);
    EXPECT_EQ(h.eng.win.Prev[1], 193);
    EXPECT_EQ(h.eng.win.Prev[3], 106) << "read before the 90 was written";
  }
}

// Row 19 edits and goes on; the later rows read the window the key found,
// so the r-phala goes behind the 103 (or, with NoJoin, a plain 114).
TEST(PhalaKeys, RRow19GoesOnOnTheOldWindow) {
  for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
    for (bool noJoin : {false, true}) {
      Harness h;
      MemoryBox& b = BoxIn(h, box);
      b.SetText(G({99, 185, 103, 98}));
      b.SetSelStart(3);
      h.eng.flags.NoJoin = noJoin;
      h.Type('r', box);
      std::vector<rules::RowId> rows;
      for (const auto& f : h.eng.FiredRows())
        if (std::strcmp(f.table, "KeyR") == 0) rows.push_back(f.row);
      EXPECT_EQ(rows, (std::vector<rules::RowId>{19, 34, noJoin ? 36 : 50}));
      EXPECT_EQ(b.Text(), noJoin ? G({99, 180, 103, 114, 98}) : G({99, 180, 103, 227, 98}));
      EXPECT_EQ(b.SelStart(), 4);
      EXPECT_EQ(h.doc.RefreshCount(), box == BoxKind::Document && !noJoin ? 1 : 0);
    }
  }
}

TEST(AspirateRoutines, StatusHAndHasHForm) {
  EXPECT_TRUE(StatusH(""));
  EXPECT_TRUE(StatusH("a"));
  EXPECT_TRUE(StatusH("U"));
  EXPECT_TRUE(StatusH("X"));
  EXPECT_TRUE(StatusH(" "));
  EXPECT_TRUE(StatusH("\""));
  EXPECT_TRUE(StatusH("90"));  // a substring of the digits
  EXPECT_FALSE(StatusH("09"));
  EXPECT_FALSE(StatusH("x"));
  EXPECT_FALSE(StatusH("h"));
  EXPECT_FALSE(StatusH("~"));
  EXPECT_FALSE(StatusH("`"));
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    EXPECT_EQ(StatusH(std::string_view(&ch, 1)), StatusHChars(c)) << c;
  }
  EXPECT_EQ(HasHForm, Glyphs(70, 82, 104));
}

}  // namespace
}  // namespace engine::testing
