// The Find/Replace dialog's search: a substring search over glyph codes, with
// positions as the engine counts them (a line break is 13 10).
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/glyph.h"

namespace app {

enum class Comparison {
  Exact,  // codes must be equal
  Text,   // letters match their other case
};

// The other-case fold over all 256 codes: A-Z and the Windows-1252 capitals
// (138 140 142 159 192-214 216-222) to their small letters; every other code
// maps to itself. A code's glyph is the font's business, so no wider rule.
const std::array<engine::GlyphCode, 256>& CaseFold();

// The 1-based position of the first match of `what` in `text` that begins at
// or after the 1-based position `start`; 0 when there is none. An empty `what`
// matches nowhere.
std::int32_t FindCodes(std::span<const engine::GlyphCode> text,
                       std::span<const engine::GlyphCode> what, std::int32_t start,
                       Comparison mode);

}  // namespace app
