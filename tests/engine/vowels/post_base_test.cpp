// The post-base and split vowel keys a, A, o, u, O, U and I: which rule
// decides, the flags they leave for the next key, where they repaint, and
// the handlers other keys run without a key of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../key_tests.h"
#include "engine/core/box_edits.h"
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine::testing {
namespace {

using F = Flag;
using rules::After;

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
      {'a', {F::OPending}, G({107, 32, 211}), After(40, 1), {F::OPending}, {}},
      {'a', {F::OPending}, G({211}), After(40, 1), {F::OPending}, {}},
      {'a', {F::OPending}, G({32, 107, 211}), 41, {}, {}},
      {'a', {F::OPending}, G({98, 172, 107}), 43, {}, {}},
      // The stale 135 the dispatcher leaves in the window.
      {'a', {}, G({32, 116, 105, 82, 135}), 53, {}, {}},
      {'a', {}, G({98, 135}), 81, {F::SkipNextA}, {}},
      // The same rows in a find box.
      {'a', {}, G({98, 107}), 81, {F::SkipNextA, F::NoJoin}, {}, BoxKind::Find},
      {'a', {F::OPending}, G({107, 32, 211}), After(40, 1), {F::OPending}, {}, BoxKind::Find},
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

// a, A and O write no repaint.
TEST(PostBaseKeys, AShiftAAndShiftONeverRepaint) {
  Harness h;
  h.doc.SetText(G({32, 98, 89, 75, 89}));
  h.eng.flags.OPending = true;
  h.Type("aAaa");
  h.doc.SetText(G({98, 224, 172, 99, 211}));
  h.eng.flags.OPending = true;
  h.Type("aAO");
  h.doc.SetText(G({32, 107, 212, 107, 89}));
  h.Type("OaO");
  EXPECT_EQ(h.doc.RefreshCount(), 0);
}

TEST(PostBaseKeys, ORowsAndFlags) {
  const FlagCase cases[] = {
      // The entry clears the mode flags and a pending a; NoJoin is left.
      {'o', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}, G({98, 101}), 36, {},
       {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA, F::NoJoin, F::OPending}},
      {'o', {F::NoJoin}, G({98, 101}), 36, {F::NoJoin}, {}},
      {'o', {F::ModeToggled, F::OPending}, G({98, 107}), 35, {F::OPending, F::NoJoin}, {F::ModeToggled}},
      // OPending and NoJoin after the rows that confirm or write 119.
      {'o', {F::OPending}, G({98, 107}), 1, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({}), 2, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({107}), 3, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({32, 225}), 4, {F::NoJoin}, {F::OPending}},
      {'o', {}, G({107, 224}), 6, {F::OPending}, {F::NoJoin}},
      {'o', {}, G({101, 166, 107, 211}), 9, {}, {F::OPending, F::NoJoin}},
      {'o', {F::NoJoin}, G({32, 166, 107}), 15, {F::NoJoin}, {F::OPending}},
      {'o', {}, G({32, 87}), 26, {F::OPending}, {F::NoJoin}},
      {'o', {}, G({32, 132}), 27, {F::OPending}, {F::NoJoin}},
      {'o', {}, G({107, 97}), 28, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({98, 166, 107, 89}), 30, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({32, 98, 89}), 32, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({98, 170, 107}), 34, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({32, 135}), 35, {F::OPending, F::NoJoin}, {}},
      // ADropped survives rows 1 to 4 and is spent by row 5.
      {'o', {F::ADropped, F::OPending}, G({98, 107}), 1, {F::ADropped}, {}},
      {'o', {F::ADropped}, G({107, 13, 10}), 2, {F::ADropped}, {}},
      {'o', {F::ADropped}, G({107}), 3, {F::ADropped}, {}},
      {'o', {F::ADropped}, G({32, 226}), 4, {F::ADropped}, {}},
      {'o', {F::ADropped}, G({32, 107}), 5, {}, {F::ADropped, F::OPending, F::NoJoin}},
      // The word rewrites set NoJoin in the document box only; row 18 sets
      // nothing in a find box.
      {'o', {}, G({32, 86, 110, 99}), 17, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({32, 86, 110, 99}), 17, {F::OPending}, {F::NoJoin}, BoxKind::Find},
      {'o', {}, G({32, 106, 97, 98}), 18, {F::OPending, F::NoJoin}, {}},
      {'o', {}, G({32, 106, 97, 98}), 18, {}, {F::OPending, F::NoJoin}, BoxKind::Find},
      {'o', {}, G({32, 106, 116}), 19, {F::OPending}, {F::NoJoin}, BoxKind::Find},
      {'o', {}, G({98, 86, 109, 114}), 25, {F::OPending}, {F::NoJoin}, BoxKind::Find},
      // A find box keeps IPending, and tests only the line feed in row 2.
      {'o', {F::IPending}, G({98, 107}), 35, {F::IPending}, {}, BoxKind::Find},
      {'o', {F::IPending}, G({98, 107}), 35, {}, {F::IPending}},
      {'o', {F::ADropped}, G({}), 5, {}, {F::ADropped, F::OPending, F::NoJoin}, BoxKind::Find},
      {'o', {}, G({}), 28, {F::OPending, F::NoJoin}, {}, BoxKind::Find},
  };
  for (const FlagCase& c : cases) Check(c);
}

// Only the word 86 109 114 repaints, and only in the document box.
TEST(PostBaseKeys, OnlyTheRPhalaWordOfORepaintsTheDocumentBox) {
  Harness h;
  h.doc.SetText(G({98, 86, 109, 114}));
  h.Type('o');
  EXPECT_EQ(h.doc.Text(), G({98, 86, 109, 227}));
  EXPECT_EQ(h.doc.RefreshCount(), 1);
  h.doc.SetText(G({32, 106, 116, 32, 107, 224}));
  h.Type("oo");
  EXPECT_EQ(h.doc.RefreshCount(), 1);

  h.eng.flags.OPending = false;  // left by the second o
  h.find[0].SetText(G({98, 86, 109, 114}));
  h.Type('o', BoxKind::Find);
  EXPECT_EQ(h.find[0].Text(), G({98, 86, 109, 227}));
  EXPECT_EQ(h.find[0].RefreshCount(), 0);
  EXPECT_EQ(h.doc.RefreshCount(), 1);
}

TEST(PostBaseKeys, URowsAndFlags) {
  const FlagCase cases[] = {
      // NoJoin set and the mode flags cleared, also when nothing is written.
      {'u', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}, G({32, 101}), 74, {F::NoJoin},
       {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'u', {F::ModeToggled, F::OPending}, G({98, 107}), 72, {F::NoJoin}, {F::ModeToggled, F::OPending}},
      {'u', {F::ADropped}, G({98, 107}), 1, {}, {F::ADropped}},
      // OPending ends only with the sign around a single consonant.
      {'u', {F::OPending}, G({32, 107}), 48, {F::NoJoin}, {F::OPending}},
      {'u', {F::OPending}, G({98, 107}), 49, {}, {F::OPending}},
      {'u', {F::OPending}, G({107, 211}), 18, {F::OPending}, {}},
      {'u', {F::OPending}, G({98, 172, 107}), 19, {F::OPending}, {}},
      {'u', {F::OPending}, G({98, 224, 172, 99, 211}), 4, {F::OPending}, {}},
      {'u', {F::OPending}, G({32, 98, 89}), 39, {F::OPending}, {}},
      {'u', {F::OPending}, G({101, 98, 187, 89}), 31, {F::OPending}, {}},
      {'u', {F::OPending}, G({107, 117, 89}), 38, {F::OPending}, {}},
      {'u', {F::OPending}, G({101, 98, 170}), 41, {F::OPending}, {}},
      {'u', {F::OPending}, G({32, 119, 131, 89}), 37, {F::OPending}, {}},
      {'u', {F::OPending}, G({98, 119, 170}), 47, {F::OPending}, {}},
      {'u', {F::OPending, F::ADropped}, G({98, 107}), 1, {F::OPending}, {F::ADropped}},
      // The head rows that keep a lone tail or mark in its word, and the
      // longer shapes that may not reach across a space.
      {'u', {F::OPending}, G({107, 32, 211}), After(17, 1), {F::OPending}, {}},
      {'u', {F::OPending}, G({89}), After(17, 1), {F::OPending}, {}},
      {'u', {F::OPending}, G({224, 32, 211, 89}), 37, {}, {}},
      {'u', {F::OPending}, G({86, 32, 211, 89}), 37, {}, {}},
      {'u', {F::OPending}, G({86, 32, 170}), 47, {}, {}},
      {'u', {F::OPending}, G({86, 166, 107, 89}), 30, {}, {}},
      {'u', {F::OPending}, G({86, 98, 170}), 40, {}, {}},
      // The rows of one kind of box.
      {'u', {}, G({32, 105, 99, 110, 116, 97, 109}), 20, {}, {}},
      {'u', {}, G({32, 105, 99, 110, 116, 97, 109}), 71, {}, {}, BoxKind::Find},
      {'u', {}, G({101, 103}), 26, {}, {}},
      {'u', {}, G({101, 103}), After(25, 1), {}, {}, BoxKind::Find},
      {'u', {F::OPending}, G({101, 103}), 26, {}, {}, BoxKind::Find},
      {'u', {}, G({251, 187}), 64, {}, {}},
      {'u', {}, G({251, 187}), 61, {}, {}, BoxKind::Find},
      // The stale 135 in the window is a consonant of no u class.
      {'u', {}, G({135}), 73, {}, {}},
  };
  for (const FlagCase& c : cases) Check(c);
}

// u repaints the document box after the class signs and the fused 188, not
// after 155 or the other fused forms; a find box is never repainted.
// A vowel handler alone on a text, without the dispatcher's own repaint of
// a find box: it repaints the document box once when `repaint`, never a find box.
struct RepaintCase {
  GlyphString text;
  bool repaint;
};

void CheckHandlerRepaint(void (*handler)(Engine&), const char* key, const RepaintCase& c) {
  for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& box = BoxIn(h, kind);
    box.SetText(c.text);
    box.SetSelStart(static_cast<int>(c.text.size()));
    h.eng.KeyDownCommands(kind, 0, 0);  // makes the box active and fills the window
    handler(h.eng);
    EXPECT_EQ(h.doc.RefreshCount() + h.find[0].RefreshCount(), kind == BoxKind::Document && c.repaint)
        << key << " after" << Codes(c.text) << (kind == BoxKind::Find ? " in a find box" : "");
  }
}

TEST(PostBaseKeys, URepaintsTheDocumentBoxForTheClassSigns) {
  const RepaintCase cases[] = {
      {G({98}), true},                        // 71
      {G({107}), true},                       // 72
      {G({158}), true},                       // 73
      {G({98, 224, 172, 99, 161}), true},     // 5
      {G({98, 224, 172, 99, 211, 89}), true}, // 8
      {G({32, 98, 89, 107}), true},           // 24
      {G({98, 187, 89}), true},               // 51
      {G({98, 170, 98, 89}), true},           // 52
      {G({98, 170, 107, 89}), true},          // 53
      {G({98, 170, 158, 89}), true},          // 54
      {G({98, 89}), true},                    // 60
      {G({98, 120, 151}), true},              // 62
      {G({98, 185, 161}), true},              // 63
      {G({32, 187}), true},                   // 64
      {G({107, 211}), true},                  // 65
      {G({98, 227, 107}), true},              // 66
      {G({98, 170, 158}), true},              // 67
      {G({98, 227}), false},                  // 27
      {G({98, 132}), false},                  // 28
      {G({114}), false},                      // 29
      {G({114, 89}), false},                  // 56
      {G({72, 89}), false},                   // 57
      {G({32, 72}), false},                   // 68
      {G({32, 86, 83, 114}), false},          // 23
      {G({98, 224}), false},                  // 2
  };
  for (const RepaintCase& c : cases) CheckHandlerRepaint(KeyU, "u", c);
}

TEST(PostBaseKeys, ShiftORowsAndFlags) {
  const FlagCase cases[] = {
      // OFormPending and NoJoin after every O, also when it writes nothing.
      {'O', {F::NoAspirate, F::IPending, F::SkipNextA}, G({107, 101}), 2, {F::OFormPending, F::NoJoin},
       {F::NoAspirate, F::IPending, F::SkipNextA}},
      {'O', {}, G({32, 119, 131, 89}), 41, {F::OFormPending, F::NoJoin}, {}},
      {'O', {}, G({98, 119, 170}), 56, {F::OFormPending, F::NoJoin}, {}},
      {'O', {}, G({107, 96}), 59, {F::OFormPending, F::NoJoin}, {}},
      {'O', {}, G({107, 107}), 58, {F::OFormPending, F::NoJoin}, {}},
      // OPending is cleared only with a toggled mode.
      {'O', {F::OPending}, G({98, 107}), 58, {F::OPending}, {}},
      {'O', {F::OPending, F::ModeToggled}, G({98, 107}), 58, {}, {F::OPending, F::ModeToggled}},
      {'O', {F::OPending, F::ADropped, F::AfterEnter, F::IAfterCluster}, G({107}), 25,
       {F::OPending, F::ADropped, F::AfterEnter, F::IAfterCluster}, {}},
      // A find box keeps IPending.
      {'O', {F::IPending}, G({98, 107}), 58, {F::IPending, F::OFormPending}, {}, BoxKind::Find},
      // Row 20 takes the windows of row 22, rows 11 to 13 those of 14 to 16.
      {'O', {}, G({32, 224, 68, 213}), 20, {}, {}},
      {'O', {}, G({101, 172, 107, 227, 89}), 11, {}, {}},
      {'O', {}, G({172, 107, 228, 89}), 12, {}, {}},
      {'O', {}, G({32, 224, 68, 213}), 20, {}, {}, BoxKind::Find},
      // The rows of one kind of box.
      {'O', {}, G({115, 97, 199, 187, 212, 110}), 4, {}, {}},
      {'O', {}, G({115, 97, 199, 187, 212, 110}), 56, {}, {}, BoxKind::Find},
      {'O', {}, G({98, 224, 211, 212}), 41, {}, {}},
      {'O', {}, G({98, 224, 211, 212}), After(21, 1), {}, {}, BoxKind::Find},
      {'O', {}, G({32, 224, 107, 107}), 26, {}, {}},
      {'O', {}, G({32, 224, 107, 107}), 26, {}, {}, BoxKind::Find},
      // The shapes that may not reach across a space.
      {'O', {}, G({224, 32, 211, 89}), 41, {}, {}},
      {'O', {}, G({86, 32, 211, 89}), 41, {}, {}},
      {'O', {}, G({98, 224, 172, 99, 89}), 18, {}, {}},
      {'O', {}, G({86, 166, 107, 89}), 27, {}, {}},
  };
  for (const FlagCase& c : cases) Check(c);
}

// The flags are the engine's, not the box's: what O leaves in the document
// box is there for the next key in a find box.
TEST(PostBaseKeys, ShiftOLeavesOFormPendingForTheNextBox) {
  Harness h;
  h.doc.SetText(G({98, 107}));
  h.Type('O');
  h.find[0].SetText(G({107}));
  h.Type(' ', BoxKind::Find);
  EXPECT_TRUE(h.eng.flags.OFormPending);
  h.Type('u', BoxKind::Find);
  EXPECT_FALSE(h.eng.flags.OFormPending);
}

// The Zemvik key runs KeyShiftO without a key, on the window it refilled:
// after an o that wrote nothing, the result is what O would have written.
TEST(PostBaseKeys, KeyShiftORunsWithoutAKey) {
  for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& box = kind == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(G({32, 107}));
    box.SetSelStart(2);
    h.eng.KeyDownCommands(kind, 0, 0);  // makes the box active and fills the window
    h.eng.flags.OPending = true;
    KeyShiftO(h.eng);
    EXPECT_EQ(box.Text(), G({32, 159, 107, 97}));
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_TRUE(h.eng.flags.OFormPending && h.eng.flags.NoJoin && h.eng.flags.OPending);
  }
  const GlyphString texts[] = {G({32, 107}),          G({98, 107}),         G({98, 166, 107, 89}),
                               G({32, 98, 89}),       G({98, 170, 107}),    G({98, 224, 172, 99, 211}),
                               G({32, 172, 99, 211, 89}), G({32, 107, 212, 107})};
  for (const GlyphString& text : texts) {
    std::string at;
    for (auto g : text) at += " " + std::to_string(g);
    Harness typed;
    typed.doc.SetText(text);
    typed.doc.SetSelStart(static_cast<int>(text.size()));
    typed.Type('O');

    Harness zemvik;
    zemvik.doc.SetText(text);
    zemvik.doc.SetSelStart(static_cast<int>(text.size()));
    zemvik.Type('o');
    ASSERT_EQ(zemvik.doc.Text(), text) << "o wrote something after" << at;
    zemvik.eng.Refill();
    KeyShiftO(zemvik.eng);
    EXPECT_EQ(zemvik.doc.Text(), typed.doc.Text()) << "after" << at;
    EXPECT_EQ(zemvik.doc.SelStart(), typed.doc.SelStart()) << "after" << at;
    EXPECT_TRUE(zemvik.eng.flags.OFormPending);
  }
}

TEST(PostBaseKeys, ShiftURowsAndFlags) {
  const FlagCase cases[] = {
      {'U', kModeFlags, G({32, 158}), 35, {F::NoJoin}, kModeFlags},
      // A line start keeps SkipNextA and AfterEnter in the document box; a
      // find box ends SkipNextA first.
      {'U', {F::SkipNextA, F::AfterEnter}, G({107, 13, 10}), 1, {F::SkipNextA, F::AfterEnter}, {}},
      {'U', {F::SkipNextA}, G({}), 1, {F::SkipNextA}, {}},
      {'U', {F::SkipNextA, F::AfterEnter}, G({107, 13, 10}), 1, {F::AfterEnter}, {F::SkipNextA},
       BoxKind::Find},
      {'U', {F::SkipNextA, F::AfterEnter}, G({98, 107}), 2, {}, {F::SkipNextA, F::AfterEnter}},
      {'U', {F::SkipNextA}, G({98, 107}), 34, {}, {F::SkipNextA}},
      // A pending o stays pending; U never touches it.
      {'U', {F::OPending, F::ADropped, F::IAfterCluster, F::ModeToggled}, G({98, 107}), 3,
       {F::OPending, F::ADropped, F::IAfterCluster, F::ModeToggled}, {}},
      {'U', {F::OPending, F::AfterEnter}, G({98, 107}), 2, {F::OPending}, {F::AfterEnter}},
      // The stale 135 in the window is a consonant of no U class.
      {'U', {}, G({32, 135}), 35, {F::NoJoin}, {}},
  };
  for (const FlagCase& c : cases) Check(c);
}

// U repaints the document box after the class signs 85 and 154, not after
// 156 or the fused forms; a find box is never repainted.
TEST(PostBaseKeys, ShiftURepaintsTheDocumentBoxForTheClassSigns) {
  const RepaintCase cases[] = {
      {G({98, 172, 107, 227, 89}), true},  // 7
      {G({98, 89}), true},                 // 16
      {G({107, 89}), true},                // 17
      {G({158, 89}), true},                // 18
      {G({98, 187, 89}), true},            // 20
      {G({98, 170, 98, 89}), true},        // 21
      {G({98, 170, 107, 89}), true},       // 22
      {G({98, 170, 158, 89}), true},       // 23
      {G({72, 227}), true},                // 28
      {G({107, 228}), true},               // 29
      {G({107, 211}), true},               // 30
      {G({98, 227, 107}), true},           // 31
      {G({98, 170, 158}), true},           // 32
      {G({98}), true},                     // 33
      {G({107}), true},                    // 34
      {G({32, 86, 83, 114}), false},       // 9
      {G({98, 132}), false},               // 12
      {G({114}), false},                   // 13
      {G({114, 89}), false},               // 15
      {G({98, 227}), false},               // 25
      {G({114, 211}), false},              // 27
      {G({107, 97}), false},               // 10
  };
  for (const RepaintCase& c : cases) CheckHandlerRepaint(KeyShiftU, "U", c);
}

TEST(PostBaseKeys, ShiftIRowsAndFlags) {
  const FlagCase cases[] = {
      // Nothing only with NoJoin set, which stays.
      {'I', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA, F::NoJoin}, G({107, 101}), 32,
       {F::NoJoin}, {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'I', {}, G({107, 101}), 20, {F::NoJoin}, {}},
      {'I', {F::IPending}, G({98, 107}), 20, {}, {F::IPending}, BoxKind::Find},
      // The rows marked F settle a pending o and forbid the next join.
      {'I', {F::OPending}, G({32}), 1, {F::NoJoin}, {F::OPending}},
      {'I', {F::OPending, F::NoJoin}, G({98, 107}), 31, {F::NoJoin}, {F::OPending}},
      {'I', {F::OPending}, G({108, 81}), 14, {F::NoJoin}, {F::OPending}},
      {'I', {}, G({98, 107}), 20, {F::NoJoin}, {F::IAfterCluster}},
      // Rows 6 to 9 and 25 write no flag.
      {'I', {F::OPending}, G({107, 117, 89}), 6, {F::OPending}, {F::NoJoin}},
      {'I', {F::OPending}, G({105, 107, 89}), 7, {F::OPending}, {F::NoJoin}},
      {'I', {}, G({101, 172, 107, 89}), 8, {}, {F::NoJoin, F::OPending}},
      {'I', {}, G({101, 107, 172, 89}), 9, {}, {F::NoJoin}},
      {'I', {F::OPending, F::NoJoin}, G({98, 107, 89}), 25, {F::OPending, F::NoJoin}, {}},
      {'I', {F::OPending, F::NoJoin}, G({98, 107, 89}), 29, {F::NoJoin}, {F::OPending}, BoxKind::Find},
      // Rows 10 to 13 leave IAfterCluster for the keys a, e and y.
      {'I', {}, G({105, 107, 98, 227}), 10, {F::IAfterCluster, F::NoJoin}, {}},
      {'I', {}, G({101, 107, 98, 227, 89}), 11, {F::IAfterCluster}, {}},
      {'I', {}, G({101, 224, 172, 107}), 12, {F::IAfterCluster}, {}},
      {'I', {}, G({101, 224, 172, 107, 89}), 13, {F::IAfterCluster}, {}},
      {'I', {}, G({105, 98, 227}), 4, {F::NoJoin}, {F::IAfterCluster}},
      {'I', {F::IAfterCluster}, G({98, 107}), 20, {F::IAfterCluster}, {}},
      // A toggled mode settles the o and forbids joining before the rules.
      {'I', {F::ModeToggled, F::OPending}, G({98, 107}), 31, {F::NoJoin}, {F::ModeToggled, F::OPending}},
      {'I', {F::ModeToggled}, G({105, 107, 89}), 7, {F::NoJoin}, {F::ModeToggled}},
      {'I', {F::AfterEnter, F::ADropped}, G({98, 107}), 20, {F::AfterEnter, F::ADropped}, {}},
      // The rows of one kind of box.
      {'I', {F::NoJoin}, G({101, 211, 107, 89}), 26, {}, {}},
      {'I', {F::NoJoin}, G({101, 211, 107, 89}), 26, {}, {}, BoxKind::Find},
  };
  for (const FlagCase& c : cases) Check(c);
}

// The Zemvik key turns an i just typed into I: it deletes the i-sign, puts
// the caret back behind the cluster, clears NoJoin, refills the window and
// runs KeyShiftI without a key.
TEST(PostBaseKeys, KeyShiftIRunsWithoutAKey) {
  for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& box = kind == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(G({32, 107}));
    box.SetSelStart(2);
    h.Type('i', kind);
    ASSERT_EQ(box.Text(), G({32, 105, 107}));
    ASSERT_TRUE(h.eng.flags.NoJoin);
    ASSERT_TRUE(ReplaceBeforeCaret(h.eng, 2, 1, {}));
    ASSERT_TRUE(MoveCaret(h.eng, 1));
    h.eng.flags.NoJoin = false;
    h.eng.Refill();
    KeyShiftI(h.eng);
    EXPECT_EQ(box.Text(), G({32, 107, 73}));
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_TRUE(h.eng.flags.NoJoin);

    box.SetText(G({32, 132, 108}));
    box.SetSelStart(2);
    h.eng.flags.NoJoin = false;
    h.eng.Refill();
    KeyShiftI(h.eng);
    EXPECT_EQ(box.Text(), G({32, 152, 73, 108}));
    EXPECT_EQ(box.SelStart(), 3);
  }
}

// The keys that never repaint, whatever row fires.
TEST(PostBaseKeys, ShiftINeverRepaints) {
  Harness h;
  h.doc.SetText(G({107}));
  h.Type("IIII");
  h.doc.SetText(G({97, 132}));
  h.Type("I");
  h.doc.SetText(G({105, 107, 98, 227}));
  h.Type("I");
  EXPECT_EQ(h.doc.RefreshCount(), 0);
}

}  // namespace
}  // namespace engine::testing
