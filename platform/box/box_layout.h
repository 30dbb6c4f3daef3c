// The typing box's own document layout. It lays out each paragraph as Qt's
// QTextDocumentLayout would (same line breaks, caret rectangles and clicks),
// but keeps every paragraph's position relative: heights are summed in the
// document's own block tree, so an edit re-lays only the paragraphs it
// touched and moves nothing else, and painting visits only what is visible.
// Printing keeps Qt's layout on a copy of the document.
#pragma once
#include <QAbstractTextDocumentLayout>

namespace platform {

class BoxLayout : public QAbstractTextDocumentLayout {
  Q_OBJECT
 public:
  explicit BoxLayout(QTextDocument* doc);
  ~BoxLayout() override;

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override;
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  struct State;
  State* d_;
};

// Gives the box's document this layout.
void UseBoxLayout(QTextDocument* doc);

}  // namespace platform
