// What the key tests share: the box a key comes from, the fired rows, the
// repaint check, and the random text before a word.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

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
inline rules::RowId RowOf(const Engine& eng, const char* table) {
  rules::RowId row = -1;
  for (const auto& f : eng.FiredRows())
    if (std::strcmp(f.table, table) == 0) row = f.row;
  return row;
}

// One key on a text, with flags set before it: the row that decides and the
// flags it leaves.
struct FlagCase {
  char key;
  std::vector<Flag> on;  // set before the key
  GlyphString text;      // before the caret
  rules::RowId row;      // the rule that decides
  std::vector<Flag> set, clear;  // after the key
  BoxKind box = BoxKind::Document;
};

inline std::string Describe(const FlagCase& c) {
  std::string s = std::string("key ") + c.key + (c.box == BoxKind::Find ? " find" : " doc") + " on" +
                  Codes(c.text) + " with";
  for (Flag f : c.on) s += std::string(" ") + FlagName(f);
  return s;
}

// The row that decided: a step between rules (id 0) may fire before it.
inline rules::RowId DecidingRow(const Engine& eng) {
  const auto& fired = eng.FiredRows();
  return fired.empty() ? -1 : fired.back().row;
}

inline void Check(const FlagCase& c) {
  Harness h;
  MemoryBox& box = BoxIn(h, c.box);
  box.SetText(c.text);
  box.SetSelStart(static_cast<int>(c.text.size()));
  for (Flag f : c.on) h.eng.flags[f] = true;
  h.Type(c.key, c.box);
  EXPECT_EQ(DecidingRow(h.eng), c.row) << Describe(c);
  for (Flag f : c.set) EXPECT_TRUE(h.eng.flags[f]) << FlagName(f) << " after " << Describe(c);
  for (Flag f : c.clear) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << " after " << Describe(c);
}

struct RepaintCase {
  char key;
  GlyphString text;  // before the caret
  const char* table;
  rules::RowId row;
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

// How much of the text before the caret no key may change: everything up to
// the last word boundary in front of the caret, the boundary included. A
// boundary is a glyph of IsBoundaryNoW (a line break ends in 10, one of
// them): 39 and 87 may stand inside a word, as they do where a key chooses
// the word-initial form of a sign, and a key may reach across them.
inline std::size_t KeptPrefix(const GlyphString& text, std::size_t caret) {
  for (std::size_t i = caret; i > 0; --i)
    if (IsBoundaryNoW(text[i - 1])) return i;
  return 0;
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
