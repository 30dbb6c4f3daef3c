// What the key tests share: the box a key comes from, the fired rows, the
// repaint check, and the random text before a word.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/harness.h"
#include "engine/core/classes.h"

namespace engine::testing {

inline MemoryBox& BoxIn(Harness& h, BoxKind box) { return box == BoxKind::Document ? h.doc : h.find[0]; }

// The codes of a text, each after a space, for failure messages.
inline std::string Codes(const GlyphString& text) {
  std::string s;
  for (auto g : text) s += " " + std::to_string(g);
  return s;
}

// The last row of the named table that fired during the key; -1 when none did.
inline int RowOf(const Engine& eng, const char* table) {
  int row = -1;
  for (const auto& f : eng.FiredRows())
    if (std::strcmp(f.table, table) == 0) row = f.row;
  return row;
}

struct RepaintCase {
  char key;
  GlyphString text;  // before the caret
  const char* table;
  int row;
  bool repaints;  // the document box
};

// The key on the text, with `after` behind the caret, in either kind of box:
// in the document box the row decides and repaints as the case says; a key in
// a find box never repaints the document box, and the find box only as the
// dispatcher does.
inline void CheckRepaints(const RepaintCase& c, const GlyphString& after = {}) {
  for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& b = BoxIn(h, box);
    GlyphString text = c.text;
    text.insert(text.end(), after.begin(), after.end());
    b.SetText(text);
    b.SetSelStart(static_cast<int>(c.text.size()));
    h.Type(c.key, box);
    const std::string at = std::string("key ") + c.key + " on" + Codes(c.text);
    if (box == BoxKind::Document) {
      EXPECT_EQ(RowOf(h.eng, c.table), c.row) << at;
      EXPECT_EQ(h.doc.RefreshCount(), c.repaints ? 1 : 0) << at;
    } else {
      EXPECT_EQ(h.doc.RefreshCount(), 0) << "find box, " << at;
      const bool dispatcher = NeedsRepaint(c.key) || NeedsRepaint(c.text.back());
      EXPECT_EQ(h.find[0].RefreshCount(), dispatcher ? 1 : 0) << "find box, " << at;
    }
  }
}

// What stands before a random word: nothing (the text start), or a previous
// word of one to three glyphs and a space or a line break. `pick(n)` draws
// from 0..n-1, `glyph()` draws a glyph of the previous word.
template <class Pick, class Glyph>
GlyphString PreviousWord(Pick& pick, Glyph glyph) {
  GlyphString prefix;
  if (int kind = pick(3); kind > 0) {
    for (int n = 1 + pick(3); n > 0; --n) prefix.push_back(glyph());
    if (kind == 1) {
      prefix.push_back(32);
    } else {
      prefix.insert(prefix.end(), {13, 10});
    }
  }
  return prefix;
}

}  // namespace engine::testing
