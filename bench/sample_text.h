// The documents the benchmarks type into and search: one line of romanised
// prose repeated to the size asked for.
#pragma once
#include <cstddef>

#include "engine/core/glyph.h"

namespace bench {

// The prose without line breaks.
inline engine::GlyphString SampleText(std::size_t size) {
  const char* sample = "kemon achhen. ami bhalo achhi, dhonnobad: ";
  engine::GlyphString text(size, 0);
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<engine::GlyphCode>(sample[i % 42]);
  return text;
}

// Lines of about 420 characters, as typed prose has paragraphs.
inline engine::GlyphString Paragraphs(std::size_t size) {
  engine::GlyphString text = SampleText(size);
  for (std::size_t i = 420; i + 1 < size; i += 422) {
    text[i] = 13;
    text[i + 1] = 10;
  }
  return text;
}

}  // namespace bench
