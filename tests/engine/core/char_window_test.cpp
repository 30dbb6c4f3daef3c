#include <gtest/gtest.h>

#include "harness.h"

namespace engine::testing {
namespace {

// The window after a refill at the given caret, as Prev1..Prev11.
std::vector<int> WindowAt(const GlyphString& text, int caret) {
  Harness h;
  h.doc.SetText(text);
  h.doc.SetSelStart(caret);
  h.eng.KeyDownCommands(BoxKind::Document, 'K', 0);
  return {h.eng.win.Prev.begin() + 1, h.eng.win.Prev.end()};
}

TEST(CharWindow, SlotsBeforeTheTextReadAsSpaces) {
  GlyphString text;
  for (int i = 1; i <= 12; ++i) text.push_back(static_cast<GlyphCode>(100 + i));
  using V = std::vector<int>;
  EXPECT_EQ(WindowAt(text, 0), V(11, 32));
  EXPECT_EQ(WindowAt(text, 1), (V{101, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
  EXPECT_EQ(WindowAt(text, 10), (V{110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 32}));
  EXPECT_EQ(WindowAt(text, 11), (V{111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101}));
  EXPECT_EQ(WindowAt(text, 12), (V{112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102}));
  // At a line start Prev1 is 10 and Prev2 13; text after the caret is not read.
  EXPECT_EQ(WindowAt(G({107, 13, 10, 108}), 3),
            (V{10, 13, 107, 32, 32, 32, 32, 32, 32, 32, 32}));
}

TEST(CharWindow, AnEditLeavesTheSlotsUntilTheNextRefill) {
  Harness h;
  h.doc.SetText(G({124}));
  h.Type('.');  // PunctKey refilled before its edit
  EXPECT_EQ(h.doc.Text(), G({94}));
  EXPECT_EQ(h.eng.win.Prev[1], 124);
  EXPECT_EQ(h.eng.win.CaretPos, 1);
}

}  // namespace
}  // namespace engine::testing
