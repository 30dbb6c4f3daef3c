// One stroke typed into a fresh engine on a document box of its own, for
// the keyboard picture, which shows what each key writes, and for the tools
// that chart the glyph codes. No key of a real box goes this way.
#pragma once
#include "engine/core/glyph.h"
#include "engine/core/keys.h"

namespace engine {

// What one stroke writes into the document box, Bangla on, when the text
// before the caret is `before` and `flags` are the engine's flags; `flags`
// is left as the key leaves it.
GlyphString TypeInDocument(const GlyphString& before, KeyStroke key, EngineFlags& flags);

}  // namespace engine
