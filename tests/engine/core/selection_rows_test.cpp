// A key typed while text is selected. A row that inserts at the caret, and
// the typed key itself, write over the selection; a row that replaces or
// writes before the caret first sets the selection start, which drops the
// selection, so the selected text stays in the box behind the new caret. A
// row that edits and then lets the key be typed types it behind its edit,
// not over the selection. Each key's rows add their cases to the one table.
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
  int selLength = 0;  // left selected after the key
  bool docOnly = false;  // the case is not run in a find box
};

std::string Describe(const SelectionCase& c) {
  std::string s = std::string("key ") + c.key + " on";
  for (auto g : c.before) s += " " + std::to_string(g);
  s += " [";
  for (auto g : c.selected) s += " " + std::to_string(g);
  return s + " ]";
}

TEST(SelectionRows, InsertsWriteOverTheSelectionAndReplacementsKeepIt) {
  const SelectionCase cases[] = {
      // h: an insert row; a replace row; the first h of c h writes nothing.
      {'h', {}, G({108}), G({98, 99}), G({100}), G({108, 72, 100}), 2},
      {'h', {Flag::NoAspirate}, G({107}), G({98}), G({}), G({107, 72}), 2},
      {'h', {}, G({107}), G({98}), G({100}), G({75, 98, 100}), 1},
      {'h', {}, G({32, 106, 117, 192}), G({98}), G({}), G({32, 90, 117, 193, 98}), 4},
      {'h', {}, G({99}), G({98}), G({}), G({99, 98}), 1, 1},
      // r: the typed key; an insert row; replace rows; a replace row that
      // keeps the key, which is then typed at the caret it left.
      {'r', {}, G({32, 112, 97, 115}), G({98}), G({100}), G({32, 112, 97, 115, 114, 100}), 5},
      {'r', {}, G({32, 103}), G({98, 99}), G({}), G({32, 103, 227}), 3},
      {'r', {}, G({32, 107}), G({98}), G({}), G({32, 186, 161, 98}), 3},
      {'r', {}, G({107, 224}), G({98}), G({}), G({107, 114, 250, 114, 250, 114, 98}), 6},
      {'r', {}, G({98, 89, 107}), G({99}), G({}), G({98, 89, 97, 107, 114, 99}), 5},
      {'r', {}, G({32, 106, 97, 101, 100}), G({99}), G({}), G({32, 90, 97, 101, 100, 114, 99}), 6},
      {'R', {}, G({107}), G({98, 99}), G({100}), G({107, 118, 100}), 2},
      // y: an insert row, a replace row, the sign written before the s.
      {'y', {}, G({32, 107}), G({98}), G({100}), G({32, 107, 89, 100}), 3},
      {'y', {}, G({113}), G({98}), G({}), G({107, 89, 98}), 2},
      {'y', {}, G({32, 115}), G({98}), G({}), G({32, 111, 115, 98}), 3},
      {'y', {}, G({86, 99, 97, 101, 100, 109}), G({98}), G({}),
       G({133, 107, 97, 101, 104, 109, 73, 98}), 7},
      {'Y', {}, G({107}), G({98}), G({}), G({107, 121}), 2},
      // w: the typed key, an insert row, a replace row, the split vowel.
      {'w', {}, G({107, 97}), G({98}), G({100}), G({107, 97, 119, 100}), 3},
      {'w', {}, G({107}), G({98}), G({}), G({107, 212}), 2},
      {'w', {}, G({243}), G({98}), G({100}), G({247, 98, 100}), 1},
      {'w', {Flag::OPending}, G({99}), G({98}), G({}), G({159, 99, 79, 98}), 3},
      // n: the n-phala written over the selection; a joined glyph in place
      // of the n; j t, whose 254 goes in behind the t; a respelling that
      // lets the key through, which is typed at the caret it left.
      {'n', {}, G({32, 103}), G({98, 99}), G({100}), G({32, 103, 200, 100}), 3},
      {'n', {}, G({32, 107}), G({98}), G({}), G({32, 107, 110}), 3},
      {'n', {}, G({32, 110}), G({98}), G({}), G({32, 202, 98}), 2},
      {'n', {}, G({32, 106, 116}), G({98}), G({100}), G({32, 90, 116, 254, 98, 100}), 4},
      {'n', {Flag::OPending}, G({32, 105, 99, 110, 116}), G({98}), G({}),
       G({32, 105, 99, 199, 187, 110, 98}), 6},
      {'N', {}, G({32, 107}), G({98}), G({}), G({32, 107, 78}), 3},
      // g: the typed key; a join; the rows that respell and leave the key,
      // whose 103 goes in before the selected text; 175 and the j before it.
      {'g', {}, G({32, 107}), G({98, 99}), G({100}), G({32, 107, 103, 100}), 3},
      {'g', {}, G({32, 100}), G({98}), G({}), G({32, 194, 103, 98}), 3},
      {'g', {}, G({32, 159, 106, 97, 103, 97, 101, 106, 97}), G({98}), G({}),
       G({32, 159, 90, 97, 103, 97, 101, 90, 97, 103, 98}), 10},
      {'g', {}, G({32, 115, 117, 101, 106, 97}), G({98}), G({100}),
       G({32, 115, 117, 101, 90, 97, 103, 98, 100}), 7},
      {'g', {}, G({32, 106, 103}), G({98}), G({}), G({32, 90, 175, 98}), 3},
      {'g', {}, G({105, 99, 185, 97, 103, 110}), G({98}), G({}), G({105, 99, 70, 97, 103, 132, 98}), 6},
      {'G', {}, G({32, 107}), G({98}), G({100}), G({32, 107, 71, 100}), 3},
      {'G', {}, G({150}), G({98}), G({}), G({170, 71, 98}), 2},
      // d, c, j, J: the inserts that write over the selection, and joins.
      {'d', {}, G({105, 98, 100}), G({107}), G({}), G({105, 98, 100, 89}), 4},
      {'d', {}, G({32, 110}), G({98}), G({}), G({32, 198, 100, 98}), 3},
      {'d', {}, G({32, 98, 89, 97, 112}), G({98}), G({}), G({32, 98, 89, 112, 100, 98}), 5},
      {'c', {}, G({86, 101, 109, 105, 114}), G({98}), G({}), G({86, 101, 109, 105, 114, 107}), 6},
      {'c', {}, G({32, 133, 151}), G({98}), G({}), G({32, 130, 98}), 2},
      {'j', {}, G({85, 224}), G({98}), G({100}), G({85, 224, 90, 100}), 3},
      {'j', {}, G({32, 98, 89, 97, 110}), G({98}), G({}), G({32, 98, 89, 178, 98}), 4},
      {'J', {}, G({32, 107}), G({98}), G({}), G({32, 107, 74}), 3},
      {'J', {}, G({32, 106}), G({98}), G({}), G({32, 177, 98}), 2},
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
      // The labial keys and the tilde, in the document box.
      // Typed by the box (m after a space, row 46): the selection goes.
      {'m', {}, G({32}), G({98, 99}), G({107}), G({32, 109, 107}), 2, 0, true},
      // Written at the caret (M; the tilde's row 3): the selection goes.
      {'M', {}, G({107}), G({98}), G({}), G({107, 109}), 2, 0, true},
      {'~', {}, G({107}), G({98}), G({}), G({107, 131}), 2, 0, true},
      // Replacing the glyph before the caret (l after 108, row 32).
      {'l', {}, G({108}), G({98, 99}), G({}), G({76, 98, 99}), 1, 0, true},
      // Rewriting, then typed by the box (l after 86 233, row 16).
      {'l', {}, G({86, 233}), G({98}), G({}), G({86, 108, 103, 97, 108, 98}), 5, 0, true},
      // Rewriting in two steps (m after 106 81, row 11).
      {'m', {}, G({106, 81}), G({98}), G({}), G({90, 81, 77, 98}), 3, 0, true},
      // The reordering of a pending i.
      {'~', {Flag::IPending}, G({32, 107, 134}), G({98}), G({}), G({32, 111, 107, 98}), 3, 0, true},
  };
  for (const SelectionCase& c : cases) {
    for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
      if (c.docOnly && kind == BoxKind::Find) continue;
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
      EXPECT_EQ(box.SelLength(), c.selLength) << at;
    }
  }
}

}  // namespace
}  // namespace engine::testing
