// What the dispatcher does with the engine flags: effects no case line can
// show while the handlers that read them are not there.
#include <gtest/gtest.h>

#include "harness.h"

namespace engine::testing {
namespace {

TEST(Dispatcher, GateUpLetsEveryKeyThroughAndChangesNoFlag) {
  Harness h;
  h.bangla = false;
  h.eng.flags.NoJoin = true;
  h.eng.flags.OPending = true;
  EngineFlags before = h.eng.flags;
  h.Type("\x1b\rk.a,-\x08");
  EXPECT_EQ(h.eng.flags, before);
  EXPECT_EQ(h.doc.Text(), G({13, 10, 107, 46, 97, 44}));
}

TEST(Dispatcher, EscSequences) {
  struct Case {
    const char* keys;
    bool esc, noJoin;
  } cases[] = {
      {"\x1b", true, true},
      {"\x1b\x1b", false, false},
      {"\x1b\r\x1b", false, false},  // Enter does not clear EscPressed
      {"\x1b.\x1b", true, true},     // any other key does
  };
  for (const Case& c : cases) {
    Harness h;
    h.Type(c.keys);
    EXPECT_EQ(h.eng.flags.EscPressed, c.esc) << c.keys;
    EXPECT_EQ(h.eng.flags.NoJoin, c.noJoin) << c.keys;
  }
}

TEST(Dispatcher, EnterSpaceTabBackspaceFlags) {
  Harness h;
  auto setAll = [&] {
    for (int i = 0; i < kFlagCount; ++i) h.eng.flags[static_cast<Flag>(i)] = true;
  };
  setAll();
  h.Type('\r');
  EXPECT_TRUE(h.eng.flags.AfterEnter);
  EXPECT_FALSE(h.eng.flags.OPending || h.eng.flags.IAfterCluster || h.eng.flags.SkipNextA);
  EXPECT_TRUE(h.eng.flags.NoJoin && h.eng.flags.EscPressed && h.eng.flags.HPending);

  setAll();
  h.Type(' ');
  EXPECT_FALSE(h.eng.flags.AfterEnter || h.eng.flags.NoJoin || h.eng.flags.OPending ||
               h.eng.flags.EscPressed);
  EXPECT_TRUE(h.eng.flags.IAfterCluster && h.eng.flags.HPending);

  setAll();
  h.Type('\x08');
  EXPECT_TRUE(h.eng.flags.NoJoin);
  EXPECT_FALSE(h.eng.flags.AfterEnter || h.eng.flags.OPending || h.eng.flags.IAfterCluster ||
               h.eng.flags.SkipNextA);
  EXPECT_TRUE(h.eng.flags.HPending && h.eng.flags.ADropped);
}

TEST(Dispatcher, BackspaceOnAnEmptyBoxSetsNoJoinAndTheNextLetterClearsIt) {
  Harness h;
  h.Type('\x08');
  EXPECT_TRUE(h.eng.flags.NoJoin);
  h.Type('k');
  EXPECT_FALSE(h.eng.flags.NoJoin);
}

TEST(Dispatcher, TabIsAnOrdinaryKeyInTheFindBoxes) {
  Harness h;
  h.eng.FindBoxFocused(1);
  h.eng.flags.AfterEnter = h.eng.flags.OPending = h.eng.flags.NoJoin = h.eng.flags.ADropped = true;
  h.eng.flags.HPending = true;
  h.Type('\t', BoxKind::Find);
  EXPECT_FALSE(h.eng.flags.AfterEnter || h.eng.flags.OPending || h.eng.flags.NoJoin ||
               h.eng.flags.ADropped);
  EXPECT_FALSE(h.eng.flags.HPending);  // it reached step 8
  EXPECT_EQ(h.find[1].Text(), G({9}));

  // In the document box Tab keeps HPending: it ends at step 6.
  h.eng.flags.HPending = true;
  h.Type('\t');
  EXPECT_TRUE(h.eng.flags.HPending);
}

TEST(Dispatcher, VowelKeysClearMPendingAndSkipTheTailReset) {
  Harness h;
  h.doc.SetText(G({107, 111, 107}));  // Prev2 = 111 sets NoJoin
  h.eng.flags.MPending = h.eng.flags.OPending = h.eng.flags.ADropped = true;
  h.eng.flags.AfterEnter = true;
  h.Type('a');
  EXPECT_FALSE(h.eng.flags.MPending);
  EXPECT_TRUE(h.eng.flags.NoJoin && h.eng.flags.OPending && h.eng.flags.ADropped);
  EXPECT_TRUE(h.eng.flags.AfterEnter);  // step 13 comes after the vowel keys
}

TEST(Dispatcher, ConsonantsClearAfterEnterAndRunTheTailReset) {
  Harness h;
  h.doc.SetText(G({107, 69, 107}));
  h.eng.flags.AfterEnter = h.eng.flags.OPending = h.eng.flags.ADropped = true;
  h.eng.flags.HPending = true;
  h.Type('k');
  EXPECT_FALSE(h.eng.flags.AfterEnter || h.eng.flags.OPending || h.eng.flags.ADropped ||
               h.eng.flags.NoJoin || h.eng.flags.HPending);
  // h keeps HPending for its own handler (113 h is decided before the row
  // that clears it); H and W are typed with the tail reset.
  h.doc.SetText(G({113}));
  h.doc.SetSelStart(1);
  h.eng.flags.HPending = h.eng.flags.OPending = true;
  h.Type('h');
  EXPECT_EQ(h.doc.Text(), G({81}));
  EXPECT_TRUE(h.eng.flags.HPending);
  EXPECT_FALSE(h.eng.flags.OPending);
}

TEST(Dispatcher, WordEndKeysKeepTheOneShotFlagsAndResetTheModeFlags) {
  Harness h;
  h.doc.SetText(G({107, 111, 107}));
  h.eng.flags.OPending = h.eng.flags.ADropped = true;
  h.eng.flags.IPending = h.eng.flags.SkipNextA = h.eng.flags.NoAspirate = true;
  h.eng.flags.IAfterCluster = h.eng.flags.OFormPending = true;
  h.Type('7');
  EXPECT_TRUE(h.eng.flags.OPending && h.eng.flags.ADropped && h.eng.flags.NoJoin);
  EXPECT_FALSE(h.eng.flags.IPending || h.eng.flags.SkipNextA || h.eng.flags.NoAspirate ||
               h.eng.flags.IAfterCluster || h.eng.flags.OFormPending);
  EXPECT_EQ(h.doc.Text(), G({107, 111, 107, 55}));
}

TEST(Dispatcher, ZemvikKeyWithoutADroppedRunsTheTailReset) {
  Harness h;
  h.eng.flags.NoJoin = h.eng.flags.OPending = true;
  h.Type('`');
  EXPECT_FALSE(h.eng.flags.NoJoin || h.eng.flags.OPending || h.eng.flags.ADropped);
}

TEST(Dispatcher, FindBoxRepaintsByTheTypedKeyOrThePreviousGlyph) {
  Harness h;
  h.eng.FindBoxFocused(0);
  h.find[0].SetText(G({227}));
  h.Type('k', BoxKind::Find);  // 227 before the caret
  EXPECT_EQ(h.find[0].RefreshCount(), 1);
  h.Type('u', BoxKind::Find);  // 117 typed; 107 before
  EXPECT_EQ(h.find[0].RefreshCount(), 2);
  h.Type('k', BoxKind::Find);  // the 153 that u wrote before the caret
  EXPECT_EQ(h.find[0].RefreshCount(), 3);
  h.Type('k', BoxKind::Find);  // neither the key nor the 107 before it
  EXPECT_EQ(h.find[0].RefreshCount(), 3);
  EXPECT_EQ(h.doc.RefreshCount(), 0);
  h.Type('u');  // never in the document box
  EXPECT_EQ(h.doc.RefreshCount(), 0);
}

TEST(Dispatcher, DoubledCommaRepaintsOnlyTheDocumentBox) {
  Harness h;
  h.Type(",,");
  EXPECT_EQ(h.doc.RefreshCount(), 1);
  h.eng.FindBoxFocused(1);
  h.Type(",,", BoxKind::Find);
  EXPECT_EQ(h.find[1].RefreshCount(), 0);
  EXPECT_EQ(h.find[1].Text(), G({250}));
}

TEST(Dispatcher, TheCaretIsTheActiveBoxsOwn) {
  Harness h;
  h.doc.SetText(G({107, 46, 46, 46, 46}));
  h.eng.FindBoxFocused(0);
  h.find[0].SetText(G({124}));
  h.find[0].SetSelStart(1);  // CaretPos now 1, from the find box
  h.doc.SetSelStart(99);     // clamps to 5; ...
  h.find[0].SetSelStart(1);  // ... but the find box reported last
  ASSERT_EQ(h.eng.win.CaretPos, 1);
  h.Type('.');  // typed into the document: must act at the document's caret
  EXPECT_EQ(h.doc.Text(), G({107, 46, 46, 46, 46, 124}));
  EXPECT_EQ(h.find[0].Text(), G({124}));
}

TEST(Dispatcher, FlagsAreSharedByTheThreeBoxes) {
  Harness h;
  h.Type('\x1b');
  EXPECT_TRUE(h.eng.flags.EscPressed);
  h.Type('\x1b', BoxKind::Find);
  EXPECT_FALSE(h.eng.flags.EscPressed);
}

}  // namespace
}  // namespace engine::testing
