/*
 * Converts between glyph codes and outside characters through one 32-entry table for codes
 * 0x80..0x9F; every other code passes through unchanged both ways.
 */
#include "platform/external_chars.h"

namespace platform {
namespace {

// Windows-1252 at 0x80..0x9F; 0 marks the five bytes the page leaves unassigned.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t ExternalCharOf(engine::GlyphCode code) {
  if (code >= 0x80 && code <= 0x9F && kCp1252High[code - 0x80]) return kCp1252High[code - 0x80];
  return code;
}

int GlyphOfExternal(char32_t c) {
  if (c <= 0xFF) return static_cast<int>(c);
  // Zero slots never match, since c is above 0xFF here; the slot's index becomes the code, so slot
  // 3 gives 0x83.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace platform
