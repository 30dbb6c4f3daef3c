/*
 * Checks that placed windows stay inside the screen's available area, first through `PlaceInside`
 * alone and then through real windows the frame opens next to its main window. `PlaceInsideArea`
 * runs a table of wanted rectangles against one fixed area and compares the top-left each should
 * end at. `PlacedWindows` gives the main window an exact normal-state frame, opens one window from
 * it and checks that its frame lies within the available geometry of the screen it lands on.
 */
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

#include "app/find_dialog.h"
#include "app/help_windows.h"
#include "app/screen_place.h"
#include "fakes.h"

namespace app::test {
namespace {

struct InsideCase {
  const char* name;
  QRect wanted;
  QPoint placed;
};

// Gives gtest the case name to print on failure instead of a raw byte dump of the struct.
void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class PlaceInsideArea : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PlaceInsideArea, MovesTheLeastWayIn) {
  // The area starts 30 down, so "aboveTheTop" (y -102) ends at y 30 while keeping x 10, and
  // "pastTheRight" (700 + 300 = 1000 past 800) ends at x 500.
  const QRect area(0, 30, 800, 570);
  EXPECT_EQ(PlaceInside(GetParam().wanted, area), GetParam().placed);
}

// The last argument names each instance after its `name` field, so a failure reads as e.g.
// "Cases/PlaceInsideArea.MovesTheLeastWayIn/pastACorner".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceInsideArea,
    ::testing::Values(InsideCase{"inside", QRect(100, 100, 300, 200), QPoint(100, 100)},
                      InsideCase{"touchingTheCorners", QRect(0, 30, 800, 570), QPoint(0, 30)},
                      InsideCase{"aboveTheTop", QRect(10, -102, 300, 200), QPoint(10, 30)},
                      InsideCase{"leftOfTheLeft", QRect(-50, 100, 300, 200), QPoint(0, 100)},
                      InsideCase{"pastTheRight", QRect(700, 100, 300, 200), QPoint(500, 100)},
                      InsideCase{"belowTheBottom", QRect(100, 500, 300, 200), QPoint(100, 400)},
                      InsideCase{"pastACorner", QRect(900, 700, 300, 200), QPoint(500, 400)},
                      // The title bar stays in sight.
                      InsideCase{"tallerThanTheArea", QRect(100, -40, 300, 900), QPoint(100, 30)},
                      InsideCase{"widerThanTheArea", QRect(60, 100, 1000, 200), QPoint(0, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

// The windows the frame places from the main window's geometry, from a main
// window in its normal state where their computed place leaves the screen.
struct WindowCase {
  const char* name;
  QRect mainFrame;
  std::function<QWidget&(MainWindow&)> open;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class PlacedWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PlacedWindows, StayInsideTheScreen) {
  World w;
  auto win = LoadedWindow(w);
  win->showNormal();
  const QRect main = GetParam().mainFrame;
  win->move(main.topLeft());
  // `resize` sets the client size, so the frame margins are taken off to make the whole frame,
  // decorations included, exactly `main`.
  win->resize(main.size() - (win->frameGeometry().size() - win->size()));
  // The window system applies the move and resize asynchronously; without this the assertion below
  // could see the old geometry.
  QCoreApplication::processEvents();
  ASSERT_EQ(win->frameGeometry(), main);

  // The case opens its window and returns it; the widget belongs to the main window, so the
  // reference is valid while `win` lives.
  QWidget& placed = GetParam().open(*win);
  QCoreApplication::processEvents();
  ASSERT_TRUE(placed.isVisible());
  // The screen the window actually landed on, which need not be the primary one.
  const QRect area = placed.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(placed.frameGeometry()))
      << "at " << placed.frameGeometry().x() << ',' << placed.frameGeometry().y() << " in "
      << area.width() << 'x' << area.height();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedWindows,
    ::testing::Values(
        // The first start's normal state: the picture's computed top is far
        // above the screen.
        WindowCase{"keyboardPicture", QRect(67, 67, 433, 433),
                   [](MainWindow& m) -> QWidget& {
                     m.Help().keyboardWindow().ShowModeless();
                     return m.Help().keyboardWindow();
                   }},
        WindowCase{"zemvikPicture", QRect(0, 0, 300, 250),
                   [](MainWindow& m) -> QWidget& {
                     m.Help().zemvikWindow().ShowModeless();
                     return m.Help().zemvikWindow();
                   }},
        WindowCase{"findDialog", QRect(500, 550, 300, 250),
                   [](MainWindow& m) -> QWidget& {
                     // The find command is what opens the form that `FindForm` then hands back.
                     m.EditFindCommand();
                     return *m.FindForm();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::test
