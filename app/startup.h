// Start-up: the settings record, the splash, the main window.
#pragma once
#include <QApplication>
#include <QWidget>
#include <memory>

#include "app/main_window.h"
#include "app/services.h"

namespace app {

// The splash window, centred on the screen.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  SplashWindow();
  void SplashLoad();
};

// Lets the control with the focus show it in every window, whether the
// keyboard or the program put the focus there. The widget style draws its
// focus marks only in a window where the keyboard has moved the focus, and
// Qt counts only Tab and shortcuts as such moves; a box's first focus, or
// Find Next's after the end messages, would show none. So the window of
// every new focus is marked as one where the keyboard moved it.
// A focused button shows a mark of its own, apart from the default button's.
void ShowFocusMarks(QApplication& application);

// Waits while window events keep flowing; returns at once for 0 or less.
void PauseSeconds(double seconds, const Clock& clock);

// Runs start-up and returns the main window, which then runs the program;
// null only when even creating it failed.
std::unique_ptr<MainWindow> Main(Services& services, const QString& cmdLine);

}  // namespace app
