// How a document's glyphs and formats are held in a QTextDocument. The typing
// box, the RTF reader and writer and the clipboard all go through these
// functions, so that what one writes the others read back exactly.
#pragma once
#include <QChar>
#include <QColor>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include "engine/core/glyph.h"
#include "platform/external_chars.h"

namespace platform {

// The character that holds a glyph code inside a QTextDocument.
QChar StoredChar(engine::GlyphCode code);
// The glyph code a stored character holds; -1 for a character that holds none.
int GlyphOf(QChar stored);

// The font family as the user or the file asked for it, even when the font
// is not installed and Qt draws another one.
QString FamilyOf(const QTextCharFormat& format);
void SetFamily(QTextCharFormat& format, const QString& family);

// Colours as 0xBBGGRR values.
int BgrOf(const QColor& color);
QColor ColorFromBgr(int bgr);

// Indents are kept in twips (1440 per inch) at the edges; the document lays
// out in pixels of 1/96 inch.
qreal DocUnitsFromTwips(int twips);
int TwipsFromDocUnits(qreal units);

// A paragraph's first line starts this far right of its other lines (the
// file's first-line indent; negative for a hanging first line), in twips.
// Qt draws a bullet just left of the first line's text, so a bulleted block
// lays its first line out where its other lines start and keeps the offset
// aside: the bullet then stands in the hanging gap, as a file means it.
int FirstLineTwips(const QTextBlockFormat& format);
void SetFirstLineTwips(QTextBlockFormat& format, int twips, bool bulleted);

// A bulleted paragraph is a block of a disc-style list.
bool HasBullet(const QTextBlock& block);
// Puts the bullet on or off for every block the cursor's selection touches.
void SetBullet(QTextCursor& cursor, bool on);

// Puts bullets on blocks one after another, as a run of bulleted paragraphs
// is read, bulleted at once or written into a bulleted paragraph. Qt goes
// over every block of a list whenever a block joins or leaves it, so one list
// for a whole run would cost time that grows with the square of the run's
// length; instead a run is cut into lists of a bounded length. A bullet shows
// no number, so nothing tells the lists of a run apart, in the box, in a file
// or on paper.
class BulletLists {
 public:
  // The next bullets join this list while it is short, then lists of their own.
  void Continue(class QTextList* list);
  // Bullets the cursor's block, whose first-line offset SetFirstLineTwips
  // already keeps aside as a bulleted block's.
  void Add(QTextCursor& cursor);
  // The run ends: the next bullet starts a list of its own.
  void EndRun() { list_ = nullptr; }

 private:
  class QTextList* list_ = nullptr;
  int length_ = 0;
};

// QTextCursor::insertText, but the paragraphs that text with line breaks makes
// inside a bulleted paragraph get their bullets from BulletLists: Qt would
// put every one of them into the paragraph's list, one after another.
void InsertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);
// Whether InsertText of the selection's own text over it gives every paragraph
// the selection touches the format it has now.
bool InsertKeepsParagraphs(const QTextCursor& cursor);

}  // namespace platform
