#include "platform/box/long_paragraph_caret.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "platform/box/box_layout.h"

namespace platform {
namespace {
// How far a glyph may reach out of its paragraph's lines, as the box layout
// reckons it.
constexpr int kReach = 8;
}  // namespace

LongParagraphCaret::LongParagraphCaret(QTextEdit* box) : box_(box) {
  Hook();
  FollowLayout();
  connect(box_->document(), &QTextDocument::documentLayoutChanged, this,
          &LongParagraphCaret::FollowLayout);
}

void LongParagraphCaret::FollowLayout() {
  if (BoxLayout* layout = BoxLayoutOf(box_->document()))
    connect(layout, &BoxLayout::MovedBelow, this, &LongParagraphCaret::HoldView,
            Qt::UniqueConnection);
}

// What lay in the view moved: the view follows it, to the part of a pixel
// over successive moves.
void LongParagraphCaret::HoldView(qreal below, qreal by) {
  QScrollBar* bar = box_->verticalScrollBar();
  if (bar->value() != heldAt_) heldOwed_ = 0;
  if (bar->value() < below) return;
  heldOwed_ += by;
  const int step = qRound(heldOwed_);
  heldOwed_ -= step;
  bar->setValue(bar->value() + step);
  heldAt_ = bar->value();
}

void LongParagraphCaret::Hook() {
  for (QObject* o : box_->children()) {
    if (o->inherits("QWidgetTextControl")) control_ = o;
  }
  if (!control_) {
    qWarning("Typing box: Qt's text control (QWidgetTextControl) not found; "
             "the view will not follow the caret into long paragraphs");
    return;
  }
  if (!QObject::disconnect(control_, SIGNAL(visibilityRequest(QRectF)), box_,
                           SLOT(_q_ensureVisible(QRectF)))) {
    qWarning("Typing box: the text control's visibilityRequest is not connected to "
             "QTextEdit's _q_ensureVisible; the view will not follow the caret into long "
             "paragraphs");
  } else if (!connect(control_, SIGNAL(visibilityRequest(QRectF)), this,
                      SLOT(EnsureVisible(QRectF)))) {
    qWarning("Typing box: the text control's visibilityRequest cannot be connected; "
             "the view will not scroll to the caret");
  } else {
    hooked_ = true;
  }
  control_->installEventFilter(this);
}

bool LongParagraphCaret::InLong(int pos) const {
  const BoxLayout* layout = BoxLayoutOf(box_->document());
  return layout && layout->IsLong(box_->document()->findBlock(pos));
}

QRectF LongParagraphCaret::CaretViewportRect(int pos) const {
  return BoxLayoutOf(box_->document())
      ->CaretRect(pos)
      .translated(-box_->horizontalScrollBar()->value(), -box_->verticalScrollBar()->value());
}

// The control's request to show a rectangle, passed on to QTextEdit's own
// slot; in a long paragraph, with the caret's rectangle from the box layout.
void LongParagraphCaret::EnsureVisible(const QRectF& rect) {
  const int pos = box_->textCursor().position();
  QRectF r =
      InLong(pos) ? BoxLayoutOf(box_->document())->CaretRect(pos).adjusted(-5, 0, 5, 0) : rect;
  // Above the caret, a long paragraph not yet laid out whole has the height
  // of its unlaid lines reckoned; painting the view lays them out, and where
  // they come out taller or shorter, the caret below them would move after
  // the view was scrolled to it. The lines the view will show above the
  // caret are laid out first (as painting would), until the caret holds
  // still.
  if (BoxLayout* layout = BoxLayoutOf(box_->document()); layout && layout->HasLong()) {
    const QRectF start = layout->CaretRect(pos);
    QRectF caret = start;
    const qreal view = box_->viewport()->height();
    for (int round = 0; round < 8; ++round) {
      const qreal value = box_->verticalScrollBar()->value();
      const qreal top =
          caret.bottom() > value + view ? caret.bottom() - view : std::min(value, caret.top());
      if (!layout->LayOutBetween(top, caret.bottom())) break;
      caret = layout->CaretRect(pos);
    }
    r.translate(0, caret.top() - start.top());
  }
  const bool shown =
      QMetaObject::invokeMethod(box_, "_q_ensureVisible", Qt::DirectConnection, Q_ARG(QRectF, r));
  if (!shown && !warnedShow_) {
    warnedShow_ = true;
    qWarning("Typing box: QTextEdit has no slot _q_ensureVisible(QRectF) to call; "
             "the view does not scroll to the caret");
  }
}

bool LongParagraphCaret::eventFilter(QObject* watched, QEvent* e) {
  // The control's caret blinks on its timer and would read the whole long
  // paragraph to find the caret; there the box blinks its own.
  if (watched == control_ && e->type() == QEvent::Timer && longCaret_ >= 0) return true;
  return QObject::eventFilter(watched, e);
}

QRect LongParagraphCaret::CaretArea(int pos) const {
  return CaretViewportRect(pos).toAlignedRect().adjusted(-2, 0, 2, 1);
}

void LongParagraphCaret::Sync() {
  BoxLayout* layout = BoxLayoutOf(box_->document());
  if (!layout) return;
  const QTextCursor c = box_->textCursor();
  const int pos = c.position();
  const bool inLong = InLong(pos);
  const bool selection = c.hasSelection() && (inLong || InLong(c.anchor()));
  const int selStart = c.hasSelection() ? c.selectionStart() : -1;
  const int selEnd = c.hasSelection() ? c.selectionEnd() : -1;
  if (selection || longSelection_) {
    box_->viewport()->update();  // Qt's control cannot tell where such a selection shows
  } else {
    // Qt clips all of a paragraph that holds some of the selection to the
    // paragraph's bounds, which cuts a glyph that reaches out of them (a
    // 'j' into the margin), on every line of it. Qt's control repaints only
    // the selection's lines: a paragraph that begins or stops holding some
    // of it is repainted whole. Only the paragraphs at the ends of the old
    // and the new selection can; those between lie in the selection's lines.
    const int chars = box_->document()->characterCount();
    const auto holds = [](const QTextBlock& b, int start, int end) {
      return start >= 0 && start < b.position() + b.length() && end > b.position();
    };
    for (int at : {selStart_, selEnd_, selStart, selEnd}) {
      if (at < 0 || at >= chars) continue;
      const QTextBlock b = box_->document()->findBlock(at);
      if (holds(b, selStart_, selEnd_) == holds(b, selStart, selEnd)) continue;
      const QRectF r = layout->blockBoundingRect(b).translated(-box_->horizontalScrollBar()->value(),
                                                               -box_->verticalScrollBar()->value());
      box_->viewport()->update(QRect(0, qFloor(r.top()) - kReach, box_->viewport()->width(),
                                     qCeil(r.height()) + 2 * kReach));
    }
    if (longCaret_ >= 0 && longCaret_ < box_->document()->characterCount())
      box_->viewport()->update(CaretArea(longCaret_));
    if (inLong) box_->viewport()->update(CaretArea(pos));
  }
  longSelection_ = selection;
  selStart_ = selStart;
  selEnd_ = selEnd;
  longCaret_ = inLong ? pos : -1;
  caretOn_ = inLong && box_->hasFocus();
  layout->SetOwnCaret(longCaret_, caretOn_);
  const int flash = QApplication::cursorFlashTime();
  if (caretOn_ && flash > 0) {
    if (!blink_) {
      blink_ = new QTimer(this);
      connect(blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        BoxLayoutOf(box_->document())->SetOwnCaret(longCaret_, caretOn_);
        box_->viewport()->update(CaretArea(longCaret_));
      });
    }
    blink_->start(flash / 2);
  } else if (blink_) {
    blink_->stop();
  }
}

void LongParagraphCaret::PlaceWidgetCursor(const QTextCursor& cursor) {
  const QTextCursor shown = box_->textCursor();
  if (shown.position() == cursor.position() && shown.anchor() == cursor.anchor() &&
      InLong(cursor.position())) {
    // The widget's cursor followed the edit already; Qt's control would read
    // the whole paragraph only to find where it is. (Put in place, the key's
    // cursor would start a new run of line moves.)
    qtRun_ = false;
    runPos_ = -1;
    EnsureVisible(QRectF());
    Sync();
    return;
  }
  box_->setTextCursor(cursor);
}

// Qt's control would ask for the long paragraph's whole extent to place
// the caret.
void LongParagraphCaret::ShowCaret() {
  if (InLong(box_->textCursor().position())) {
    EnsureVisible(QRectF());
  } else {
    box_->ensureCursorVisible();
  }
}

// The neighbouring line is found by its text, not by a point just beyond
// this line: a line that wraps ends where the next one starts, and a point
// past the end of a shorter line above hits that shared place, which is on
// this line again.
int LineMove(const BoxLayout& layout, int pos, bool up, qreal x) {
  const QTextDocument* doc = layout.document();
  const BoxLayout::Line line = layout.LineAt(pos);
  const QTextBlock block = doc->findBlock(pos);
  int onNext = -1;  // a position on the line the move lands on
  if (up) {
    if (line.start > block.position()) {
      onNext = line.start - 1;
    } else if (const QTextBlock before = block.previous(); before.isValid()) {
      onNext = before.position() + before.length() - 1;
    }
  } else {
    // The last line of its paragraph is the one that holds the paragraph's end.
    if (layout.LineAt(line.end).start != line.start) {
      onNext = line.end;
    } else if (const QTextBlock after = block.next(); after.isValid()) {
      onNext = after.position();
    }
  }
  if (onNext < 0) return -1;
  const BoxLayout::Line next = layout.LineAt(onNext);
  const int hit = layout.hitTest(QPointF(x, next.rect.center().y()), Qt::FuzzyHit);
  // Where that line wraps, its end is drawn at the start of the line after.
  const bool wraps = layout.LineAt(next.end).start != next.start;
  return std::clamp(hit, next.start, wraps ? std::max(next.start, next.end - 1) : next.end);
}

bool LongParagraphCaret::MoveInLong(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (mods != Qt::NoModifier) return false;  // word and document moves work by paragraphs
  const BoxLayout* layout = BoxLayoutOf(box_->document());
  if (!layout) return false;
  QTextCursor c = box_->textCursor();
  const int pos = c.position();
  const QTextBlock block = c.block();
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool here = layout->IsLong(block);
  const int end = box_->document()->characterCount() - 1;
  // Across, line moves keep the place where a run of them started, as Qt's
  // own cursor keeps it (in its paragraph's coordinates).
  // (Qt keeps it to the pixel; where it is the caret's own, its fraction
  // counts too.)
  const qreal margin = box_->document()->documentMargin();
  const qreal caretX = layout->CaretRect(pos).x();
  const int kept = c.verticalMovementX();
  qreal x = caretX;
  if (runPos_ == pos && kept == static_cast<int>(runX_ - margin)) {
    x = runX_;  // a run of the box's own moves
  } else if (qtRun_ && kept >= 0 && kept != static_cast<int>(caretX - margin)) {
    x = kept + margin;  // a run of Qt's
  }
  int target = -1;
  bool vertical = false;
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (!here) return false;
      const bool left = e->key() == Qt::Key_Left;
      if (c.hasSelection() && !shift) {
        target = left ? c.selectionStart() : c.selectionEnd();
      } else {
        target = std::clamp(pos + (left ? -1 : 1), 0, end);
      }
      break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
      if (!here) return false;
      const BoxLayout::Line line = layout->LineAt(pos);
      target = e->key() == Qt::Key_Home ? line.start : line.end;
      // A line that wraps ends before the space it broke at.
      const int blockEnd = block.position() + block.length() - 1;
      if (e->key() == Qt::Key_End && line.end < blockEnd && line.end > line.start &&
          box_->document()->characterAt(line.end - 1).isSpace()) {
        --target;
      }
      break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const bool up = e->key() == Qt::Key_Up;
      const QTextBlock near = up ? block.previous() : block.next();
      if (!here && !(near.isValid() && layout->IsLong(near))) return false;
      target = LineMove(*layout, pos, up, x);
      vertical = true;
      if (target < 0) {
        // On the first or last line a selection runs to the document's end.
        if (!shift) return true;
        target = up ? 0 : end;
        vertical = false;
      }
      break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (!layout->HasLong()) return false;
      // A page is as many line moves as fit in the view, less one, and the
      // view scrolls by a page.
      const bool up = e->key() == Qt::Key_PageUp;
      int at = pos;
      bool moved = false;
      qreal lastY = layout->CaretRect(at).top();
      qreal distance = 0;
      // Each move goes on through the text, or the loop ends.
      do {
        const qreal y = layout->CaretRect(at).top();
        distance += qAbs(y - lastY);
        lastY = y;
        const int next = LineMove(*layout, at, up, x);
        moved = next >= 0 && (up ? next < at : next > at);
        if (moved) at = next;
      } while (moved && distance < box_->viewport()->height());
      if (moved) {
        if (const int back = LineMove(*layout, at, !up, x); back >= 0) at = back;
        box_->verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderPageStepSub
                                                    : QAbstractSlider::SliderPageStepAdd);
      }
      target = at;
      vertical = true;
      break;
    }
    default:
      return false;
  }
  c.setPosition(target, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  if (vertical) c.setVerticalMovementX(static_cast<int>(x - margin));
  runPos_ = vertical ? target : -1;
  runX_ = x;
  box_->setTextCursor(c);
  e->accept();
  return true;
}

}  // namespace platform
