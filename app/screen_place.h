// Where the frame puts a window it places from the main window's geometry:
// as near to the computed place as keeps the whole window, title bar and all,
// on the screen.
#pragma once
#include <QPoint>
#include <QRect>

class QWidget;

namespace app {

// The top-left corner that moves `wanted` the least way into `area`. A window
// larger than the area keeps its top-left corner, and so its title bar, in it.
QPoint PlaceInside(const QRect& wanted, const QRect& area);

// Moves a top-level window's frame to `frameTopLeft`, or as near to it as
// keeps the frame inside the available area of the screen the place is on.
void MoveOnScreen(QWidget& window, const QPoint& frameTopLeft);

}  // namespace app
