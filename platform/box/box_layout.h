// The typing box's own document layout. It lays out each paragraph as Qt's
// QTextDocumentLayout would (same line breaks, caret rectangles, clicks and
// painting), but keeps every paragraph's position relative: heights are
// summed in the document's own block tree, so an edit lays out again only the
// paragraphs it touched and moves no other, and painting visits only what is
// visible. A long paragraph is laid out in pieces of a few lines' worth of
// text, each starting at one of its line starts, so that an edit in it lays
// out again only the lines near the edit; a key there reads the paragraph's
// format runs from a place near the edit that the layout keeps.
//
// Qt's text control asks a paragraph's own QTextLayout for caret rectangles
// and line moves; a long paragraph's lines live in its pieces, so for the
// caret in a long paragraph the owner of the widget asks CaretRect and
// LineAt instead. Printing keeps Qt's layout on a copy of the document.
#pragma once
#include <QAbstractTextDocumentLayout>
#include <memory>
#include <utility>

namespace platform {

class BoxLayout : public QAbstractTextDocumentLayout {
  Q_OBJECT
 public:
  // A paragraph of more than `longBlock` characters is laid out in pieces of
  // about `piece` characters (a key in it lays out about one piece again).
  explicit BoxLayout(QTextDocument* doc, int longBlock = 4096, int piece = 512);
  ~BoxLayout() override;

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override;
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // Whether the paragraph is laid out in pieces; whether any is.
  bool IsLong(const QTextBlock& block) const;
  bool HasLong() const;
  // Whether the paragraph is laid out to its end: past an edit, the rest of
  // a long one may wait for a pause in the typing.
  bool IsLaidOutWhole(const QTextBlock& block) const;
  // Where the caret at a document position is drawn, in document coordinates.
  QRectF CaretRect(int pos) const;
  // The line that holds a document position: its rectangle in document
  // coordinates and the positions where its text starts and ends.
  struct Line {
    QRectF rect;
    int start = 0;
    int end = 0;
  };
  Line LineAt(int pos) const;
  // Lays out the lines of long paragraphs not yet laid out whole that lie
  // between the heights `top` and `bottom`, as painting them would; true when
  // it laid out any. Their height is reckoned till then, and the lines may
  // come out taller or shorter: what lies below them moves.
  bool LayOutBetween(qreal top, qreal bottom);
  // The caret in a long paragraph is drawn where the widget's owner says, and
  // when: Qt's text control would have to read the whole paragraph to place
  // and blink it.
  void SetOwnCaret(int pos, bool on);

  // Empty when every handle on a long paragraph's format runs that the
  // layout keeps names a stretch of that paragraph that starts where the
  // layout says, taken with the paragraph's present first stretch and end;
  // else a line saying which does not. For tests: it steps through every run.
  QString CheckKeptRuns() const;
  // For tests of that check: the next change of the document leaves each
  // long paragraph's run index as it was, as a layout that missed the
  // change would hold it (the layout lays the change out without them).
  void MissNextChangeForRuns();

  // The typing box holds an edit block open (TypingBox::OpenEdit: one of
  // its undo steps, or an undo or a redo it makes) and the document may hold
  // text it has not reported yet: inside an edit block Qt reports a change
  // only when the block ends. Until the next report of a change, or until
  // the box says otherwise, the layout lays out nothing from the document: a
  // query that would need more than is laid out is answered from what is,
  // and CheckPieces names it. The layout's positions are the old text's till
  // the report, and lines read from the new text there would be taken for
  // old text and moved by the change.
  void SetUnreported(bool unreported);

  // Empty when every laid-out piece of a long paragraph, and every piece
  // kept for later, holds the text and the formats the document holds at its
  // place, and nothing was asked to be laid out while a change was
  // unreported; else a line naming the first that does not. For tests: it
  // reads every long paragraph whole.
  QString CheckPieces() const;

  // Empty when the layout's records of long paragraphs and of paragraphs
  // wider than the page stand in order by position, none kept twice, each
  // of a wide one naming a paragraph at its place, and each long
  // paragraph's record of its reach as wide as its lines laid out; else a
  // line naming the first that does not. For tests.
  QString CheckRecords() const;

  // The paragraphs the last change of the document laid out again, by
  // number, first and last (every paragraph where it laid out the whole
  // document). For tests.
  std::pair<int, int> LastChangeLaidOut() const;

 signals:
  // Lines of a long paragraph were laid out outside an edit (at a pause in
  // the typing, or as a query needed them) where their height was reckoned,
  // and came out taller or shorter: what lay at or below the height `below`
  // moved down by `by` (up where it is negative). A view whose top lies there
  // moves with it, or what it shows would move under the reader.
  void MovedBelow(qreal below, qreal by);

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  void LayOutChange(int from, int charsRemoved, int charsAdded);
  struct State;
  std::unique_ptr<State> d_;
};

// The rectangle of a list paragraph's bullet, left of its first line and
// sized by the paragraph's first character (by its mark where it is empty):
// `offset` is where the paragraph's layout `tl`, or the layout of its first
// piece, is placed. Empty where `tl` holds no line.
QRectF BulletRect(const QPointF& offset, const QTextBlock& block, const QTextLayout* tl);
// Draws that bullet, `ink` the text's brush; a selection over the bullet lays
// its background under it.
void DrawBullet(QPainter* painter, const QPointF& offset, const QTextBlock& block,
                const QTextLayout* tl, const QBrush& ink, const QTextCharFormat* selection = nullptr);

// Gives the box's document this layout.
void UseBoxLayout(QTextDocument* doc);
BoxLayout* BoxLayoutOf(const QTextDocument* doc);

}  // namespace platform
