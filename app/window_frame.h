// The frame a window asks of the window manager. The program's dialogs and
// boxes have a fixed border: no minimise or maximise button, no resizing by
// the frame; a close button only where the window's flags ask for one
// (Qt::WindowCloseButtonHint), and a title bar only where they ask for a
// title (Qt::WindowTitleHint, or no Qt::CustomizeWindowHint).
//
// Qt tells an X11 window manager that every window can be resized, and
// gives a window that asks for a title but no button no word on its buttons
// at all; so the window writes the hints itself each time it is shown.
// Openbox reads only the title bar from them: it draws its own icon,
// minimise, maximise and close buttons on every window with a title bar.
#pragma once
#include <QRect>

class QDialog;
class QWidget;

namespace app {

// Gives the top-level `window` the fixed frame its flags describe, at each
// show from now on. The window must have a fixed size of its own.
void KeepFixedFrame(QWidget& window);

// Keeps the top-level `window` out of the desktop's task bar, at each show
// from now on: Qt has no flag for it under X11, and a task bar lists every
// window that does not ask (_NET_WM_STATE_SKIP_TASKBAR).
void KeepOutOfTaskBar(QWidget& window);

// The top-level `window`'s frame on screen. Under X11 it is the one the
// window manager tells it has put round the window (_NET_FRAME_EXTENTS), or
// the client area while it has not framed it: Qt's own frame geometry can be
// wrong meanwhile (1 x 1 pixels at the window's centre, or larger than the
// screen). Elsewhere it is Qt's.
QRect FrameOf(const QWidget& window);

// Runs the modal `box` (exec) and gives its answer; every modal box of the
// program is run through here.
//
// While one of the program's topmost windows (the Find/Replace dialog, the
// keyboard picture, a box already run so) is on screen, the box asks to
// stand above it: a window manager keeps a topmost window above every other
// one, the modal box that blocks the whole program among them, unless that
// box is topmost too; covered, the box could be neither seen nor answered by
// a click. A box run again with no topmost window about asks it no more.
//
// When the box goes, the window it was opened over (its parent's) is the
// active one again, and so its control that had the focus has it again; or,
// while another modal box still blocks that window, that box is. Left alone,
// a window manager may give the focus to another window (the main window, in
// place of a tool window such as the Find/Replace dialog).
int RunModal(QDialog& box);

}  // namespace app
