#include "app/startup.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QThread>

#include "app/help_windows.h"
#include "app/settings_record.h"
#include "app/window_frame.h"

namespace app {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  KeepOutOfTaskBar(*this);
  setFixedSize(PixelsFromTwips(6240), PixelsFromTwips(3960));
  setCursor(Qt::WaitCursor);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
  setPalette(pal);
  setStyleSheet("#frmSplash { border: 1px solid black; }");

  auto label = [this](const char* name, const QString& text, int l, int t, int w, int h) {
    auto* lbl = new QLabel(text, this);
    lbl->setObjectName(name);
    lbl->setGeometry(PixelsFromTwips(l), PixelsFromTwips(t), PixelsFromTwips(w),
                     PixelsFromTwips(h));
    lbl->setWordWrap(true);
    return lbl;
  };
  QLabel* title = label("lblTitle", QString(kFrameTitle) + " " + kVersion, 1095, 1455, 4440, 615);
  QFont big = title->font();
  big.setPointSize(13);
  big.setBold(true);
  title->setFont(big);
  label("lblDescription", "A word processor for Bangla: type phonetically on a Latin keyboard.",
        1095, 1935, 4695, 1050);
  label("lblMadeWith", "Made with Qt.", 840, 3345, 4185, 255)->setAlignment(Qt::AlignCenter);
}

void SplashWindow::SplashLoad() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

namespace {

// The desktop's style, with a focused push button marked by a dotted
// rectangle round its caption. The style draws the focused button with the
// same outline as the default button, and the two must not look alike:
// Enter presses the one with the focus.
class FocusMarkStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    // The focus alone decides, whoever moved it: ShowFocusMarks gives every
    // window the keyboard's focus state, so a test of it here would always hold.
    if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button || (button->features & QStyleOptionButton::Flat)) return;
    // The style's focus rectangle reaches the button's frame; this far
    // inside it the dots stand apart from the frame, round the caption.
    constexpr int kClearOfFrame = 2;
    // A one-pixel outline covers one pixel past the right and bottom edges
    // of the rectangle it is drawn for.
    constexpr int kOutlineOverhang = 1;
    constexpr int kFarSide = kClearOfFrame + kOutlineOverhang;
    const QRect mark = subElementRect(SE_PushButtonFocusRect, option, widget)
                           .adjusted(kClearOfFrame, kClearOfFrame, -kFarSide, -kFarSide);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter->drawRect(mark);
    painter->restore();
  }
};

}  // namespace

void ShowFocusMarks(QApplication& application) {
  QApplication::setStyle(new FocusMarkStyle(QApplication::style()->name()));
  QObject::connect(&application, &QApplication::focusChanged, &application,
                   [](QWidget*, QWidget* now) {
                     if (now) now->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                   });
}

void PauseSeconds(double seconds, const Clock& clock) {
  if (seconds <= 0) return;
  const qint64 start = clock.ElapsedMs();
  const qint64 wait = static_cast<qint64>(seconds * 1000);
  while (clock.ElapsedMs() - start < wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

namespace {

// From the main window on, a failing step is given up and start-up goes on.
template <typename Step>
void Try(Step step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

std::unique_ptr<MainWindow> Main(Services& services, const QString& cmdLine) {
  const SettingsRecord record =
      ReadSettingsRecord(SettingsRecordPath(services.programFolder, services.dataFolder));

  SplashWindow splash;
  splash.SplashLoad();
  splash.show();
  splash.repaint();
  QCoreApplication::processEvents();
  PauseSeconds(2, *services.clock);

  std::unique_ptr<MainWindow> main;
  Try([&] {
    main = std::make_unique<MainWindow>(services);
    main->CmdLine = cmdLine;
  });
  if (main) {
    Try([&] { main->MainWindowLoad(); });
    // Shown even after a failed load: a program without a window could not be ended.
    Try([&] { main->showMaximized(); });
  }
  Try([&] { splash.close(); });
  if (services.firstRunRegistration) Try(services.firstRunRegistration);
  if (!record.WelcomeOff()) {
    Try([&] {
      if (services.showWelcome) services.showWelcome(main.get());
      else if (main) main->Help().welcomeWindow().ShowModal();
    });
  }
  return main;
}

}  // namespace app
