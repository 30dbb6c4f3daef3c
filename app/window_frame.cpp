#include "app/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstdint>
#include <cstdlib>

namespace app {

namespace {

// The Motif window manager hints, as window managers read them.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFuncMove = 1u << 2;
constexpr std::uint32_t kFuncClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kNone = 0;

void WriteHints(QWidget& window) {
#if QT_CONFIG(xcb) && defined(TALVENOR_XCB)
  // Other platforms than xcb may give an X11 interface of their own.
  if (QGuiApplication::platformName() != "xcb") return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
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
  xcb_connection_t* connection = x11->connection();
  static const char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, false, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, atom->atom, 32, 5, hints);
  xcb_flush(connection);
  free(atom);
#else
  (void)window;
#endif
}

// Writes the hints when the window is shown: its native window is made by
// then and not yet on screen, and Qt has written its own hints.
class FixedFrame : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous())
      WriteHints(*static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void KeepFixedFrame(QWidget& window) { window.installEventFilter(new FixedFrame(&window)); }

}  // namespace app
