/*
 * Exercises MemoryBox, an edit box held in memory, through its selection interface. The tests
 * cover: every glyph code surviving a write, clamping of caret and selection, the selection-change
 * handler firing inside each write, backward reads, how typed keys edit, and many edits deep in a
 * long text matching a plain vector model.
 */
#include "engine/core/memory_box.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

GlyphString G(std::initializer_list<int> codes) {
  GlyphString s;
  for (int c : codes) s.push_back(static_cast<GlyphCode>(c));
  return s;
}

TEST(MemoryBox, EveryGlyphCodeRoundTrips) {
  GlyphString all;
  // All 256 codes, control codes and 0 included, so a dropped or translated code shows in the
  // comparison.
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<GlyphCode>(c));
  MemoryBox box;
  box.SetSelText(all);
  EXPECT_EQ(box.Text(), all);
  EXPECT_EQ(box.Len(), 256);
}

TEST(MemoryBox, SelectionWritesFollowTheRichTextBox) {
  MemoryBox box(G({98, 107, 114}));
  box.SetSelStart(99);  // past the end clamps to the end
  EXPECT_EQ(box.SelStart(), 3);
  box.SetSelStart(1);
  box.SetSelLength(1);
  box.SetSelText(G({101, 102}));  // replaces the selection, caret behind the codes
  EXPECT_EQ(box.Text(), G({98, 101, 102, 114}));
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(box.SelLength(), 0);
  box.SetSelStart(3);
  box.SetSelLength(50);  // clamps to the text
  EXPECT_EQ(box.SelLength(), 1);
}

TEST(MemoryBox, SelectionChangeIsRaisedInsideEachWrite) {
  MemoryBox box(G({1, 2, 3}));
  // Starts at -1 so a handler that never ran cannot pass.
  std::int32_t seen = -1;
  box.SetSelChangeHandler([&] { seen = box.SelStart(); });
  box.SetSelStart(1);
  EXPECT_EQ(seen, 1);
  box.SetSelText(G({9, 9}));
  // Two codes written at caret 1 give 3, so the handler sees the caret after it has moved.
  EXPECT_EQ(seen, 3);
}

TEST(MemoryBox, ReadBeforeStopsAtTheTextStart) {
  MemoryBox box(G({10, 20, 30}));
  GlyphCode out[5] = {0, 0, 0, 0, 0};
  // Returns how many codes it read, nearest first: from 2 it reads 20 then 10 and stops at the
  // start.
  EXPECT_EQ(box.ReadBefore(2, 5, out), 2);
  EXPECT_EQ(out[0], 20);
  EXPECT_EQ(out[1], 10);
  EXPECT_EQ(box.ReadBefore(0, 5, out), 0);
  // A position past the end reads from the end, giving 30.
  EXPECT_EQ(box.ReadBefore(99, 1, out), 1);
  EXPECT_EQ(out[0], 30);
}

TEST(MemoryBox, TypedKeys) {
  struct Case {
    GlyphString before;
    int key;
    GlyphString after;
  } cases[] = {
      {G({107}), 13, G({107, 13, 10})},       // Enter: a line break of two codes
      {G({107, 13, 10}), 8, G({107})},        // Backspace at a line start: the whole break
      {G({107, 108}), 8, G({107})},
      {G({}), 8, G({})},
      {G({107}), 27, G({107})},               // Esc types nothing
      {G({107}), 9, G({107, 9})},
      {G({107}), 7, G({107})},                // no other control code enters the text
      {G({107}), 127, G({107})},
      {G({107}), 200, G({107, 200})},
  };
  for (const Case& c : cases) {
    MemoryBox box(c.before);
    box.TypeKey(c.key);
    EXPECT_EQ(box.Text(), c.after) << "key " << c.key;
  }
}

TEST(MemoryBox, EditsFarFromTheEndKeepTheText) {
  GlyphString text(100000, 0);
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<GlyphCode>(i * 7);
  MemoryBox box(text);
  GlyphString expect = text;
  for (int round = 0; round < 50; ++round) {
    // The position is taken modulo the current length, so it always lies inside the text; the
    // erase clamps at the end as SetSelLength does.
    int pos = (round * 7919) % static_cast<int>(expect.size());
    box.SetSelStart(pos);
    box.SetSelLength(3);
    GlyphString ins = G({round, round + 1});
    box.SetSelText(ins);
    expect.erase(expect.begin() + pos, expect.begin() + std::min<size_t>(pos + 3, expect.size()));
    expect.insert(expect.begin() + pos, ins.begin(), ins.end());
  }
  EXPECT_EQ(box.Text(), expect);
}

}  // namespace
}  // namespace engine
