// The pictures of the information windows, drawn by the program itself.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QSize>

#include "engine/core/glyph.h"

namespace app {

// What the key of a character writes when it is typed alone into an empty
// document in Bangla mode: asked of the engine, so the keyboard picture
// always shows the keys as they type.
engine::GlyphString GlyphsOfKey(char key);

// Where the keys of the keyboard layout begin, under its title, and the
// colour of its paper.
inline constexpr int kKeyboardPictureTop = 40;
inline const QColor kKeyboardPaper(255, 255, 224);
// The keyboard layout: a title and under it the four rows of keys, sharing
// the height, each key with its Latin characters and what they write.
QPixmap KeyboardLayoutPicture(QSize size);
// The Zemvik key (the backquote) and what it does.
QPixmap ZemvikKeyPicture(QSize size);
// The About box's picture.
QPixmap AboutPicture(QSize size);

}  // namespace app
