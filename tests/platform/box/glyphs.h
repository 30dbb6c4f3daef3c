// Glyph strings written as lists of codes, for the box tests.
#pragma once
#include <initializer_list>

#include "engine/core/glyph.h"

namespace platform::testing_glyphs {

inline engine::GlyphString G(std::initializer_list<int> codes) {
  engine::GlyphString s;
  for (int c : codes) s.push_back(static_cast<engine::GlyphCode>(c));
  return s;
}

}  // namespace platform::testing_glyphs
