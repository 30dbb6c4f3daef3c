// What the frame asks of the key-down commands without running them: whether
// a chord belongs to a typing box, and a letter's glyph choices. Kept apart
// from key_down.h, which holds the command tables and with them the rule
// vocabulary and the glyph classes, so that the frame does not rebuild when a
// rule or a class changes.
#pragma once
#include <span>

#include "engine/core/engine.h"
#include "engine/core/glyph.h"

namespace engine {

// True when the key-down commands of that box have a section for the chord:
// such a key belongs to the box before any menu, access key or shortcut.
bool KeyDownTakes(BoxKind box, int keyCode, int shiftState);

// The glyph-choice list of a letter key, in list order; empty for a key
// without one.
std::span<const GlyphCode> ChoiceListOf(int keyCode);

}  // namespace engine
