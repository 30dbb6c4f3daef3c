// Glyph codes: one byte of the Bangla fonts' 8-bit encoding per character.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {

using GlyphCode = std::uint8_t;
using GlyphString = std::vector<GlyphCode>;

// A fixed set of glyph codes, held as 256 bits so that a membership test is one
// shift and mask. Built at compile time from a member list; calling the set
// answers whether one glyph belongs to it.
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
    GlyphSet r = *this;
    for (int i = 0; i < 4; ++i) r.bits_[i] |= o.bits_[i];
    return r;
  }
  constexpr GlyphSet operator&(const GlyphSet& o) const {
    GlyphSet r = *this;
    for (int i = 0; i < 4; ++i) r.bits_[i] &= o.bits_[i];
    return r;
  }
  constexpr GlyphSet operator-(const GlyphSet& o) const {
    GlyphSet r = *this;
    for (int i = 0; i < 4; ++i) r.bits_[i] &= ~o.bits_[i];
    return r;
  }
  constexpr bool operator==(const GlyphSet&) const = default;
  constexpr bool empty() const { return size() == 0; }
  constexpr bool disjoint(const GlyphSet& o) const { return (*this & o).empty(); }
  constexpr bool within(const GlyphSet& o) const { return (*this - o).empty(); }

 private:
  constexpr void set(int c) { bits_[c >> 6] |= std::uint64_t{1} << (c & 63); }
  std::uint64_t bits_[4] = {0, 0, 0, 0};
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
