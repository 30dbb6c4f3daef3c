#include "app/window_frame.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
// The Motif window manager hints, as window managers read them.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFuncMove = 1u << 2;
constexpr std::uint32_t kFuncClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kNone = 0;

// The X server's connection; null on other platforms than xcb, which may
// give an X11 interface of their own.
xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}
#endif

void WriteHints(QWidget& window) {
#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const Qt::WindowFlags flags = window.windowFlags();
  const bool title =
      !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint);
  const bool close = title && (flags & Qt::WindowCloseButtonHint);
  // Moved, and closed where it has a close button; never resized,
  // minimised or maximised.
  const std::uint32_t functions = kFuncMove | (close ? kFuncClose : kNone);
  const std::uint32_t decorations =
      kDecorBorder | (title ? kDecorTitle : kNone) | (close ? kDecorMenu : kNone);
  const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0,
                                  0};
  static const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");  // one connection a process
  if (atom == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom, atom, 32, 5, hints);
  xcb_flush(connection);
#else
  (void)window;
#endif
}

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's states. Before the window
// is mapped the property is the window's own to write; the show that follows
// adds Qt's states to it, and the window manager keeps it while the window
// is mapped.
void SkipTaskBar(QWidget& window) {
#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  static const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, false, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
  bool present = false;
  if (reply) {
    if (reply->format == 32) {
      const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      const int count = xcb_get_property_value_length(reply) / 4;
      for (int i = 0; i < count; ++i) present = present || atoms[i] == skip;
    }
    free(reply);
  }
  if (!present) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
  }
#else
  (void)window;
#endif
}

// Writes what the window manager is to know of a window (its hints, its
// states) when the window is shown: its native window is made by then and not
// yet on screen, and Qt has written its own.
class WhenShown : public QObject {
 public:
  WhenShown(QWidget* window, void (*write)(QWidget&)) : QObject(window), write_(write) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous())
      write_(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void (*write_)(QWidget&);
};

}  // namespace

void KeepFixedFrame(QWidget& window) { window.installEventFilter(new WhenShown(&window, WriteHints)); }

void KeepOutOfTaskBar(QWidget& window) {
  window.installEventFilter(new WhenShown(&window, SkipTaskBar));
}

QRect FrameOf(const QWidget& window) {
#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
  xcb_connection_t* connection = Connection();
  if (!connection) return window.frameGeometry();
  const QRect client = window.geometry();
  if (!window.testAttribute(Qt::WA_WState_Created)) return client;
  static const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS");
  if (atom == XCB_ATOM_NONE) return client;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, false, static_cast<xcb_window_t>(window.winId()), atom,
                       XCB_ATOM_CARDINAL, 0, 4),
      nullptr);
  if (!reply) return client;
  QRect frame = client;
  if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    // Left, right, top, bottom.
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    frame = client.marginsAdded(QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])));
  }
  free(reply);
  return frame;
#else
  return window.frameGeometry();
#endif
}

namespace {

void StackOverTopmost(QWidget& box) {
  bool topmostShown = false;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w != &box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      topmostShown = true;
  }
  // A change of the flags takes the native window down: only where they change.
  if (box.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmostShown)
    box.setWindowFlag(Qt::WindowStaysOnTopHint, topmostShown);
}

}  // namespace

int RunModal(QDialog& box) {
  const QWidget* owner = box.parentWidget();
  const QPointer<QWidget> over = owner && owner->isVisible() ? owner->window() : nullptr;
  StackOverTopmost(box);
  const int answer = box.exec();
  QWidget* back = QApplication::activeModalWidget();
  if (!back) back = over;
  if (back && back->isVisible()) back->activateWindow();
  return answer;
}

}  // namespace app
