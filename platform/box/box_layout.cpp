#include "platform/box/box_layout.h"

#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QtMath>
#include <algorithm>
#include <climits>

namespace platform {

namespace {

// Each block's height, gap above it included, is kept in the document's own
// block tree (the field Qt calls the block's line count), in eighths of a
// pixel. The tree sums it, so a block's top and the block at a height are
// found in logarithmic time, and a block that grows moves no other block.
constexpr int kUnit = 8;

int ToUnits(qreal px) { return static_cast<int>(std::lround(px * kUnit)); }
qreal FromUnits(qint64 units) { return static_cast<qreal>(units) / kUnit; }

// Qt's layout computes in 26.6 fixed point; rounding the same way keeps our
// lines on the same pixels.
qreal Fixed(qreal x) { return qRound(x * 64.0) / 64.0; }

struct LineHeights {
  qreal height;      // what the line adds to the paragraph
  qreal adjustment;  // how far the line is drawn above its slot
};

LineHeights HeightsOf(const QTextBlockFormat& format, const QTextLine& line) {
  const qreal raw = qCeil(line.ascent() + line.descent() + line.leading());
  const qreal height = Fixed(format.lineHeight(raw, 1.0));
  switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
      return {height, Fixed(line.ascent() + qMax(line.leading(), qreal(0))) - Fixed(height * 4 / 5)};
    case QTextBlockFormat::MinimumHeight:
      return {height, Fixed(line.height()) - height};
    default:
      return {height, 0};
  }
}

}  // namespace

struct BoxLayout::State {
  QTextDocument* doc;
  qreal width = -1;      // the page width the lines were broken for
  bool laidOut = false;  // every block has its lines and its height

  qreal Margin() const { return doc->documentMargin(); }
  qreal PageWidth() const { return doc->pageSize().width(); }

  qreal Indent(const QTextBlockFormat& format) const {
    qreal indent = format.indent();
    if (QTextObject* object = doc->objectForFormat(format))
      indent += object->format().toListFormat().indent();
    return indent * doc->indentWidth();
  }

  // The gap between a block and the one before it.
  static qreal Gap(const QTextBlock& block, const QTextBlockFormat& format) {
    const QTextBlock before = block.previous();
    if (!before.isValid()) return 0;
    return qMax(format.topMargin(), before.blockFormat().bottomMargin());
  }

  // Breaks a block into lines for the page width; returns its height.
  qreal LayBlock(const QTextBlock& block) const {
    QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection dir = block.textDirection();

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(dir);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment)) align = format.alignment();
    option.setAlignment(QStyle::visualAlignment(dir, align));
    const qreal page = PageWidth();
    if (format.nonBreakableLines() || page < 0) option.setWrapMode(QTextOption::ManualWrap);
    tl->setTextOption(option);

    const qreal indent = Fixed(Indent(format));
    const qreal leftMargins = Fixed(format.leftMargin()) + (dir == Qt::RightToLeft ? 0 : indent);
    const qreal rightMargins = Fixed(format.rightMargin()) + (dir == Qt::RightToLeft ? indent : 0);
    const qreal xLeft = Fixed(Margin());
    const qreal xRight = page < 0 ? qreal(INT_MAX / 256) : Fixed(page) - xLeft;
    const qreal l = xLeft + leftMargins;
    const qreal r = xRight - rightMargins;

    tl->setPosition(QPointF(xLeft, 0));
    tl->beginLayout();
    qreal y = 0;
    bool first = true;
    for (;;) {
      QTextLine line = tl->createLine();
      if (!line.isValid()) break;
      line.setLeadingIncluded(true);
      qreal left = l, right = r;
      if (first) {
        const qreal textIndent = Fixed(format.textIndent());
        if (dir == Qt::LeftToRight) {
          left += textIndent;
        } else {
          right -= textIndent;
        }
        first = false;
      }
      line.setLineWidth(right - left);
      const LineHeights h = HeightsOf(format, line);
      line.setPosition(QPointF(left - xLeft, y - h.adjustment));
      y += h.height;
    }
    tl->endLayout();
    return y;
  }

  // The height of a block's lines as last laid out.
  static qreal LinesHeight(const QTextBlock& block) {
    const QTextLayout* tl = block.layout();
    const int n = tl->lineCount();
    if (n == 0) return 0;
    const QTextBlockFormat format = block.blockFormat();
    const QTextLine last = tl->lineAt(n - 1);
    const LineHeights h = HeightsOf(format, last);
    return last.y() + h.adjustment + h.height;
  }

  // Lays a block out; true when its height changed.
  bool Update(const QTextBlock& block) const {
    const qreal lines = LayBlock(block);
    return Store(block, Gap(block, block.blockFormat()) + lines);
  }
  static bool Store(const QTextBlock& block, qreal height) {
    const int units = std::max(1, ToUnits(height));
    if (block.lineCount() == units) return false;
    QTextBlock b = block;
    b.setLineCount(units);
    return true;
  }

  qreal Top(const QTextBlock& block) const {
    return Fixed(Margin()) + FromUnits(block.firstLineNumber());
  }
  // Where the block's first line starts: below the gap.
  qreal TextTop(const QTextBlock& block) const {
    return Top(block) + Gap(block, block.blockFormat());
  }
  qreal ContentHeight() const {
    const QTextBlock last = doc->lastBlock();
    return FromUnits(static_cast<qint64>(last.firstLineNumber()) + last.lineCount()) +
           last.blockFormat().bottomMargin();
  }

  // The block at a height of the document; the first or the last block
  // beyond its ends.
  QTextBlock BlockAt(qreal y) const {
    const qreal rel = y - Fixed(Margin());
    if (rel < 0) return doc->firstBlock();
    QTextBlock b = doc->findBlockByLineNumber(static_cast<int>(rel * kUnit));
    return b.isValid() ? b : doc->lastBlock();
  }

  void LayAll() {
    width = PageWidth();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) Update(b);
    laidOut = true;
  }
  void Ensure() {
    if (!laidOut || width != PageWidth()) LayAll();
  }
};

BoxLayout::BoxLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc), d_(new State{doc}) {}

BoxLayout::~BoxLayout() { delete d_; }

void BoxLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  Q_UNUSED(charsRemoved);
  QTextDocument* doc = d_->doc;
  if (!d_->laidOut || d_->width != d_->PageWidth()) {
    d_->LayAll();
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, 1e9, 1e9));
    return;
  }
  QTextBlock first = doc->findBlock(from);
  if (!first.isValid()) first = doc->lastBlock();
  QTextBlock last = doc->findBlock(from + charsAdded);
  if (!last.isValid()) last = doc->lastBlock();
  bool moved = false;
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    moved |= d_->Update(b);
    if (b == last) break;
  }
  // The block after keeps its lines, but its gap depends on the one before.
  if (const QTextBlock next = last.next(); next.isValid()) {
    moved |= State::Store(next, State::Gap(next, next.blockFormat()) + State::LinesHeight(next));
  }
  const qreal top = d_->Top(first);
  if (moved) {
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, top, 1e9, 1e9));
  } else {
    emit update(QRectF(0, top, 1e9, d_->Top(last) + FromUnits(last.lineCount()) - top));
  }
}

QSizeF BoxLayout::documentSize() const {
  d_->Ensure();
  const qreal page = d_->PageWidth();
  const qreal margin = Fixed(d_->Margin());
  return {page < 0 ? 0 : page, margin + d_->ContentHeight() + margin};
}

int BoxLayout::pageCount() const { return 1; }

QRectF BoxLayout::frameBoundingRect(QTextFrame*) const { return {QPointF(0, 0), documentSize()}; }

QRectF BoxLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid() || block.document() != d_->doc) return {};
  d_->Ensure();
  const QTextLayout* tl = block.layout();
  QRectF rect = tl->boundingRect();
  rect.moveTopLeft(QPointF(tl->position().x(), d_->TextTop(block)));
  return rect;
}

int BoxLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  d_->Ensure();
  QTextDocument* doc = d_->doc;
  const QTextBlock lastBlock = doc->lastBlock();
  int lastPos = lastBlock.position() + lastBlock.length() - 1;
  if (!lastBlock.layout()->preeditAreaText().isEmpty())
    lastPos += static_cast<int>(lastBlock.layout()->preeditAreaText().size());
  const QSizeF size = documentSize();
  if (point.y() < 0) return accuracy == Qt::ExactHit ? -1 : 0;
  if (point.y() > size.height())
    return accuracy == Qt::ExactHit ? -1 : lastPos;

  const QTextBlock block = d_->BlockAt(point.y());
  const QTextLayout* tl = block.layout();
  const qreal top = d_->TextTop(block);
  const QPointF pos = point - QPointF(tl->position().x(), top);
  int off = 0;
  bool exact = false;
  bool inside = false;
  if (pos.y() + block.blockFormat().topMargin() < 0) {
    off = 0;  // in the gap above the block
  } else if (tl->lineCount() && pos.y() > tl->boundingRect().bottom()) {
    off = block.length() - 1;
  } else {
    inside = true;
    for (int i = 0; i < tl->lineCount(); ++i) {
      const QTextLine line = tl->lineAt(i);
      const QRectF lr = line.naturalTextRect();
      if (lr.top() > pos.y()) {
        off = qMin(off, line.textStart());
      } else if (lr.bottom() <= pos.y()) {
        off = qMax(off, line.textStart() + line.textLength());
      } else {
        exact = lr.left() <= pos.x() && lr.right() >= pos.x();
        off = line.xToCursor(pos.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                               : QTextLine::CursorBetweenCharacters);
        break;
      }
    }
  }
  if (accuracy == Qt::ExactHit && !(inside && exact)) return -1;
  return std::clamp(block.position() + off, 0, lastPos);
}

namespace {

// The bullet of a list paragraph, left of its first line, as Qt draws it.
void DrawBullet(QPainter* painter, const QPointF& offset, const QTextBlock& block,
                const QAbstractTextDocumentLayout::PaintContext& context,
                const QTextCharFormat* selection) {
  const QTextLayout* tl = block.layout();
  if (tl->lineCount() == 0) return;
  const QTextCharFormat charFormat = block.charFormat();
  const QFontMetrics metrics(charFormat.font());
  const QTextLine firstLine = tl->lineAt(0);
  const Qt::LayoutDirection dir = block.textDirection();
  QPointF pos = (offset + tl->position()).toPoint();
  const QRectF textRect = firstLine.naturalTextRect();
  pos += textRect.topLeft().toPoint();
  if (dir == Qt::RightToLeft) pos.rx() += textRect.width();

  const qreal side = metrics.lineSpacing() / 3;
  QRectF r(pos, QSizeF(side, side));
  qreal xoff = metrics.horizontalAdvance(QLatin1Char(' '));
  if (dir == Qt::LeftToRight) xoff = -xoff - side;
  r.translate(xoff, (metrics.height() / 2) - (side / 2));

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (selection) {
    painter->setPen(QPen(selection->foreground(), 0));
    painter->fillRect(r, selection->background());
  } else {
    QBrush fg = charFormat.foreground();
    if (fg == Qt::NoBrush) fg = context.palette.text();
    painter->setPen(QPen(fg, 0));
  }
  painter->setBrush(painter->pen().brush());
  painter->setPen(Qt::NoPen);
  painter->drawEllipse(r);
  painter->restore();
}

}  // namespace

void BoxLayout::draw(QPainter* painter, const PaintContext& context) {
  d_->Ensure();
  QTextDocument* doc = d_->doc;
  const QRectF clip = context.clip;
  const qreal clipTop = clip.isValid() ? clip.top() : 0;
  const qreal clipBottom = clip.isValid() ? clip.bottom() : qreal(INT_MAX);
  bool ok = false;
  int cursorWidth = property("cursorWidth").toInt(&ok);
  if (!ok) cursorWidth = 1;

  for (QTextBlock block = d_->BlockAt(clipTop); block.isValid(); block = block.next()) {
    const qreal top = d_->TextTop(block);
    if (top > clipBottom) break;
    QTextLayout* tl = block.layout();
    const QPointF offset(0, top);
    const int blpos = block.position();
    const int bllen = block.length();

    QList<QTextLayout::FormatRange> selections;
    const QTextCharFormat* selFormat = nullptr;
    for (const Selection& range : context.selections) {
      const int selStart = range.cursor.selectionStart() - blpos;
      const int selEnd = range.cursor.selectionEnd() - blpos;
      if (selStart < bllen && selEnd > 0 && selEnd > selStart) {
        selections.append({selStart, selEnd - selStart, range.format});
      } else if (!range.cursor.hasSelection() &&
                 range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                 block.contains(range.cursor.position())) {
        const QTextLine l = tl->lineForTextPosition(range.cursor.position() - blpos);
        QTextLayout::FormatRange o{l.textStart(), l.textLength(), range.format};
        if (o.start + o.length == bllen - 1) ++o.length;  // the paragraph end too
        selections.append(o);
      }
      if (selStart < 0 && selEnd >= 1) selFormat = &range.format;
    }

    const QBrush background = block.blockFormat().background();
    if (background != Qt::NoBrush) {
      QRectF r = blockBoundingRect(block);
      r.setLeft(Fixed(d_->Margin()));
      r.setRight(d_->PageWidth() - Fixed(d_->Margin()));
      painter->fillRect(r, background);
    }
    if (QTextList* list = block.textList();
        list && list->format().style() != QTextListFormat::ListStyleUndefined) {
      DrawBullet(painter, offset, block, context, selFormat);
    }

    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    tl->draw(painter, offset, selections, clip.isValid() ? clip : QRectF());
    const int cpos = context.cursorPosition;
    if (cpos >= blpos && cpos < blpos + bllen) {
      tl->drawCursor(painter, offset, cpos - blpos, cursorWidth);
    } else if (cpos < -1 && !tl->preeditAreaText().isEmpty()) {
      tl->drawCursor(painter, offset, tl->preeditAreaPosition() - (cpos + 2), cursorWidth);
    }
    painter->setPen(oldPen);
  }
  Q_UNUSED(doc);
}

void UseBoxLayout(QTextDocument* doc) { doc->setDocumentLayout(new BoxLayout(doc)); }

}  // namespace platform
