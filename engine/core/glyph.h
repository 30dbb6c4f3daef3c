// Glyph codes: one byte of the Bangla fonts' 8-bit encoding per character.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

using GlyphCode = std::uint8_t;
using GlyphString = std::vector<GlyphCode>;

constexpr bool IsGlyphCode(int c) { return c >= 0 && c <= 255; }

// Refuses a code outside 0..255 where a constant glyph set (a glyph class)
// is built from it: reading this array past its end stops the build, and the
// compiler's message shows the code ("array subscript value '313' is outside
// the bounds of array 'engine::kGlyphCodesAre0To255'"), the set's own line
// in the first "in 'constexpr' expansion of" note above it. Outside a
// constant it does nothing: the maker that took the code records it instead,
// for the table checks.
inline constexpr bool kGlyphCodesAre0To255[256] = {};
constexpr void RefuseInConstant(int c) {
  if (std::is_constant_evaluated() && !IsGlyphCode(c)) {
    const bool read = kGlyphCodesAre0To255[c];
    static_cast<void>(read);
  }
}

// A fixed set of glyph codes, held as 256 bits so that a membership test is one
// shift and mask. Built at compile time from a member list; calling the set
// answers whether one glyph belongs to it. A member outside 0..255 stops the
// build of a constant set; a set built at run time (a rule table's pattern)
// leaves it out and keeps the first such code as its stray, which the rows
// built from the set carry to the table checks.
class GlyphSet {
 public:
  struct Range {
    int first, last;
  };

  constexpr GlyphSet() = default;
  constexpr GlyphSet(std::initializer_list<int> codes) { add(codes); }

  constexpr GlyphSet& add(std::initializer_list<int> codes) {
    for (int c : codes) set(c);
    return *this;
  }
  constexpr GlyphSet& add(Range r) {
    for (int c = r.first; c <= r.last; ++c) set(c);
    return *this;
  }

  // The set of one code that keeps a code outside 0..255 as its stray, in a
  // constant too: a row's cell, which the check of the row's table refuses
  // by the row's place (rules::Checked).
  static constexpr GlyphSet OfRowCode(int c) {
    GlyphSet s;
    s.put(c);
    return s;
  }

  constexpr bool contains(int c) const {
    return c >= 0 && c < 256 && (bits_[c >> 6] >> (c & 63)) & 1;
  }
  constexpr bool operator()(int c) const { return contains(c); }

  constexpr int size() const {
    int n = 0;
    for (int c = 0; c < 256; ++c) n += contains(c);
    return n;
  }
  constexpr GlyphSet operator|(const GlyphSet& o) const {
    GlyphSet r = Joined(o);
    for (int i = 0; i < 4; ++i) r.bits_[i] |= o.bits_[i];
    return r;
  }
  constexpr GlyphSet operator&(const GlyphSet& o) const {
    GlyphSet r = Joined(o);
    for (int i = 0; i < 4; ++i) r.bits_[i] &= o.bits_[i];
    return r;
  }
  constexpr GlyphSet operator-(const GlyphSet& o) const {
    GlyphSet r = Joined(o);
    for (int i = 0; i < 4; ++i) r.bits_[i] &= ~o.bits_[i];
    return r;
  }
  // The first code outside 0..255 the set was given, if any.
  constexpr std::optional<int> stray() const { return stray_; }
  constexpr bool operator==(const GlyphSet&) const = default;
  constexpr bool empty() const { return size() == 0; }
  constexpr bool disjoint(const GlyphSet& o) const { return (*this & o).empty(); }
  constexpr bool within(const GlyphSet& o) const { return (*this - o).empty(); }

 private:
  constexpr void set(int c) {
    if (!IsGlyphCode(c)) RefuseInConstant(c);
    put(c);
  }
  constexpr void put(int c) {
    if (!IsGlyphCode(c)) {
      if (!stray_) stray_ = c;
      return;
    }
    bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
  }
  // A copy that keeps this set's stray, else o's.
  constexpr GlyphSet Joined(const GlyphSet& o) const {
    GlyphSet r = *this;
    if (!r.stray_) r.stray_ = o.stray_;
    return r;
  }
  std::uint64_t bits_[4] = {0, 0, 0, 0};
  std::optional<int> stray_;
};

// Builds a set from single codes and ranges, in the order a member list gives them.
template <typename... Parts>
constexpr GlyphSet Glyphs(Parts... parts) {
  GlyphSet s;
  (
      [&] {
        if constexpr (std::is_same_v<Parts, GlyphSet::Range>)
          s.add(parts);
        else
          s.add({static_cast<int>(parts)});
      }(),
      ...);
  return s;
}

constexpr GlyphSet::Range To(int first, int last) { return {first, last}; }

}  // namespace engine
