#include "app/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace app {

QPoint PlaceInside(const QRect& wanted, const QRect& area) {
  // The far edges first, so that the near ones win for a window too large.
  const int x = std::max(std::min(wanted.x(), area.x() + area.width() - wanted.width()), area.x());
  const int y =
      std::max(std::min(wanted.y(), area.y() + area.height() - wanted.height()), area.y());
  return {x, y};
}

void MoveOnScreen(QWidget& window, const QPoint& frameTopLeft) {
  QSize outer = window.frameGeometry().size();
  // Where the client area lies inside the frame, as far as the move below
  // does not already see to it.
  QPoint clientShift;
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (outer == window.size() && owner && !(window.windowFlags() & Qt::FramelessWindowHint)) {
    // The frame is not known before the window manager has put one round
    // the window: it is taken to be as thick as its owner's.
    outer += owner->frameGeometry().size() - owner->size();
    // A window on screen is moved by its client area until then; a hidden
    // one places its frame when it is shown.
    if (window.isVisible()) clientShift = owner->geometry().topLeft() - owner->pos();
  }
  const QRect wanted(frameTopLeft, outer);
  const QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (!screen) screen = window.screen();
  const QPoint placed = screen ? PlaceInside(wanted, screen->availableGeometry()) : frameTopLeft;
  window.move(placed + clientShift);
}

}  // namespace app
