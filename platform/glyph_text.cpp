/*
 * A glyph code is stored as the UTF-16 unit of equal value; units above 0xFF hold none.
 */
#include "platform/glyph_text.h"

namespace platform {

QChar StoredChar(engine::GlyphCode code) { return QChar(static_cast<char16_t>(code)); }

int GlyphOf(QChar stored) { return stored.unicode() <= 0xFF ? stored.unicode() : -1; }

}  // namespace platform
