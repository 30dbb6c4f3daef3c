// The keys k, K, q, Q, x, t and T: the flags their entry clears in each kind
// of box, the one row that repaints, and that their edits stay in the word
// before the caret and leave the text after it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../key_tests.h"

namespace engine::testing {
namespace {

using F = Flag;

std::string LastRow(const Engine& eng) {
  const auto& fired = eng.FiredRows();
  return fired.empty() ? "none" : std::string(fired.back().table) + " " + fired.back().row.Text();
}

// The flags that t keeps or clears differ by box: in the document box an
// IPending survives it. Every other key of the family clears all five
// mode flags in both boxes; none touches MPending.
TEST(KtKeys, EntryFlagsByBox) {
  const std::vector<Flag> mode = {F::NoAspirate, F::IAfterCluster, F::OFormPending, F::SkipNextA};
  std::vector<Flag> all = mode;
  all.push_back(F::IPending);
  struct Case {
    char key;
    BoxKind box;
    GlyphString text;
    std::string row;
    bool iPendingAfter;
  } cases[] = {
      {'t', BoxKind::Document, G({98}), "KeyT 74", true},
      {'t', BoxKind::Find, G({98}), "KeyT 74", false},
      // Through the multi-step row 53 to the join of row 67.
      {'t', BoxKind::Document, G({98, 89, 116}), "KeyT 67", true},
      {'t', BoxKind::Find, G({98, 89, 116}), "KeyT 67", false},
      // Row 1 is the document box's only; a find box joins the k.
      {'t', BoxKind::Document, G({97, 105, 110, 107}), "KeyT 1", true},
      {'t', BoxKind::Find, G({97, 105, 110, 107}), "KeyT 66", false},
      // 112 after a half form joins in a find box only.
      {'t', BoxKind::Document, G({238, 112}), "KeyT 74", true},
      {'t', BoxKind::Find, G({238, 112}), "KeyT 69", false},
      {'T', BoxKind::Document, G({98, 116}), "KeyShiftT 2", false},
      {'T', BoxKind::Find, G({98}), "KeyShiftT 4", false},
      {'k', BoxKind::Document, G({98, 107}), "KeyK 37", false},
      {'k', BoxKind::Find, G({32, 98}), "KeyK 42", false},
      {'K', BoxKind::Document, G({150}), "KeyShiftK 1", false},
      {'q', BoxKind::Document, G({98}), "KeyQ 1", false},
      {'Q', BoxKind::Find, G({98}), "KeyQ 1", false},
      {'x', BoxKind::Document, G({98, 89, 97}), "KeyX 2", false},
  };
  for (const Case& c : cases) {
    Harness h;
    MemoryBox& box = c.box == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(c.text);
    for (Flag f : all) h.eng.flags[f] = true;
    h.eng.flags.MPending = true;
    h.Type(c.key, c.box);
    const std::string at = std::string("key ") + c.key + (c.box == BoxKind::Find ? " find" : " doc") +
                           " after" + Codes(c.text);
    EXPECT_EQ(LastRow(h.eng), c.row) << at;
    for (Flag f : mode) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << ", " << at;
    EXPECT_EQ(h.eng.flags.IPending, c.iPendingAfter) << at;
    EXPECT_TRUE(h.eng.flags.MPending) << at;
  }
}

// The tail after a half form repaints the document box; in a find box no
// row repaints, and neither 116 nor 199 makes the dispatcher repaint it.
TEST(KtKeys, OnlyTheTailAfterAHalfFormRepaintsAndOnlyTheDocumentBox) {
  Harness h;
  h.doc.SetText(G({98, 199}));
  h.Type('t');
  EXPECT_EQ(h.doc.Text(), G({98, 199, 187}));
  EXPECT_EQ(h.doc.RefreshCount(), 1);

  h.find[0].SetText(G({98, 243}));
  h.Type('t', BoxKind::Find);
  EXPECT_EQ(h.find[0].Text(), G({98, 243, 187}));
  EXPECT_EQ(h.find[0].RefreshCount(), 0);
  EXPECT_EQ(h.doc.RefreshCount(), 1);
}

// Random words before the caret, built from the contexts the rows of these
// keys look for (whole, cut short at the front, or behind other glyphs),
// after a previous word and a space or a line break, or at the text start,
// with text after the caret or none. Whatever the keys and flags: the
// previous word and the text after the caret stay as they were, nothing is
// left selected, every key changes the text (a row whose edit were refused
// would leave it as it was), and only row 55 of t repaints, the document box.
TEST(KtKeys, EditOnlyTheWordBeforeTheCaret) {
  const GlyphString contexts[] = {
      G({106, 117, 107}), G({106, 156, 107}), G({106, 107, 225}), G({90, 107, 226}),
      G({107, 232, 97}), G({98, 89, 116}), G({98, 89, 97, 115}), G({98, 89, 97}),
      G({98, 227, 89, 97, 107}), G({115, 116}), G({116, 97, 116}), G({136, 116}), G({136, 135}),
      G({150}), G({199}), G({243}), G({112, 227, 97, 78}), G({238, 112}), G({65, 101, 110, 107}),
      G({97, 105, 110, 107}), G({101, 107, 97, 110}), G({98, 224, 78, 115, 80}), G({115, 80}),
      G({83, 117, 110}), G({170, 70}), G({109, 72}), G({107, 97, 108}), G({101, 106, 89, 97}),
      G({112, 117, 114, 97, 116, 110}), G({107}), G({108}), G({110}), G({115}), G({120}),
      G({116}), G({135}), G({70}), G({112}), G({78})};
  const int pool[] = {107, 108, 110, 115, 120, 116, 135, 70, 112, 78, 97, 98, 89, 106, 117,
                      150, 199, 243, 232, 225, 226, 227, 105, 101, 159, 136, 75, 65};
  const char keys[] = "kKqQxtT";
  const Flag flags[] = {F::NoJoin, F::IPending, F::OPending, F::SkipNextA};

  std::mt19937 rng(16);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto poolGlyph = [&] { return static_cast<GlyphCode>(pool[pick(std::size(pool))]); };
  for (int round = 0; round < 20000; ++round) {
    const GlyphString prefix = PreviousWord(pick, poolGlyph);
    GlyphString text = prefix;
    for (int n = pick(4) ? 0 : 1 + pick(2); n > 0; --n) text.push_back(poolGlyph());
    const GlyphString& context = contexts[pick(std::size(contexts))];
    text.insert(text.end(), context.begin() + (pick(2) ? 0 : pick(static_cast<int>(context.size()))),
                context.end());
    GlyphString tail;
    for (int n = pick(3); n > 0; --n) tail.push_back(pick(2) ? 32 : poolGlyph());

    Harness h;
    BoxKind box = pick(2) ? BoxKind::Document : BoxKind::Find;
    MemoryBox& b = box == BoxKind::Document ? h.doc : h.find[0];
    GlyphString all = text;
    all.insert(all.end(), tail.begin(), tail.end());
    b.SetText(all);
    b.SetSelStart(static_cast<int>(text.size()));
    for (Flag f : flags) h.eng.flags[f] = pick(2);

    std::string trail = Codes(text) + " |" + Codes(tail) + (box == BoxKind::Document ? " doc:" : " find:");
    for (int k = 1 + pick(3); k > 0; --k) {
      char key = keys[pick(7)];
      trail += std::string(" ") + key;
      GlyphString before = b.Text();
      int docRepaints = h.doc.RefreshCount();
      h.Type(key, box);
      GlyphString after = b.Text();
      ASSERT_TRUE(after.size() >= prefix.size() + tail.size() &&
                  std::equal(prefix.begin(), prefix.end(), after.begin()) &&
                  std::equal(tail.rbegin(), tail.rend(), after.rbegin()))
          << trail;
      ASSERT_GE(b.SelStart(), static_cast<int>(prefix.size())) << trail;
      ASSERT_EQ(b.SelStart(), static_cast<int>(after.size() - tail.size())) << trail;
      ASSERT_EQ(b.SelLength(), 0) << trail;
      ASSERT_NE(after, before) << LastRow(h.eng) << " left the text as it was: " << trail;
      bool repaints = box == BoxKind::Document && LastRow(h.eng) == "KeyT 55";
      ASSERT_EQ(h.doc.RefreshCount() - docRepaints, repaints ? 1 : 0) << LastRow(h.eng) << ": " << trail;
    }
  }
}

}  // namespace
}  // namespace engine::testing
