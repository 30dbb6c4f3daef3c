// How glyph codes are held in Qt text. Every place where glyph codes cross
// into or out of a Qt string (the typing box, RTF, the clipboard) goes
// through these two functions, so the mapping can change in one place.
#pragma once
#include <QChar>

#include "engine/core/glyph.h"

namespace platform {

// The character that holds a glyph code inside a QTextDocument.
QChar StoredChar(engine::GlyphCode code);
// The glyph code a stored character holds; -1 for a character that holds none.
int GlyphOf(QChar stored);

}  // namespace platform
