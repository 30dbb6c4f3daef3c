/*
 * Draws the help windows' pictures into new pixmaps with QPainter: a keyboard layout whose key
 * faces are asked of the typing engine, a single key with a cycle arrow and a note, and an open
 * book over a gradient. GlyphsOfKey types one key's stroke into an empty document, and TextOf
 * turns the glyph codes it returns into stored characters drawn in the kOrlim family, so the
 * layout picture follows whatever the engine writes. Each picture function takes its target size,
 * paints everything at once and keeps no state between calls.
 */
#include "app/help_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "app/font_names.h"
#include "engine/core/type_in_document.h"
#include "platform/text_format.h"

namespace app {

namespace {

// Glyph codes become stored characters one by one, in order; an empty glyph string gives an empty
// QString, so a key the engine writes nothing for gets a blank face.
QString TextOf(const engine::GlyphString& glyphs) {
  QString s;
  for (engine::GlyphCode g : glyphs) s += platform::StoredChar(g);
  return s;
}

// Only the family and the point size are set; everything else stays the default QFont's.
QFont GlyphFont(double points) {
  QFont f;
  f.setFamilies({kOrlim});
  f.setPointSizeF(points);
  return f;
}

// Shifted and plain character of each key, row by row.
constexpr const char* kRows[][2] = {
    {"~!@#$%^&*()_+", "`1234567890-="},
    {"QWERTYUIOP{}|", "qwertyuiop[]\\"},
    {"ASDFGHJKL:\"", "asdfghjkl;'"},
    {"ZXCVBNM<>?", "zxcvbnm,./"},
};

}  // namespace

// The key goes through unsigned char so a byte above 127 reaches StrokeForChar as a positive
// value, not a negative char. Fresh default flags and an empty document mean no earlier text can
// change what the key writes.
engine::GlyphString GlyphsOfKey(char key) {
  engine::EngineFlags flags;
  return engine::TypeInDocument({}, engine::StrokeForChar(static_cast<unsigned char>(key)), flags);
}

// The paper is filled before painting, and the key rows sit under kKeyboardPictureTop, which
// leaves room for the title.
QPixmap KeyboardLayoutPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(kKeyboardPaper);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QFont title = p.font();
  title.setBold(true);
  title.setPointSizeF(11);
  p.setFont(title);
  p.drawText(QRect(0, 6, size.width(), 24), Qt::AlignCenter, "Keyboard Layout (Bangla mode)");

  const int margin = 6;
  // Thirteen widths fit the longest rows; for a width of 453 pixels keyW is (453 - 12) / 13 = 33
  // after integer division, and for a height of 300 keyH is (300 - 40 - 6) / 4 = 63.
  const int keyW = (size.width() - 2 * margin) / 13;
  const int keyH = (size.height() - kKeyboardPictureTop - margin) / 4;
  const QFont latin = [] {
    QFont f;
    f.setPointSizeF(7.5);
    return f;
  }();
  for (int r = 0; r < 4; ++r) {
    const QString shifted = kRows[r][0], plain = kRows[r][1];
    // Each row starts a third of a key further right than the row above it; with keyW 33 the rows
    // start at x 6, 17, 28 and 39.
    const int x0 = margin + r * keyW / 3;
    const int y = kKeyboardPictureTop + r * keyH;
    // In every row the shifted and plain strings have the same length, so shifted[k] stays in
    // range while k runs over plain.
    for (int k = 0; k < plain.size(); ++k) {
      // The 3 and 4 pixels taken off leave gaps between neighbouring keys.
      const QRect cell(x0 + k * keyW, y, keyW - 3, keyH - 4);
      p.setPen(QColor(96, 96, 96));
      p.setBrush(QColor(250, 250, 250));
      p.drawRoundedRect(cell, 4, 4);
      // The upper half holds the shifted character and the lower half the plain one; with an odd
      // cell height the integer halves leave the last pixel row unused.
      const QRect upper(cell.x(), cell.y(), cell.width(), cell.height() / 2);
      const QRect lower(cell.x(), cell.y() + cell.height() / 2, cell.width(), cell.height() / 2);
      p.setFont(latin);
      p.setPen(QColor(128, 0, 0));
      // Latin characters go top-left in dark red at 7.5 points; the engine's glyphs go
      // bottom-right in black at 11 points.
      p.drawText(upper.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, shifted.mid(k, 1));
      p.drawText(lower.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, plain.mid(k, 1));
      p.setFont(GlyphFont(11));
      p.setPen(Qt::black);
      // Every character in kRows is ASCII, so narrowing the QChar to char keeps its value.
      const auto face = [](QChar c) { return TextOf(GlyphsOfKey(static_cast<char>(c.unicode()))); };
      p.drawText(upper.adjusted(2, 6, -2, 0), Qt::AlignRight | Qt::AlignBottom, face(shifted[k]));
      p.drawText(lower.adjusted(2, 6, -2, -2), Qt::AlignRight | Qt::AlignBottom, face(plain[k]));
    }
  }
  return pixmap;
}

QPixmap ZemvikKeyPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor(240, 248, 255));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A 120 by 110 key, centred across the width, 24 pixels from the top.
  const QRect key(size.width() / 2 - 60, 24, 120, 110);
  p.setPen(QPen(QColor(64, 64, 64), 2));
  p.setBrush(QColor(255, 255, 240));
  p.drawRoundedRect(key, 10, 10);
  QFont big = p.font();
  big.setPointSizeF(30);
  big.setBold(true);
  p.setFont(big);
  // Tilde in the upper half and backquote in the lower, as the two characters sit on the key.
  p.drawText(key.adjusted(0, 2, 0, -key.height() / 2), Qt::AlignCenter, "~");
  p.drawText(key.adjusted(0, key.height() / 2 - 10, 0, 0), Qt::AlignCenter, "`");
  // The cycle: the same key again brings the next form.
  p.setPen(QPen(QColor(192, 0, 0), 3));
  p.setBrush(Qt::NoBrush);
  const QRect arc(key.right() + 10, key.top() + 10, 70, 90);
  // Qt measures arcs in sixteenths of a degree: the arc starts at twelve o'clock and sweeps 270
  // degrees clockwise, because the span is negative.
  p.drawArc(arc, 90 * 16, -270 * 16);
  QFont text = p.font();
  text.setPointSizeF(10);
  text.setBold(false);
  p.setFont(text);
  p.setPen(Qt::black);
  // The note begins 16 pixels under the key and its box ends 54 pixels above the picture's bottom,
  // so the wrapped text never runs into that strip.
  p.drawText(QRect(12, key.bottom() + 16, size.width() - 24, size.height() - key.bottom() - 70),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             "The Zemvik key is the key left of 1. Press it after a letter to turn the letters "
             "before the caret into their other form; press it again for the next form.");
  return pixmap;
}

// No fill is needed first: the gradient fillRect covers the whole pixmap, running from top to
// bottom.
QPixmap AboutPicture(QSize size) {
  QPixmap pixmap(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(128, 128, 255));
  sky.setColorAt(1, QColor(255, 255, 192));
  p.fillRect(pixmap.rect(), sky);
  // An open book.
  const int cx = size.width() / 2, cy = size.height() / 2;
  QPainterPath left, right;
  left.moveTo(cx, cy - 40);
  left.cubicTo(cx - 30, cy - 60, cx - 70, cy - 50, cx - 80, cy - 40);
  left.lineTo(cx - 80, cy + 50);
  left.cubicTo(cx - 70, cy + 40, cx - 30, cy + 30, cx, cy + 50);
  left.closeSubpath();
  // The transform maps x to 2*cx - x, mirroring the left page about the spine at cx; for example a
  // point at cx - 80 lands at cx + 80.
  right = QTransform(-1, 0, 0, 1, 2 * cx, 0).map(left);
  p.setPen(QPen(QColor(64, 64, 0), 2));
  p.setBrush(Qt::white);
  p.drawPath(left);
  p.drawPath(right);
  QFont f = p.font();
  f.setPointSizeF(16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(64, 64, 128));
  // The name goes under the book, whose lowest point is cy + 50.
  p.drawText(QRect(0, cy + 60, size.width(), 40), Qt::AlignCenter, "Talvenor");
  return pixmap;
}

}  // namespace app
