// A key of the k and t families typed while text is selected. A row that
// inserts at the caret, and the typed key itself, write over the selection;
// a row that replaces or writes before the caret first sets the selection
// start, which drops the selection, so the selected text stays in the box
// behind the new caret. A row that edits and then lets the key be typed
// types it behind its edit, not over the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace engine::testing {
namespace {

struct SelectionCase {
  char key;
  std::vector<Flag> on;  // set before the key
  GlyphString before, selected, after;  // the text: before, the selection, after
  GlyphString text;                     // the whole text after the key
  int caret;
};

std::string Describe(const SelectionCase& c) {
  std::string s = std::string("key ") + c.key + " on";
  for (auto g : c.before) s += " " + std::to_string(g);
  s += " [";
  for (auto g : c.selected) s += " " + std::to_string(g);
  return s + " ]";
}

TEST(SelectionRowsKt, InsertsWriteOverTheSelectionAndReplacementsKeepIt) {
  const SelectionCase cases[] = {
      // k: a replace row (the join with 107); the typed key.
      {'k', {}, G({98, 107}), G({99, 100}), G({}), G({98, 113, 99, 100}), 2},
      {'k', {}, G({98}), G({99, 100}), G({101}), G({98, 107, 101}), 2},
      {'K', {}, G({98, 107}), G({99}), G({101}), G({98, 107, 75, 101}), 3},
      {'K', {}, G({98, 150}), G({99}), G({}), G({98, 170, 75, 99}), 3},
      {'q', {}, G({98}), G({99, 100}), G({}), G({98, 107}), 2},
      // x: a replace row; the insert that then deletes the 97 before it.
      {'x', {}, G({98, 107}), G({99}), G({}), G({98, 81, 99}), 2},
      {'x', {}, G({32, 98, 89, 97}), G({99, 100}), G({101}), G({32, 98, 89, 120, 101}), 4},
      // t: an edit, then the key typed behind the a-sign (row 43).
      {'t', {}, G({98, 107, 232, 97}), G({99, 100}), G({101}),
       G({98, 107, 108, 107, 97, 116, 99, 100, 101}), 6},
      // The typed key; an insert row; a replace row.
      {'t', {Flag::NoJoin}, G({98, 107}), G({99}), G({}), G({98, 107, 116}), 3},
      {'t', {}, G({98, 199}), G({99}), G({100}), G({98, 199, 187, 100}), 3},
      {'t', {}, G({98, 110}), G({99}), G({}), G({98, 199, 187, 99}), 3},
      // Rows that edit further back and go on to a join.
      {'t', {}, G({98, 89, 116}), G({99}), G({}), G({98, 89, 97, 185, 99}), 4},
      {'t', {}, G({98, 89, 97, 115}), G({99}), G({}), G({98, 89, 243, 187, 99}), 4},
      {'t', {}, G({32, 106, 117, 107}), G({99}), G({}), G({32, 90, 117, 185, 161, 99}), 5},
      // Row 4 keeps the selection when it turns 106 into 90 first, and
      // writes over it when it only inserts.
      {'t', {}, G({106, 107, 225}), G({99}), G({}), G({90, 107, 225, 135, 99}), 4},
      {'t', {}, G({90, 107, 225}), G({99}), G({}), G({90, 107, 225, 135}), 4},
      {'T', {}, G({98, 110}), G({99}), G({}), G({98, 199, 249, 99}), 3},
      {'T', {}, G({98}), G({99}), G({}), G({98, 84}), 2},
  };
  for (const SelectionCase& c : cases) {
    for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
      Harness h;
      MemoryBox& box = kind == BoxKind::Document ? h.doc : h.find[0];
      GlyphString text = c.before;
      text.insert(text.end(), c.selected.begin(), c.selected.end());
      text.insert(text.end(), c.after.begin(), c.after.end());
      box.SetText(text);
      box.SetSelStart(static_cast<int>(c.before.size()));
      box.SetSelLength(static_cast<int>(c.selected.size()));
      for (Flag f : c.on) h.eng.flags[f] = true;
      h.Type(c.key, kind);
      const std::string at = Describe(c) + (kind == BoxKind::Find ? " (find box)" : "");
      EXPECT_EQ(box.Text(), c.text) << at;
      EXPECT_EQ(box.SelStart(), c.caret) << at;
      EXPECT_EQ(box.SelLength(), 0) << at;
    }
  }
}

}  // namespace
}  // namespace engine::testing
