// What the key h hands its regular aspirates to: the predicates of HAspirateRules.
// HAspirateRules and GJoinRules themselves are declared with the other handlers.
#pragma once
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/glyph.h"

namespace engine {

// The consonants b c d g j k p s t: an h turns each into the glyph 32 lower.
inline constexpr GlyphSet Aspirable = Glyphs('b', 'c', 'd', 'g', 'j', 'k', 'p', 's', 't');
// The glyphs with an h-form of their own: 104 -> 122, 82 -> 149, 70 -> 102.
inline constexpr GlyphSet HasHForm = Glyphs(104, 82, 70);

// The characters after which an h stays a plain 72: the vowel keys and the
// keys that end a word.
inline constexpr GlyphSet StatusHChars = VowelKeys | WordEndKeys;
static_assert(StatusHChars.size() == 52);

// True when `chk` is one of those characters. It is a substring test, so an
// empty string counts as found.
bool StatusH(std::string_view chk);

}  // namespace engine
