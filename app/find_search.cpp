/*
 * Builds a compile-time table that folds the 256 glyph codes to one case, and uses it in a
 * substring search over glyph spans. FindCodes turns the 1-based start into an index, runs a
 * Boyer-Moore-Horspool search from there that compares codes either directly or through the table,
 * and turns the hit back into a 1-based position. CaseFold hands out the same table the search
 * reads.
 */
#include "app/find_search.h"

#include <algorithm>
#include <functional>

namespace app {

namespace {

// Every code first maps to itself, so only the capitals written below change; each pair rewrites
// just the capital's entry.
constexpr std::array<engine::GlyphCode, 256> BuildFold() {
  std::array<engine::GlyphCode, 256> fold{};
  for (int c = 0; c < 256; ++c) fold[c] = static_cast<engine::GlyphCode>(c);
  auto pair = [&](int upper, int lower) { fold[upper] = static_cast<engine::GlyphCode>(lower); };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  pair(138, 154);  // S caron
  pair(140, 156);  // OE
  pair(142, 158);  // Z caron
  pair(159, 255);  // Y diaeresis
  // Example: 192 folds to 224. Skipping 215 leaves both 215 and 247 mapping to themselves.
  for (int c = 192; c <= 222; ++c) {
    if (c != 215) pair(c, c + 32);  // 215 and 247 are the signs of times and division
  }
  return fold;
}

constexpr std::array<engine::GlyphCode, 256> kFold = BuildFold();

}  // namespace

const std::array<engine::GlyphCode, 256>& CaseFold() { return kFold; }

std::int32_t FindCodes(std::span<const engine::GlyphCode> text,
                       std::span<const engine::GlyphCode> what, std::int32_t start,
                       Comparison mode) {
  if (what.empty()) return 0;
  // A start of 0 or below clamps to the first code; a start of 5 becomes index 4.
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  // Example: with 10 codes, a 3-code `what` and start 9, from is 8 and only 2 codes remain, so 0
  // comes back without a search.
  if (from >= text.size() || text.size() - from < what.size()) return 0;
  auto first = text.begin() + static_cast<std::ptrdiff_t>(from);
  std::span<const engine::GlyphCode>::iterator at;
  if (mode == Comparison::Exact) {
    at = std::search(first, text.end(),
                     std::boyer_moore_horspool_searcher(what.begin(), what.end()));
  } else {
    // The hash goes through the same fold as the equality, so codes that compare equal also hash
    // equally, as the searcher needs.
    auto hash = [](engine::GlyphCode c) { return std::hash<int>()(kFold[c]); };
    auto same = [](engine::GlyphCode a, engine::GlyphCode b) { return kFold[a] == kFold[b]; };
    at = std::search(first, text.end(),
                     std::boyer_moore_horspool_searcher(what.begin(), what.end(), hash, same));
  }
  if (at == text.end()) return 0;
  // The offset is counted from the text's start, not from `first`: a hit at index 4 returns 5.
  return static_cast<std::int32_t>(at - text.begin()) + 1;
}

}  // namespace app
