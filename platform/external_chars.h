// Glyph codes as characters of the outside world (clipboard, drag and drop,
// typed characters, Unicode in document files). Kept apart from
// text_format.h, which re-exports it, so that code without Qt can use it too.
#pragma once
#include "engine/core/glyph.h"

namespace platform {

// Codes 128..159 stand for their Windows-1252 characters, the five codes that
// page leaves unassigned keep U+0081.. as they are, and every other code is
// its own Latin-1 character.
char32_t ExternalCharOf(engine::GlyphCode code);
// The glyph code of an outside character; -1 for a character above 255 that
// is not one of the page's 27 extras.
int GlyphOfExternal(char32_t c);

}  // namespace platform
