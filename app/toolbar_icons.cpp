#include "app/toolbar_icons.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include "app/ui_tables.h"

namespace app {

namespace {

struct IconRow {
  const char* key;
  const char* themeName;  // a freedesktop icon name; null: always drawn
  const char* drawn;      // the short text of the drawn picture
};

// A row for every button of the toolbar's table. The keyboard-mode and spell
// buttons have no standard picture. The themes' keyboards are grey all over
// and look disabled on an enabled button: the Keyboard button's picture is
// drawn.
constexpr IconRow kIcons[] = {
    {"New", "document-new", "N"},
    {"Open", "document-open", "O"},
    {"Save", "document-save", "S"},
    {"Print", "document-print", "P"},
    {"Cut", "edit-cut", "X"},
    {"Copy", "edit-copy", "C"},
    {"Paste", "edit-paste", "V"},
    {"FindReplace", "edit-find-replace", "F"},
    {"Spell", nullptr, "abc"},
    {"Bold", "format-text-bold", "B"},
    {"Italic", "format-text-italic", "I"},
    {"Underline", "format-text-underline", "U"},
    {"Left", "format-justify-left", "L"},
    {"Center", "format-justify-center", "C"},
    {"Right", "format-justify-right", "R"},
    {"Justify", "format-justify-fill", "J"},
    {"Number", nullptr, "1."},
    {"Bullet", nullptr, "\u2022"},
    {"Bangla", nullptr, "Bn"},
    {"English", nullptr, "En"},
    {"EnableDisable", "system-lock-screen", "M"},
    {"Refresh", "view-refresh", "\u21bb"},
    {"Help", "help-browser", "?"},
    {"Keyboard", nullptr, "\u2328"},
    {"Bijoy", nullptr, "Bj"},
    {"Munir", nullptr, "Mu"},
    {"AutoSpellOn", nullptr, "\u2713"},
    {"AutoSpellOff", nullptr, "\u2717"},
};

constexpr int kSide = 22;
const QString kBulletMark = QStringLiteral("\u2022");
const QString kKeyboardMark = QStringLiteral("\u2328");

// A keyboard seen from above: dark keys on a light body with a blue rim.
void DrawKeyboard(QPainter& p) {
  QPainterPath body;
  body.addRoundedRect(QRectF(1.5, 4.5, kSide - 3, kSide - 8), 2, 2);
  p.fillPath(body, QColor(0xF4, 0xF4, 0xF0));
  p.setPen(QPen(QColor(0x20, 0x4A, 0x87), 1));
  p.drawPath(body);
  const QColor key(0x2E, 0x34, 0x36);
  for (int row = 0; row < 3; ++row) {
    const int y = 7 + row * 3;
    for (int x = 4 + row % 2; x + 2 <= kSide - 4; x += 3) p.fillRect(x, y, 2, 2, key);
  }
  p.fillRect(7, 16, kSide - 14, 2, key);  // the space bar
}

// The Tango theme's files of a name, looked up in the icon folders without
// making it the program's theme.
QIcon TangoIcon(const QString& name) {
  QStringList roots = QIcon::themeSearchPaths();
  roots += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                     QStandardPaths::LocateDirectory);
  QIcon icon;
  for (const QString& root : roots) {
    for (const char* size : {"16x16", "22x22", "24x24", "32x32"}) {
      for (const char* context : {"actions", "apps", "devices"}) {
        const QString file = QString("%1/Tango/%2/%3/%4.png").arg(root, size, context, name);
        if (QFileInfo::exists(file)) icon.addFile(file);
      }
    }
    if (!icon.isNull()) break;
  }
  return icon;
}

// A key cap with a short text on it.
QIcon DrawnIcon(const QString& text) {
  QPixmap pixmap(kSide, kSide);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (text == kKeyboardMark) {
    DrawKeyboard(p);
    p.end();
    return QIcon(pixmap);
  }
  QPainterPath cap;
  cap.addRoundedRect(QRectF(1.5, 2.5, kSide - 3, kSide - 5), 3, 3);
  p.fillPath(cap, QColor(0xF4, 0xF4, 0xF0));
  p.setPen(QPen(QColor(0x55, 0x57, 0x53), 1));
  p.drawPath(cap);
  QFont font = p.font();
  font.setPixelSize(text.size() > 2 ? 8 : text.size() == 2 ? 10 : 13);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0x20, 0x4A, 0x87));
  if (text == kBulletMark) {
    // Three bulleted lines.
    for (int line = 0; line < 3; ++line) {
      const qreal y = 7.5 + line * 4;
      p.setBrush(QColor(0x20, 0x4A, 0x87));
      p.drawEllipse(QPointF(6, y), 1.2, 1.2);
      p.drawLine(QPointF(9, y), QPointF(17, y));
    }
  } else {
    p.drawText(QRectF(1, 2, kSide - 2, kSide - 4), Qt::AlignCenter, text);
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolbarIcon(const QString& key) {
  for (const IconRow& row : kIcons) {
    if (key != row.key) continue;
    if (row.themeName) {
      // A theme whose pictures cannot be read here (drawings without the
      // plugin for them) gives an icon that paints nothing.
      auto paints = [](const QIcon& icon) { return !icon.pixmap(kSide).isNull(); };
      QIcon icon = QIcon::fromTheme(row.themeName);
      if (!paints(icon)) icon = TangoIcon(row.themeName);
      if (paints(icon)) return icon;
    }
    return DrawnIcon(QString::fromUtf8(row.drawn));
  }
  NoRow("toolbar picture", key.toStdString());
}

}  // namespace app
