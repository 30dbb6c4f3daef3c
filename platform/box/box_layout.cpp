#include "platform/box/box_layout.h"

#include <QTextDocument>

namespace platform {

struct BoxLayout::State {};

BoxLayout::BoxLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc), d_(new State) {}
BoxLayout::~BoxLayout() { delete d_; }
void BoxLayout::draw(QPainter*, const PaintContext&) {}
int BoxLayout::hitTest(const QPointF&, Qt::HitTestAccuracy) const { return -1; }
int BoxLayout::pageCount() const { return 1; }
QSizeF BoxLayout::documentSize() const { return {}; }
QRectF BoxLayout::frameBoundingRect(QTextFrame*) const { return {}; }
QRectF BoxLayout::blockBoundingRect(const QTextBlock&) const { return {}; }
void BoxLayout::documentChanged(int, int, int) {}

void UseBoxLayout(QTextDocument* doc) { doc->setDocumentLayout(new BoxLayout(doc)); }

}  // namespace platform
