// Typing over a selection: a row that writes at the caret writes over the
// selection, as the box does with a key it types; a row that rewrites the
// glyphs before the caret selects them itself, and the user's selection
// stays in the text, behind the caret.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace engine::testing {
namespace {

TEST(SelectionRows, LabialKeysOverASelection) {
  struct Case {
    std::vector<Flag> set;
    GlyphString before, selected, after;
    char key;
    GlyphString text;  // the whole text after the key
    int caret;
  } cases[] = {
      // Typed by the box (m after a space, row 46): the selection goes.
      {{}, G({32}), G({98, 99}), G({107}), 'm', G({32, 109, 107}), 2},
      // Written at the caret (M; the tilde's row 3): the selection goes.
      {{}, G({107}), G({98}), G({}), 'M', G({107, 109}), 2},
      {{}, G({107}), G({98}), G({}), '~', G({107, 131}), 2},
      // Replacing the glyph before the caret (l after 108, row 32).
      {{}, G({108}), G({98, 99}), G({}), 'l', G({76, 98, 99}), 1},
      // Rewriting, then typed by the box (l after 86 233, row 16).
      {{}, G({86, 233}), G({98}), G({}), 'l', G({86, 108, 103, 97, 108, 98}), 5},
      // Rewriting in two steps (m after 106 81, row 11).
      {{}, G({106, 81}), G({98}), G({}), 'm', G({90, 81, 77, 98}), 3},
      // The reordering of a pending i.
      {{Flag::IPending}, G({32, 107, 134}), G({98}), G({}), '~', G({32, 111, 107, 98}), 3},
  };
  for (const Case& c : cases) {
    Harness h;
    GlyphString all = c.before;
    all.insert(all.end(), c.selected.begin(), c.selected.end());
    all.insert(all.end(), c.after.begin(), c.after.end());
    h.doc.SetText(all);
    h.doc.SetSelStart(static_cast<int>(c.before.size()));
    h.doc.SetSelLength(static_cast<int>(c.selected.size()));
    for (Flag f : c.set) h.eng.flags[f] = true;
    h.Type(c.key);
    std::string at = std::string(1, c.key) + " over a selection after";
    for (auto g : c.before) at += " " + std::to_string(g);
    EXPECT_EQ(h.doc.Text(), c.text) << at;
    EXPECT_EQ(h.doc.SelStart(), c.caret) << at;
    EXPECT_EQ(h.doc.SelLength(), 0) << at;
  }
}

}  // namespace
}  // namespace engine::testing
