// The typing box's scroll bars. Qt's scroll bar paints itself again whole at
// every change of its range or value; over a long document a line typed, or
// the lines scrolled to keep the caret in sight, move its handle by less than
// a pixel, and a style's fills of a bar as tall as the window cost more than
// the key itself (the raster engine hands them to a pool of threads). This
// one paints again only when what it shows changes.
#pragma once
#include <QRect>
#include <QScrollBar>

namespace platform {

class SteadyScrollBar final : public QScrollBar {
 public:
  SteadyScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What a style draws of the bar's state: the handle, and the arrows, which
  // show whether the bar can move either way.
  struct Look {
    QRect handle;
    bool atStart = false, atEnd = false;
    bool operator==(const Look&) const = default;
  };
  Look Now() const;
  Look shown_;
};

}  // namespace platform
