// The pictures of the main toolbar's buttons: the desktop's icon theme by the
// freedesktop names, the Tango theme where the desktop's has none, and small
// drawn pictures for the buttons no standard icon fits.
#pragma once
#include <QIcon>
#include <QString>

namespace app {

// The picture of the button with this key; never a null icon. A key with no
// picture row is a slip in the code: throws std::out_of_range (NoRow).
QIcon ToolbarIcon(const QString& key);

}  // namespace app
