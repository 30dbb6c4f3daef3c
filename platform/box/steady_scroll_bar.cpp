/*
 * Compares the handle's rectangle and the at-start and at-end flags with those of the last paint;
 * a slider change, with the repaint it asks for, goes through only when they differ, and an
 * orientation change always does.
 */
#include "platform/box/steady_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace platform {

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

SteadyScrollBar::Look SteadyScrollBar::Now() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
          value() == minimum(), value() == maximum()};
}

void SteadyScrollBar::sliderChange(SliderChange change) {
  if (change != SliderOrientationChange && Now() == shown_) return;
  QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
  // Recorded at paint time, so the comparison is with what is on screen.
  shown_ = Now();
  QScrollBar::paintEvent(event);
}

}  // namespace platform
