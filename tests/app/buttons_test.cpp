// Enter and the focus in the windows with buttons: Enter presses the button
// that has the focus, and the control with the focus shows a mark.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/find_dialog.h"
#include "app/help_windows.h"
#include "app/margin_dialog.h"
#include "fakes.h"

namespace app::test {
namespace {

struct EnterCase {
  const char* name;
  // Shows the window and returns the button to focus, which is not the
  // window's default button.
  std::function<QPushButton*(MainWindow&, World&)> show;
  // What pressing that button did.
  std::function<bool(MainWindow&, World&)> pressed;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterOnFocusedButton : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterOnFocusedButton, PressesIt) {
  const EnterCase& c = GetParam();
  World w;
  auto win = LoadedWindow(w);
  QPushButton* button = c.show(*win, w);
  QWidget* window = button->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  button->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), button);
  EXPECT_FALSE(c.pressed(*win, w));
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_TRUE(c.pressed(*win, w));
}

bool MessageShown(World& w, const char* title) {
  return !w.messages.shown.empty() && w.messages.shown.back().title == title;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EnterOnFocusedButton,
    ::testing::Values(
        EnterCase{"AboutTechSupport",
                  [](MainWindow& m, World&) {
                    AboutWindow& about = m.Help().aboutWindow();
                    about.ShowModeless();
                    return about.cmdTech;
                  },
                  [](MainWindow&, World& w) {
                    return MessageShown(w, "Talvenor Zemvik Tech Support Information");
                  }},
        EnterCase{"WelcomeKeymap",
                  [](MainWindow& m, World&) {
                    WelcomeWindow& welcome = m.Help().welcomeWindow();
                    welcome.ShowModeless();
                    return welcome.cmdKeymap;
                  },
                  [](MainWindow& m, World&) {
                    return m.Help().keyboardWindow().isVisible();
                  }},
        EnterCase{"InformationLanguage",
                  [](MainWindow& m, World&) {
                    InfoWindow& info = m.Help().infoWindow();
                    info.ShowModeless();
                    return info.cmdBenEng;
                  },
                  [](MainWindow& m, World&) {
                    return m.Help().infoWindow().cmdBenEng->text() == "&Bangla";
                  }},
        EnterCase{"FeaturesUpgrade",
                  [](MainWindow& m, World&) {
                    FeaturesWindow& features = m.Help().featuresWindow();
                    features.ShowModeless();
                    return features.cmdUpgrade;
                  },
                  [](MainWindow&, World& w) { return !w.shell.launches.empty(); }},
        EnterCase{"FindNext",
                  [](MainWindow& m, World&) {
                    m.EditFindCommand();
                    return m.FindForm()->cmdFindAgain;
                  },
                  [](MainWindow&, World& w) {
                    return MessageShown(w, "Talvenor Find/Replace");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The margin dialog runs modally: its Cancel, focused, takes Enter from the
// default Ok, and the margins stay as they were.
TEST(EnterOnFocusedButton, MarginCancel) {
  PageMargins margins;
  int applied = 0;
  MarginDialog dialog(margins, [&](int, int) { ++applied; }, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.cmdCancel->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(dialog.cmdCancel, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(applied, 0);
}

// Enter in a find box is the box's own: it presses no button, whichever
// button had the focus before.
TEST(EnterInFindBox, PressesNoButton) {
  World w;
  auto win = LoadedWindow(w);
  win->EditFindCommand();
  FindDialog& f = *win->FindForm();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  for (platform::TypingBox* box : f.Boxes()) {
    f.cmdFindAgain->setFocus(Qt::TabFocusReason);
    box->setEnabled(true);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(w.messages.shown.empty()) << "Find Next ran";
    EXPECT_TRUE(f.isVisible()) << "Cancel ran";
  }
}

// Whether a control's look differs from another look of it. When it does
// not, the picture goes to a file the message names, to be looked at.
::testing::AssertionResult LooksDifferent(const QImage& shown, const QImage& other,
                                          const QString& fileName) {
  if (shown != other) return ::testing::AssertionSuccess();
  const QString path = QDir::current().absoluteFilePath(fileName + ".png");
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the control looks the same both ways; ";
  if (shown.save(path)) failure << "its picture is " << path.toStdString();
  else failure << "its picture could not be written to " << path.toStdString();
  return failure;
}

// A control given the focus by the program, not by the keyboard, shows it:
// it looks different from the same control without the focus. A button
// shows a mark of its own; a check box the style's, which the style draws
// only in a window where the keyboard moved the focus.
TEST(FocusMark, ShownForFocusTheProgramGave) {
  QDialog dialog;
  auto* button = new QPushButton("Button", &dialog);
  auto* check = new QCheckBox("Check box", &dialog);
  auto* other = new QPushButton("Other", &dialog);
  button->setObjectName("button");
  check->setObjectName("checkBox");
  button->setGeometry(10, 10, 90, 30);
  check->setGeometry(110, 10, 90, 30);
  other->setGeometry(210, 10, 90, 30);
  // Neither button is the default button while it lacks the focus.
  button->setAutoDefault(false);
  other->setAutoDefault(false);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(check)}) {
    SCOPED_TRACE(control->objectName().toStdString());
    other->setFocus(Qt::OtherFocusReason);
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_TRUE(LooksDifferent(control->grab().toImage(), without,
                               "focus_mark_program_focus_" + control->objectName()));
  }
}

// A focused button is marked apart from the default button's mark: the
// button grabbed with the focus differs from itself grabbed as the default
// button while another control has the focus (or none has).
TEST(FocusMark, DiffersFromTheDefaultButtonsMark) {
  struct Case {
    const char* name;
    // Shows the window with the button as its default, without the focus.
    std::function<QPushButton*(MainWindow&, std::unique_ptr<QDialog>&)> show;
  };
  PageMargins margins;
  const Case cases[] = {
      {"FindNextWithTheCaretInTheFindBox",
       [](MainWindow& m, std::unique_ptr<QDialog>&) {
         m.EditFindCommand();
         FindDialog& f = *m.FindForm();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
         EXPECT_TRUE(f.findBox->hasFocus());
         return f.cmdFindAgain;
       }},
      {"AboutOk",
       [](MainWindow& m, std::unique_ptr<QDialog>&) {
         AboutWindow& about = m.Help().aboutWindow();
         about.ShowModeless();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
         about.cmdOK->clearFocus();
         return about.cmdOK;
       }},
      {"MarginSetupOkWithTheCaretInTheLeftMargin",
       [&margins](MainWindow&, std::unique_ptr<QDialog>& own) {
         auto* dialog = new MarginDialog(margins, {}, nullptr);
         own.reset(dialog);
         dialog->show();
         EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
         dialog->txtLeft->setFocus(Qt::TabFocusReason);
         return dialog->cmdOk;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto win = LoadedWindow(w);
    std::unique_ptr<QDialog> own;
    QPushButton* button = c.show(*win, own);
    ASSERT_TRUE(button->isDefault());
    ASSERT_FALSE(button->hasFocus());
    const QImage asDefault = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    ASSERT_TRUE(button->isDefault());
    EXPECT_TRUE(LooksDifferent(button->grab().toImage(), asDefault,
                               QString("focus_mark_") + c.name));
  }
}

}  // namespace
}  // namespace app::test
