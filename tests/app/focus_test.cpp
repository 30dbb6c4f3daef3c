// Where the keyboard focus is after a message box that a window showed, and
// when a window that was closed opens again. The message boxes here are the
// program's own, on screen, answered as a user answers them.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/find_dialog.h"
#include "app/help_windows.h"
#include "app/margin_dialog.h"
#include "fakes.h"

namespace app::test {
namespace {

QString Name(const QWidget* w) {
  return w ? w->window()->objectName() + "." + w->objectName() : QString("nothing");
}

// The program's message boxes, each answered once it is on screen: OK with
// Enter, Yes or No with a click.
class AnsweredBoxes : public MessageBoxes {
 public:
  std::deque<MsgAnswer> answers;  // for the boxes that ask
  QStringList shown;

  MsgAnswer Show(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                 MsgButtons buttons) override {
    shown << text;
    MsgAnswer answer = MsgAnswer::Ok;
    if (buttons != MsgButtons::Ok && !answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    AnswerOnceShown(answer, 500);
    return real_.Show(owner, text, title, icon, buttons);
  }

 private:
  static void AnswerOnceShown(MsgAnswer answer, int triesLeft) {
    QTimer::singleShot(10, [answer, triesLeft] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) {
        if (triesLeft > 0) AnswerOnceShown(answer, triesLeft - 1);
        return;
      }
      if (answer == MsgAnswer::Ok) {
        QTest::keyClick(box, Qt::Key_Return);
      } else {
        box->button(answer == MsgAnswer::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
      }
    });
  }

  QtMessageBoxes real_;
};

// The main window with the program's message boxes, its document holding `text`.
struct Program {
  World world;
  AnsweredBoxes boxes;
  std::unique_ptr<MainWindow> window;

  explicit Program(const std::string& text) {
    world.services.messages = &boxes;
    window = LoadedWindow(world);
    Box(*window).SetSelText(engine::GlyphString(text.begin(), text.end()));
    Box(*window).SetSelStart(0);
  }
};

void SetBox(platform::TypingBox& box, const std::string& text) {
  Select(box, 0, box.Len());
  box.SetSelText(engine::GlyphString(text.begin(), text.end()));
}

// The Find/Replace dialog, active, English in both boxes.
FindDialog& FindReady(Program& p, const std::string& what, const std::string& with) {
  p.window->EditFindCommand();
  FindDialog& f = *p.window->FindForm();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  f.SetListChoice(f.findLanguageList, kListEnglish);
  SetBox(*f.findBox, what);
  f.SetListChoice(f.replaceLanguageList, kListEnglish);
  SetBox(*f.replaceBox, with);
  return f;
}

// A user's click on a button of the active window, which gives it the focus.
void ClickButton(QPushButton* button) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(button->window()));
  QTest::mouseClick(button, Qt::LeftButton);
}

// Waits for the focus to come to `expected`; the widget that has it.
QWidget* FocusComesTo(QWidget* expected) {
  (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, 2000);
  return QApplication::focusWidget();
}

// --- after a message ---

// The keyboard picture shown and closed by its button, the tutorial question
// answered `answer`; the document box, which must have the focus then.
QWidget* CloseKeyboardPicture(Program& p, MsgAnswer answer) {
  KeyboardWindow& keyboard = p.window->Help().keyboardWindow();
  keyboard.ShowModeless();
  p.boxes.answers.push_back(answer);
  ClickButton(keyboard.cmdClose);
  return &Box(*p.window);
}

struct MessageCase {
  const char* name;
  const char* text;  // the document's
  // Does what shows the message and answers it; gives the control that must
  // have the focus then.
  std::function<QWidget*(Program&)> act;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class AfterAMessage : public ::testing::TestWithParam<MessageCase> {};

// A message box shown from a window gives the focus back to that window when
// it closes, to the control that had it, unless the window moves it on
// itself: an Enter then goes on where the user was, not into the document.
TEST_P(AfterAMessage, TheFocusIsWhereTheWindowPutsIt) {
  const MessageCase& c = GetParam();
  Program p(c.text);
  QWidget* expected = c.act(p);
  ASSERT_FALSE(p.boxes.shown.isEmpty());
  EXPECT_EQ(Name(FocusComesTo(expected)), Name(expected))
      << p.boxes.shown.join(" / ").toStdString();
  EXPECT_EQ(QApplication::activeWindow(), expected->window());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, AfterAMessage,
    ::testing::Values(
        MessageCase{"NotFound", "abc",
                    [](Program& p) -> QWidget* {
                      FindDialog& f = FindReady(p, "zz", "q");
                      ClickButton(f.cmdFindAgain);
                      return f.cmdFindAgain;
                    }},
        MessageCase{"EndOfDocument", "ab",
                    [](Program& p) -> QWidget* {
                      FindDialog& f = FindReady(p, "ab", "q");
                      ClickButton(f.cmdFindAgain);  // the match: the focus goes to the document
                      f.activateWindow();
                      ClickButton(f.cmdFindAgain);
                      return f.cmdFindAgain;
                    }},
        MessageCase{"MixedFontsAtTheLoad", "abcd",
                    [](Program& p) -> QWidget* {
                      platform::TypingBox& doc = Box(*p.window);
                      Select(doc, 2, 2);
                      doc.SetSelFontName("Vostel");
                      Select(doc, 0, 4);
                      p.window->EditFindCommand();
                      return p.window->FindForm()->findBox;
                    }},
        MessageCase{"ReplacedToTheEnd", "ab ab",
                    [](Program& p) -> QWidget* {
                      FindDialog& f = FindReady(p, "ab", "q");
                      ClickButton(f.cmdFindAgain);
                      for (int i = 0; i < 2; ++i) {
                        f.activateWindow();
                        ClickButton(f.cmdReplace);
                      }
                      return f.cmdFindAgain;
                    }},
        MessageCase{"ReplaceAllAnsweredNo", "ab ab",
                    [](Program& p) -> QWidget* {
                      FindDialog& f = FindReady(p, "ab", "q");
                      ClickButton(f.cmdFindAgain);
                      f.activateWindow();
                      p.boxes.answers.push_back(MsgAnswer::No);
                      ClickButton(f.cmdReplaceAll);
                      return f.cmdFindAgain;
                    }},
        // The keyboard picture had the focus and is gone: the tutorial
        // question, then the hint or the tutorial's error, give it back to
        // the document, where the next key types.
        MessageCase{"KeyboardPictureClosedTutorialDeclined", "ab",
                    [](Program& p) { return CloseKeyboardPicture(p, MsgAnswer::No); }},
        MessageCase{"KeyboardPictureClosedTutorialMissing", "ab",
                    [](Program& p) {
                      p.world.shell.succeed = false;
                      return CloseKeyboardPicture(p, MsgAnswer::Yes);
                    }},
        MessageCase{"TechSupport", "",
                    [](Program& p) -> QWidget* {
                      AboutWindow& about = p.window->Help().aboutWindow();
                      about.ShowModeless();
                      ClickButton(about.cmdTech);
                      return about.cmdTech;
                    }},
        MessageCase{"SystemInfoUnavailable", "",
                    [](Program& p) -> QWidget* {
                      AboutWindow& about = p.window->Help().aboutWindow();
                      about.ShowModeless();
                      ClickButton(about.cmdSysInfo);
                      return about.cmdSysInfo;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a window opened again ---

// The buttons of a window that are its default button: one, or none.
QStringList Defaults(QWidget& window) {
  QStringList names;
  for (QPushButton* b : window.findChildren<QPushButton*>()) {
    if (b->isDefault()) names << b->objectName();
  }
  return names;
}

struct Opening {
  QString focus;
  QStringList defaults;
};

struct ReopenCase {
  const char* name;
  const char* focus;  // the control with the focus at each opening
  QStringList defaults;
  // Opens the window and gives the control that has the focus and the
  // default buttons once it is active.
  std::function<Opening(MainWindow&)> open;
  // What the user does in it until it closes.
  std::function<void(MainWindow&)> use;
};

void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

Opening Looked(QWidget& window) {
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  return {Name(QApplication::focusWidget()), Defaults(window)};
}

// The user moves the focus to `button` with Tab and presses `key`.
void TabToAndPress(QPushButton* button, Qt::Key key) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(button->window()));
  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(button->hasFocus());
  QTest::keyClick(button, key);
}

// A modal window, looked at and used once its modal run has started.
void WhenModal(std::function<void(QWidget&)> act, int triesLeft = 500) {
  QTimer::singleShot(10, [act, triesLeft] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) act(*modal);
    else if (triesLeft > 0) WhenModal(act, triesLeft - 1);
  });
}

class OpenedAgain : public ::testing::TestWithParam<ReopenCase> {};

// A window that was closed opens as it opened the first time, with its own
// first focus and default button, whatever the user did in it last time.
TEST_P(OpenedAgain, StartsAsTheFirstTime) {
  const ReopenCase& c = GetParam();
  World w;
  auto win = LoadedWindow(w);
  const Opening first = c.open(*win);
  EXPECT_EQ(first.focus, c.focus);
  EXPECT_EQ(first.defaults, c.defaults);
  c.use(*win);
  const Opening again = c.open(*win);
  EXPECT_EQ(again.focus, c.focus);
  EXPECT_EQ(again.defaults, c.defaults);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OpenedAgain,
    ::testing::Values(
        ReopenCase{"AboutAfterEscOnSystemInfo", "frmAbout.cmdOK", {"cmdOK"},
                   [](MainWindow& m) {
                     AboutWindow& about = m.Help().aboutWindow();
                     about.ShowModeless();
                     return Looked(about);
                   },
                   [](MainWindow& m) {
                     TabToAndPress(m.Help().aboutWindow().cmdSysInfo, Qt::Key_Escape);
                   }},
        ReopenCase{"FindReplaceAfterCancel", "frmFind.findBox", {"cmdFindAgain"},
                   [](MainWindow& m) {
                     m.EditFindCommand();
                     return Looked(*m.FindForm());
                   },
                   [](MainWindow& m) { ClickButton(m.FindForm()->cmdCancel); }},
        ReopenCase{"InformationAfterClose", "frmInfo.txtBangla", {"cmdBenEng"},
                   [](MainWindow& m) {
                     InfoWindow& info = m.Help().infoWindow();
                     info.ShowModeless();
                     return Looked(info);
                   },
                   [](MainWindow& m) {
                     TabToAndPress(m.Help().infoWindow().cmdClose, Qt::Key_Return);
                   }},
        ReopenCase{"FeaturesAfterClose", "frmFeatures.cmdUpgrade", {"cmdUpgrade"},
                   [](MainWindow& m) {
                     FeaturesWindow& features = m.Help().featuresWindow();
                     features.ShowModeless();
                     return Looked(features);
                   },
                   [](MainWindow& m) {
                     TabToAndPress(m.Help().featuresWindow().cmdClose, Qt::Key_Return);
                   }},
        ReopenCase{"KeyboardPictureAfterClose", "frmKeyboard.cmdClose", {"cmdClose"},
                   [](MainWindow& m) {
                     KeyboardWindow& keyboard = m.Help().keyboardWindow();
                     keyboard.ShowModeless();
                     return Looked(keyboard);
                   },
                   [](MainWindow& m) {
                     TabToAndPress(m.Help().keyboardWindow().cmdClose, Qt::Key_Return);
                   }},
        ReopenCase{"ZemvikAfterOk", "frmZemvik.cmdOk", {"cmdOk"},
                   [](MainWindow& m) {
                     m.Help().keyboardWindow().ShowModeless();
                     m.Help().keyboardWindow().ShowZemvikPicture();
                     return Looked(m.Help().zemvikWindow());
                   },
                   [](MainWindow& m) {
                     TabToAndPress(m.Help().zemvikWindow().cmdOk, Qt::Key_Return);
                   }},
        ReopenCase{"MarginSetupAfterCancel", "frmMargin.txtLeft", {"cmdOk"},
                   [](MainWindow& m) {
                     Opening seen;
                     WhenModal([&seen](QWidget& dialog) {
                       seen = Looked(dialog);
                       static_cast<QDialog&>(dialog).reject();
                     });
                     m.FilePageSetupCommand();
                     return seen;
                   },
                   [](MainWindow& m) {
                     WhenModal([](QWidget& dialog) {
                       TabToAndPress(static_cast<MarginDialog&>(dialog).cmdCancel,
                                     Qt::Key_Return);
                     });
                     m.FilePageSetupCommand();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The About box opened again after Esc with System Info focused: Enter
// closes it, and shows no System Info message.
TEST(OpenedAgain, AboutBoxEnterIsOk) {
  World w;
  auto win = LoadedWindow(w);
  AboutWindow& about = win->Help().aboutWindow();
  about.ShowModeless();
  TabToAndPress(about.cmdSysInfo, Qt::Key_Escape);
  ASSERT_FALSE(about.isVisible());
  about.ShowModeless();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(about.isVisible());
  EXPECT_TRUE(w.messages.shown.empty());
}

// --- after a modal window ---

// Runs `act` once `window` is the modal window on top.
void WhenModalIs(QWidget* window, std::function<void()> act, int triesLeft = 500) {
  QTimer::singleShot(10, [window, act, triesLeft] {
    if (QApplication::activeModalWidget() == window) act();
    else if (triesLeft > 0) WhenModalIs(window, act, triesLeft - 1);
  });
}

// A window shown modally over another modal one (the features window over
// the welcome box, both windows of the main window's) gives the focus back
// to that one when it closes, not to the main window it blocks.
TEST(AfterAModalWindow, TheModalOneBeneathIsActiveAgain) {
  World w;
  auto win = LoadedWindow(w);
  WelcomeWindow& welcome = win->Help().welcomeWindow();
  FeaturesWindow& features = win->Help().featuresWindow();
  bool featuresClosed = false;
  QWidget* activeAfter = nullptr;
  WhenModalIs(&features, [&] {
    ClickButton(features.cmdClose);
    featuresClosed = true;
  });
  WhenModalIs(&welcome, [&] {
    ClickButton(welcome.cmdFeatures);  // returns once the features window is closed
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &welcome; }, 2000);
    activeAfter = QApplication::activeWindow();
    welcome.cmdClose->click();
  });
  welcome.ShowModal();
  EXPECT_TRUE(featuresClosed);
  EXPECT_EQ(Name(activeAfter), Name(&welcome));
}

}  // namespace
}  // namespace app::test
