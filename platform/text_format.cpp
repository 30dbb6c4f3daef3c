#include "platform/text_format.h"

#include <QTextList>
#include <cmath>

namespace platform {

QChar StoredChar(engine::GlyphCode code) { return QChar(static_cast<char16_t>(code)); }

int GlyphOf(QChar stored) { return stored.unicode() <= 0xFF ? stored.unicode() : -1; }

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
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

QString FamilyOf(const QTextCharFormat& format) {
  QStringList families = format.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

void SetFamily(QTextCharFormat& format, const QString& family) {
  format.setFontFamilies(QStringList{family});
}

int BgrOf(const QColor& color) {
  return (color.blue() << 16) | (color.green() << 8) | color.red();
}

QColor ColorFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

qreal DocUnitsFromTwips(int twips) { return twips / 15.0; }

int TwipsFromDocUnits(qreal units) { return static_cast<int>(std::lround(units * 15.0)); }

namespace {
// Where a bulleted block keeps its first-line offset, in document units.
constexpr int kBulletFirstLine = QTextFormat::UserProperty + 1;
}  // namespace

int FirstLineTwips(const QTextBlockFormat& format) {
  if (format.hasProperty(kBulletFirstLine))
    return TwipsFromDocUnits(format.doubleProperty(kBulletFirstLine));
  return TwipsFromDocUnits(format.textIndent());
}

void SetFirstLineTwips(QTextBlockFormat& format, int twips, bool bulleted) {
  if (bulleted) {
    format.setProperty(kBulletFirstLine, DocUnitsFromTwips(twips));
    format.setTextIndent(0);
  } else {
    format.clearProperty(kBulletFirstLine);
    format.setTextIndent(DocUnitsFromTwips(twips));
  }
}

bool HasBullet(const QTextBlock& block) {
  QTextList* list = block.textList();
  return list && list->format().style() == QTextListFormat::ListDisc;
}

void SetBullet(QTextCursor& cursor, bool on) {
  QTextDocument* doc = cursor.document();
  QTextBlock first = doc->findBlock(cursor.selectionStart());
  QTextBlock last = doc->findBlock(cursor.selectionEnd());
  cursor.beginEditBlock();
  if (on) {
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    format.setIndent(0);  // the paragraph's own indents place the text
    QTextList* list = nullptr;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      if (!HasBullet(b)) {
        QTextBlockFormat f = b.blockFormat();
        SetFirstLineTwips(f, FirstLineTwips(f), true);
        QTextCursor c(b);
        c.setBlockFormat(f);
        if (!list) {
          list = c.createList(format);
        } else {
          list->add(b);
        }
      }
      if (b == last) break;
    }
  } else {
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      if (QTextList* list = b.textList()) {
        list->remove(b);
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        SetFirstLineTwips(f, FirstLineTwips(f), false);
        f.setObjectIndex(-1);
        f.setIndent(0);
        c.setBlockFormat(f);
      }
      if (b == last) break;
    }
  }
  cursor.endEditBlock();
}

}  // namespace platform
