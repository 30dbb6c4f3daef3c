// Reading a signed syllable through the tilde's 131: the key runs on the text
// without the 131, which stays behind the syllable, or does not run at all.
#include "engine/core/through_tilde.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/core/box_edits.h"
#include "harness.h"

namespace engine::testing {
namespace {

TEST(HiddenGlyphBox, ReadsAndWritesAsThoughTheGlyphWereNotThere) {
  MemoryBox real(G({159, 107, 131, 121}));
  HiddenGlyphBox view(real, 2);
  int raised = 0;
  std::int32_t seen = -1;
  view.SetSelChangeHandler([&] {
    ++raised;
    seen = view.SelStart();
  });
  EXPECT_EQ(view.Len(), 3);
  EXPECT_EQ(view.SelStart(), 3);
  GlyphCode out[5] = {};
  ASSERT_EQ(view.ReadBefore(3, 5, out), 3);
  EXPECT_EQ(out[0], 121);
  EXPECT_EQ(out[1], 107);
  EXPECT_EQ(out[2], 159);
  ASSERT_EQ(view.ReadBefore(2, 1, out), 1);
  EXPECT_EQ(out[0], 107);

  // A write at the hidden glyph's place lands behind it.
  view.SetSelStart(2);
  EXPECT_EQ(real.SelStart(), 3);
  EXPECT_EQ(seen, 2);
  const GlyphCode sign[] = {105};
  view.SetSelText(sign);
  EXPECT_EQ(real.Text(), G({159, 107, 131, 105, 121}));
  EXPECT_EQ(view.SelStart(), 3);
  EXPECT_EQ(seen, 3);

  // A selection up to the place ends in front of the glyph; one behind it
  // leaves it out.
  view.SetSelStart(1);
  view.SetSelLength(1);
  EXPECT_EQ(real.SelLength(), 1);
  view.SetSelStart(2);
  view.SetSelLength(2);
  EXPECT_EQ(real.SelStart(), 3);
  EXPECT_EQ(real.SelLength(), 2);
  EXPECT_EQ(view.SelLength(), 2);
  EXPECT_EQ(raised, 6);
}

TEST(HiddenGlyphBox, AWriteInFrontMovesTheHiddenGlyphAlongAndOneOverItLosesIt) {
  MemoryBox real(G({32, 159, 107, 131}));
  HiddenGlyphBox view(real, 3);
  view.SetSelStart(1);
  view.SetSelLength(1);
  view.SetSelText({});
  EXPECT_EQ(real.Text(), G({32, 107, 131}));
  EXPECT_EQ(view.Hidden(), 2);
  const GlyphCode sign[] = {73};
  view.SetSelStart(2);
  view.SetSelText(sign);
  EXPECT_EQ(real.Text(), G({32, 107, 131, 73}));
  EXPECT_EQ(view.Hidden(), 2);
  EXPECT_TRUE(view.Kept());

  view.SetSelStart(1);
  view.SetSelLength(2);
  view.SetSelText({});
  EXPECT_EQ(real.Text(), G({32}));
  EXPECT_FALSE(view.Kept());
}

// The engine as the dispatcher leaves it for a key: the document box active,
// the caret at the end of `text`, the window read.
void Ready(Harness& h, const GlyphString& text, char key) {
  std::int16_t esc = 27;
  h.eng.KeyPressDispatch(BoxKind::Document, esc);  // makes the document box the active one
  h.eng.flags = EngineFlags{};
  h.doc.SetText(text);
  h.eng.win.CaretPos = h.doc.SelStart();
  h.eng.win.TypedKey = static_cast<GlyphCode>(key);
  h.eng.Refill();
}

TEST(KeyThroughTilde, TheKeyWritesBehindTheSyllableAndThe131StaysInFront) {
  struct Case {
    GlyphString text;
    GlyphCode seenAt1;  // the glyph the key sees before the caret
    GlyphString after;
  } cases[] = {
      {G({32, 159, 107, 131}), 107, G({32, 159, 107, 131, 200})},         // a sign over a consonant
      {G({32, 107, 97, 131}), 97, G({32, 107, 97, 131, 200})},            // a post-base sign
      {G({32, 107, 97, 131, 121}), 121, G({32, 107, 97, 131, 121, 200})},  // the glide behind the 131
      {G({32, 159, 107, 212, 131, 119}), 119, G({32, 159, 107, 212, 131, 119, 200})},
      {G({32, 159, 198, 100, 131}), 100, G({32, 159, 198, 100, 131, 200})},
      {G({32, 159, 198, 100, 77, 131}), 77, G({32, 159, 198, 100, 77, 131, 200})},
  };
  for (const Case& c : cases) {
    Harness h;
    Ready(h, c.text, 'e');
    GlyphCode seen = 0;
    std::int16_t key = 'e';
    const bool ran = KeyThroughTilde(h.eng, key, [&](std::int16_t&) {
      seen = h.eng.win.Prev[1];
      InsertAtCaret(h.eng, {200});
      h.eng.flags.OPending = true;
    });
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen, c.seenAt1);
    EXPECT_EQ(h.doc.Text(), c.after);
    EXPECT_EQ(h.doc.SelStart(), h.doc.Len());
    EXPECT_EQ(h.eng.win.CaretPos, h.doc.Len());
    EXPECT_EQ(h.eng.win.Prev[1], 200);
    EXPECT_TRUE(h.eng.flags.OPending);  // the key's flags stand
  }
}

// The key runs twice: rehearsed on a copy, then for real through the view,
// which is no rehearsal: its repaint reaches the document box.
TEST(KeyThroughTilde, TheRealRunIsNoRehearsal) {
  Harness h;
  Ready(h, G({32, 107, 97, 131}), 'u');
  std::vector<bool> rehearsing;
  std::int16_t key = 'u';
  EXPECT_TRUE(KeyThroughTilde(h.eng, key, [&](std::int16_t&) {
    rehearsing.push_back(h.eng.Rehearsing());
    InsertAtCaret(h.eng, {200});
    h.eng.Refresh();
  }));
  EXPECT_EQ(rehearsing, (std::vector<bool>{true, false}));
  EXPECT_EQ(h.doc.RefreshCount(), 1);
  EXPECT_EQ(&h.eng.Box(), &h.doc);
}

// What the key e does after e without the tilde: the syllable's e-sign at
// `back` places before the caret goes, and 73 is written at the caret.
void DropSignAndWrite73(Engine& e, int back) {
  const std::int32_t caret = e.win.CaretPos;
  SelStartAt(e, caret - back);
  SelLengthOf(e, 1);
  SelText(e, {});
  SelStartAt(e, caret - 1);
  InsertAtCaret(e, {73});
}

TEST(KeyThroughTilde, TheKeyETakesTheSyllablesOwnESignAwayInFrontOfThe131) {
  struct Case {
    GlyphString text;
    int back;  // the e-sign's place before the caret, the 131 left out
    GlyphString after;
  } cases[] = {
      {G({32, 159, 107, 131}), 2, G({32, 107, 131, 73})},
      {G({32, 159, 107, 89, 131}), 3, G({32, 107, 89, 131, 73})},
      {G({32, 107, 97, 101, 224, 107, 131}), 3, G({32, 107, 97, 224, 107, 131, 73})},
  };
  for (const Case& c : cases) {
    Harness h;
    Ready(h, c.text, 'e');
    std::int16_t key = 'e';
    EXPECT_TRUE(KeyThroughTilde(h.eng, key, [&](std::int16_t&) { DropSignAndWrite73(h.eng, c.back); }));
    EXPECT_EQ(h.doc.Text(), c.after);
    EXPECT_EQ(h.eng.win.CaretPos, h.doc.Len());
  }
}

TEST(KeyThroughTilde, RunsNothingOutsideItsShapesKeysOrGuards) {
  auto insert = [](Engine& e) { InsertAtCaret(e, {200}); };
  auto beforeLast = [](Engine& e) {
    const GlyphCode sign[] = {101};
    InsertBeforeCluster(e, 1, sign, {});
  };
  auto nothing = [](Engine&) {};
  auto dropSign = [](Engine& e) { DropSignAndWrite73(e, 2); };
  auto dropFarSign = [](Engine& e) { DropSignAndWrite73(e, 4); };
  auto insertAndGoBack = [](Engine& e) {
    InsertAtCaret(e, {200});
    SelStartAt(e, 1);
  };
  struct Case {
    const char* why;
    GlyphString text;
    char key;
    void (*write)(Engine&);
  } cases[] = {
      {"no sign on the syllable", G({32, 107, 131}), 'e', insert},
      {"a half form and its consonant without a sign", G({32, 198, 100, 131}), 'u', insert},
      {"no 131 before the caret", G({32, 159, 107}), 'e', insert},
      {"the 131 behind another glyph than a glide", G({32, 107, 97, 131, 134}), 'e', insert},
      {"a consonant key", G({32, 107, 97, 131}), 'd', insert},
      {"the key A", G({32, 107, 97, 131}), 'A', insert},
      {"the key i on a sign over one consonant", G({32, 159, 107, 131}), 'i', insert},
      {"an edit inside the syllable", G({32, 159, 198, 100, 131}), 'e', beforeLast},
      {"a key that writes nothing", G({32, 107, 97, 131}), 'o', nothing},
      {"the key a on the vowel letter 86", G({32, 86, 131}), 'a', insert},
      {"another key that takes the e-sign away", G({32, 159, 107, 131}), 'u', dropSign},
      {"the key e taking away a sign that is not the syllable's",
       G({32, 159, 107, 159, 107, 131}), 'e', dropFarSign},
      {"the key e taking away an i-sign", G({32, 105, 107, 131}), 'e', dropSign},
      {"a key that leaves the caret in front of the syllable", G({32, 159, 107, 131}), 'e',
       insertAndGoBack},
  };
  for (const Case& c : cases) {
    Harness h;
    Ready(h, c.text, c.key);
    int runs = 0;
    std::int16_t key = c.key;
    const bool ran = KeyThroughTilde(h.eng, key, [&](std::int16_t&) {
      ++runs;
      h.eng.flags.NoJoin = true;
      c.write(h.eng);
    });
    EXPECT_FALSE(ran) << c.why;
    EXPECT_EQ(h.doc.Text(), c.text) << c.why;
    EXPECT_EQ(h.eng.win.CaretPos, h.doc.Len()) << c.why;
    EXPECT_FALSE(h.eng.flags.NoJoin) << c.why;  // a rehearsal leaves no flag behind
    EXPECT_TRUE(h.eng.FiredRows().empty()) << c.why;
    EXPECT_LE(runs, 1) << c.why;
  }
}

TEST(KeyThroughTilde, AKeyOverASelectionWorksOnTheTextAsItStands) {
  Harness h;
  Ready(h, G({32, 107, 97, 131}), 'u');
  h.doc.SetSelStart(3);
  h.doc.SetSelLength(1);
  std::int16_t key = 'u';
  EXPECT_FALSE(KeyThroughTilde(h.eng, key, [&](std::int16_t&) { InsertAtCaret(h.eng, {200}); }));
  EXPECT_EQ(h.doc.Text(), G({32, 107, 97, 131}));
}

// Through the dispatcher, with the keys' own rows.
TEST(KeyThroughTilde, TheVowelKeysAndYReadTheSignThroughTheTilde) {
  struct Case {
    const char* keys;
    GlyphString after;
  } cases[] = {
      {" pe~yaj", G({32, 159, 112, 131, 121, 97, 106})},
      {" ju~i", G({32, 106, 117, 131, 134})},
      {" ka~u", G({32, 107, 97, 131, 136})},
      {" ka~d", G({32, 107, 97, 131, 100})},
  };
  for (const Case& c : cases) {
    for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
      Harness h;
      h.Type(c.keys, box);
      EXPECT_EQ(h.BoxOf(box).Text(), c.after) << c.keys;
    }
  }
}

// NoJoin as the key before the tilde left it comes back for the key right
// after the tilde, at the 131 it wrote; a 131 found elsewhere is read with
// the flags as they are.
TEST(KeyThroughTilde, NoJoinBeforeTheTildeComesBackOnlyAtItsOwn131) {
  Harness h;
  h.Type(" ju~I");
  EXPECT_EQ(h.doc.Text(), G({32, 106, 117, 131, 134}));

  Harness moved;
  moved.Type(" ju~");
  moved.doc.SetText(G({32, 106, 117, 131, 32, 106, 117, 131}));
  moved.Type('I');
  EXPECT_EQ(moved.doc.Text(), G({32, 106, 117, 131, 32, 106, 117, 131, 73}));

  Harness between;
  between.Type(" ju~k");
  std::int16_t backspace = 8;
  between.eng.KeyPressDispatch(BoxKind::Document, backspace);
  between.doc.SetText(G({32, 106, 117, 131}));
  between.eng.flags.NoJoin = false;
  between.Type('I');
  EXPECT_EQ(between.doc.Text(), G({32, 106, 117, 131, 73}));

  // The two find boxes share a kind: a click from one into the other, which
  // is no key, must not hand the first one's tilde to the second.
  Harness other;
  other.eng.FindBoxFocused(1);
  other.find[1].SetText(G({32, 106, 117, 131}));
  other.eng.FindBoxFocused(0);
  other.Type(" ju~", BoxKind::Find);
  other.eng.FindBoxFocused(1);
  other.eng.flags.NoJoin = false;
  other.Type('I', BoxKind::Find);
  EXPECT_EQ(other.find[1].Text(), G({32, 106, 117, 131, 73}));
}

}  // namespace
}  // namespace engine::testing
