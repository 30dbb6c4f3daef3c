/*
 * Converts glyph codes, font families, colours and indents between the program's values and a
 * QTextDocument, and puts disc bullets on and off. Indents convert at 15 twips per document unit.
 * A bulleted block keeps its first-line offset in a user property, with textIndent at zero.
 * BulletLists groups consecutive bulleted blocks into QTextLists of at most kListLength blocks,
 * and SetBullet and InsertText go through it, so new bullets join a short list or start one of
 * their own.
 */
#include "platform/text_format.h"

#include <QTextList>
#include <cmath>

namespace platform {

QChar StoredChar(engine::GlyphCode code) { return QChar(static_cast<char16_t>(code)); }

// Characters 0 to 0xFF map to themselves; any higher character gives -1.
int GlyphOf(QChar stored) { return stored.unicode() <= 0xFF ? stored.unicode() : -1; }

QString FamilyOf(const QTextCharFormat& format) {
  QStringList families = format.fontFamilies().toStringList();
  // Only the first family is reported; an empty list gives an empty string.
  return families.isEmpty() ? QString() : families.first();
}

void SetFamily(QTextCharFormat& format, const QString& family) {
  format.setFontFamilies(QStringList{family});
}

int BgrOf(const QColor& color) {
  // For example, red (255,0,0) gives 0x0000FF and blue gives 0xFF0000.
  return (color.blue() << 16) | (color.green() << 8) | color.red();
}

QColor ColorFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// 1440 twips per inch over 96 units per inch is 15: 720 twips, half an inch, is 48 units.
qreal DocUnitsFromTwips(int twips) { return twips / 15.0; }

// Rounds to the nearest twip, so a value made by DocUnitsFromTwips converts back exactly.
int TwipsFromDocUnits(qreal units) { return static_cast<int>(std::lround(units * 15.0)); }

namespace {
// Where a bulleted block keeps its first-line offset, in document units.
constexpr int kBulletFirstLine = QTextFormat::UserProperty + 1;
}  // namespace

int FirstLineTwips(const QTextBlockFormat& format) {
  // A bulleted block's textIndent is zero, so the property, when present, holds the real offset.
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
  // Only disc-style lists count; a block in a list of any other style is not bulleted.
  return list && list->format().style() == QTextListFormat::ListDisc;
}

namespace {
// A join to a list of this length costs a microsecond or two; a list for
// every paragraph would cost each a few hundred bytes.
constexpr int kListLength = 32;
}  // namespace

void BulletLists::Continue(QTextList* list) {
  list_ = list;
  // The count is read once; later joins are tracked in length_ alone.
  length_ = list ? list->count() : 0;
}

void BulletLists::Add(QTextCursor& cursor) {
  // A list that already holds kListLength blocks gets no more, so new bullets start another list.
  if (list_ && length_ < kListLength) {
    list_->add(cursor.block());
    ++length_;
    return;
  }
  QTextListFormat format;
  format.setStyle(QTextListFormat::ListDisc);
  format.setIndent(0);  // the paragraph's own indents place the text
  // createList makes the cursor's block the first item of the new list.
  list_ = cursor.createList(format);
  length_ = 1;
}

void InsertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
  constexpr QChar kBreak = QChar::ParagraphSeparator;
  // Text without a paragraph separator makes no new blocks, so Qt's own insertion is enough.
  if (!text.contains(kBreak)) {
    cursor.insertText(text, format);
    return;
  }
  cursor.beginEditBlock();
  if (cursor.hasSelection()) cursor.removeSelectedText();
  const QTextBlock first = cursor.block();
  // A block without a bullet takes Qt's insertion as it is.
  if (!HasBullet(first)) {
    cursor.insertText(text, format);
    cursor.endEditBlock();
    return;
  }
  // The new paragraphs are made outside any list, then bulleted.
  QTextBlockFormat outside = cursor.blockFormat();
  // The copy keeps the bulleted first-line property, as Add expects, while a cleared object index
  // keeps insertBlock from adding the new blocks to the list.
  outside.setObjectIndex(-1);
  for (qsizetype from = 0;;) {
    const qsizetype end = text.indexOf(kBreak, from);
    const QString line = text.mid(from, end < 0 ? -1 : end - from);
    // An empty line inserts no text but still gets its own block from the break.
    if (!line.isEmpty()) cursor.insertText(line, format);
    if (end < 0) break;
    cursor.insertBlock(outside, format);
    from = end + 1;
  }
  BulletLists lists;
  // New bullets join the first block's list until it holds kListLength blocks.
  lists.Continue(first.textList());
  const QTextBlock last = cursor.block();
  // The first block keeps its list. The loop stops at the cursor's block, which is the last one
  // made.
  for (QTextBlock b = first.next(); b.isValid(); b = b.next()) {
    QTextCursor at(b);
    lists.Add(at);
    if (b == last) break;
  }
  cursor.endEditBlock();
}

// The paragraphs after the written breaks take the first one's format, and
// where it is bulleted they join its list while that stays short.
bool InsertKeepsParagraphs(const QTextCursor& cursor) {
  const QTextDocument* doc = cursor.document();
  const QTextBlock first = doc->findBlock(cursor.selectionStart());
  const QTextBlock last = doc->findBlock(cursor.selectionEnd());
  // Inserted blocks copy the first block's format, so each later block must already match it.
  for (QTextBlock b = first.next(); b.isValid() && b.position() <= last.position(); b = b.next()) {
    if (b.blockFormat() != first.blockFormat()) return false;
  }
  // A list that is already long would send the new bullets to another list.
  return !HasBullet(first) || first.textList()->count() <= kListLength;
}

void SetBullet(QTextCursor& cursor, bool on) {
  QTextDocument* doc = cursor.document();
  QTextBlock first = doc->findBlock(cursor.selectionStart());
  QTextBlock last = doc->findBlock(cursor.selectionEnd());
  cursor.beginEditBlock();
  if (on) {
    BulletLists lists;
    // Blocks that already have a bullet keep their lists; the others are bulleted in order through
    // one BulletLists.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      if (!HasBullet(b)) {
        QTextBlockFormat f = b.blockFormat();
        // The offset is read before it moves from textIndent into the property.
        SetFirstLineTwips(f, FirstLineTwips(f), true);
        QTextCursor c(b);
        c.setBlockFormat(f);
        lists.Add(c);
      }
      if (b == last) break;
    }
  } else {
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      if (QTextList* list = b.textList()) {
        list->remove(b);
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        // The offset moves back from the property into textIndent, and the object index and indent
        // are cleared.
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
