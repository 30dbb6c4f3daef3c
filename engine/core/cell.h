// One slot of a pattern: what a rule accepts at one place before the caret.
// The vocabulary's Ends/Word patterns, the word-end lists and the conjunct
// tables all test their places with it, so a slot is written the same way
// everywhere: a code, a few codes, a class, a class less a code, or any glyph.
// A cell may accept other glyphs in the find boxes than in the document box
// (the doubled n is 110 in the one and 78 in the other).
#pragma once
#include <optional>

#include "engine/core/glyph.h"

namespace engine {

class Cell {
 public:
  constexpr Cell(int code) : doc_(GlyphSet::OfRowCode(code)), find_(doc_) {}  // NOLINT: a code
  constexpr Cell(const GlyphSet& set) : doc_(set), find_(set) {}            // NOLINT: a class
  constexpr Cell(const GlyphSet& doc, const GlyphSet& find) : doc_(doc), find_(find) {}

  constexpr bool Matches(int code, bool findBox) const {
    return (findBox ? find_ : doc_).contains(code);
  }
  // Every glyph this cell can accept in either kind of box.
  constexpr GlyphSet Accepts() const { return doc_ | find_; }
  // The first code outside 0..255 it was written with, if any (GlyphSet).
  constexpr std::optional<int> stray() const { return Accepts().stray(); }
  constexpr bool operator==(const Cell&) const = default;

 private:
  GlyphSet doc_, find_;
};

// Any glyph at all.
inline constexpr Cell AnyGlyph{Glyphs(To(0, 255))};

// One of a few codes: AnyOf(159, 101).
template <typename... Codes>
constexpr Cell AnyOf(Codes... codes) {
  return Cell((GlyphSet::OfRowCode(static_cast<int>(codes)) | ...));
}

// A class less one code, e.g. any consonant but 115.
constexpr Cell Less(const GlyphSet& set, int code) { return Cell(set - GlyphSet::OfRowCode(code)); }
constexpr Cell Less(const Cell& cell, int code) {
  return Cell(cell.Accepts() - GlyphSet::OfRowCode(code));
}

// A cell that accepts `doc` in the document box and `find` in the find boxes.
constexpr Cell ByBox(const Cell& doc, const Cell& find) {
  return Cell(doc.Accepts(), find.Accepts());
}

}  // namespace engine
