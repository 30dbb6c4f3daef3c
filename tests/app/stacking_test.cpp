// A modal box blocks the whole program: while the program's topmost windows
// (the Find/Replace dialog, the keyboard picture) are on screen, each box
// asks the window manager to stand above them, or it would open beneath
// them and leave the program looking frozen; once those windows are gone,
// the boxes open in the ordinary way again. The boxes here are the
// program's own, on screen.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/find_dialog.h"
#include "app/help_windows.h"
#include "fakes.h"

namespace app::test {
namespace {

// Whether `box` asks to stand above `topmost`: by its own flags, or as a
// window of `topmost`'s, which window managers keep above it.
bool StandsAbove(const QWidget& box, const QWidget& topmost) {
  if (box.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
  const QWindow* handle = box.windowHandle();
  return handle && handle->transientParent() == topmost.windowHandle();
}

// Runs each step on the next modal window that comes up, once it is on
// screen; the steps close the windows or open the next.
class ModalSteps {
 public:
  using Step = std::function<void(QWidget&)>;
  explicit ModalSteps(std::deque<Step> steps) : steps_(std::move(steps)) { Poll(500); }
  bool Done() const { return steps_.empty(); }

 private:
  void Poll(int triesLeft) {
    QTimer::singleShot(10, [this, triesLeft] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != last_ && modal->isVisible() && !steps_.empty()) {
        last_ = modal;
        const Step step = steps_.front();
        steps_.pop_front();
        if (!steps_.empty()) Poll(500);
        step(*modal);
        return;
      }
      if (triesLeft > 0 && !steps_.empty()) Poll(triesLeft - 1);
    });
  }

  std::deque<Step> steps_;
  QPointer<QWidget> last_;
};

struct Topmost {
  const char* name;
  std::function<QWidget&(MainWindow&)> open;
};
void PrintTo(const Topmost& t, std::ostream* os) { *os << t.name; }

struct Opening {
  const char* name;
  std::function<void(MainWindow&)> act;
  // What is done with each modal window, in order; the titles they show.
  std::vector<std::pair<const char*, ModalSteps::Step>> boxes;
};
void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

void Reject(QWidget& w) { static_cast<QDialog&>(w).reject(); }
void Yes(QWidget& w) { static_cast<QMessageBox&>(w).button(QMessageBox::Yes)->click(); }

const Topmost kTopmost[] = {
    {"findDialog",
     [](MainWindow& win) -> QWidget& {
       win.EditFindCommand();
       return *win.FindForm();
     }},
    {"keyboardPicture",
     [](MainWindow& win) -> QWidget& {
       win.MenuCommand("mnuHelp_Keyboard");
       return win.Help().keyboardWindow();
     }},
};

const Opening kOpenings[] = {
    {"closeWithChanges",
     [](MainWindow& win) { win.MenuCommand("mnuFileClose"); },
     {{"Talvenor", Reject}}},
    {"closeYesSaveAs",
     [](MainWindow& win) { win.MenuCommand("mnuFileClose"); },
     {{"Talvenor", Yes}, {"Save as", Reject}}},
    {"spellCheck", [](MainWindow& win) { win.SpellCheckCommand(); }, {{"SpellCheck", Reject}}},
    {"fileNew", [](MainWindow& win) { win.MenuCommand("mnuFileNew"); }, {{"New window", Reject}}},
    {"about", [](MainWindow& win) { win.MenuCommand("mnuHelpAbout"); },
     {{"About Talvenor Zemvik", Reject}}},
    {"print", [](MainWindow& win) { win.MenuCommand("mnuFilePrint"); }, {{"Print", Reject}}},
    {"pageSetup", [](MainWindow& win) { win.MenuCommand("mnuFilePageSetup"); },
     {{"Margin setup", Reject}}},
    {"aboutTechSupport",
     [](MainWindow& win) { win.MenuCommand("mnuHelpAbout"); },
     {{"About Talvenor Zemvik",
       [](QWidget& about) { static_cast<AboutWindow&>(about).cmdTech->click(); }},
      {"Talvenor Zemvik Tech Support Information", Reject},
      {"About Talvenor Zemvik", Reject}}},
};

class ModalBoxes : public ::testing::TestWithParam<std::tuple<Topmost, Opening>> {};

TEST_P(ModalBoxes, StandAboveTheTopmostWindows) {
  const auto& [topmost, opening] = GetParam();
  World w;
  QtMessageBoxes messages;
  QtFileDialogs dialogs;
  QtPrinterDialogs printers;
  w.services.messages = &messages;
  w.services.dialogs = &dialogs;
  w.services.printers = &printers;
  auto win = LoadedWindow(w);
  Box(*win).SetSelText(engine::GlyphString{'a', 'b'});  // a change to save
  ASSERT_TRUE(win->Doc().DocChanged);
  QWidget& top = topmost.open(*win);
  ASSERT_TRUE(top.isVisible());

  QStringList seen, below;
  std::deque<ModalSteps::Step> steps;
  for (const auto& [title, act] : opening.boxes) {
    steps.push_back([&seen, &below, &top, act = act](QWidget& box) {
      seen << box.windowTitle();
      if (!StandsAbove(box, top)) below << box.windowTitle();
      act(box);
    });
  }
  ModalSteps run(std::move(steps));
  opening.act(*win);
  EXPECT_TRUE(QTest::qWaitFor([&] { return run.Done(); }));
  QStringList titles;
  for (const auto& box : opening.boxes) titles << box.first;
  EXPECT_EQ(seen, titles);
  EXPECT_TRUE(below.isEmpty()) << below.join(", ").toStdString();

  // Once the topmost window is gone, the same boxes open in the ordinary way
  // again, a box kept from the first time (the About box) too.
  top.close();
  QStringList again, onTop;
  std::deque<ModalSteps::Step> plain;
  for (const auto& [title, act] : opening.boxes) {
    plain.push_back([&again, &onTop, act = act](QWidget& box) {
      again << box.windowTitle();
      if (box.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) onTop << box.windowTitle();
      act(box);
    });
  }
  ModalSteps second(std::move(plain));
  opening.act(*win);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.Done(); }));
  EXPECT_EQ(again, titles);
  EXPECT_TRUE(onTop.isEmpty()) << onTop.join(", ").toStdString();
  win->Doc().DocChanged = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalBoxes,
                         ::testing::Combine(::testing::ValuesIn(kTopmost),
                                            ::testing::ValuesIn(kOpenings)),
                         CrossedName());

}  // namespace
}  // namespace app::test
