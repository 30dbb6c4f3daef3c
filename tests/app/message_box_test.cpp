#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/services.h"

namespace app::test {
namespace {

// Runs `look` on the message box once it is on screen and has handled what
// its show queued, then closes it.
void ShowAndLook(const QString& text, QWidget* owner, std::function<void(QMessageBox&)> look,
                 const QString& title = kAppTitle) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    look(*box);
    box->accept();
  });
  QtMessageBoxes boxes;
  EXPECT_EQ(boxes.Show(owner, text, title, MsgIcon::Information, MsgButtons::Ok),
            MsgAnswer::Ok);
  EXPECT_TRUE(seen);
}

QLabel& TextLabel(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  EXPECT_NE(label, nullptr);
  return *label;
}

// The lines the label shows, each measured whole against its room.
void ExpectWholeLines(QLabel& label, const QStringList& lines) {
  EXPECT_EQ(label.text().split('\n'), lines);
  EXPECT_FALSE(label.wordWrap());
  const QFontMetrics fm(label.font());
  const QRect room = label.contentsRect();
  for (const QString& line : lines)
    EXPECT_LE(fm.horizontalAdvance(line), room.width()) << line.toStdString();
  EXPECT_GE(room.height(), lines.size() * fm.lineSpacing() - fm.leading());
}

// A message shown before its window is on screen (an open failure at start)
// stands in the middle of the screen, in the lines its text gives.
TEST(MessageBoxes, WithoutAVisibleOwnerCentredOnTheScreenInItsOwnLines) {
  QWidget hiddenOwner;
  const QString text =
      "Unkown error while opening file.  Please close the current document window \rand open "
      "the desired document by using the File Open command.";
  for (QWidget* owner : {&hiddenOwner, static_cast<QWidget*>(nullptr)}) {
    ShowAndLook(text, owner, [](QMessageBox& box) {
      const QRect screen = box.screen()->availableGeometry();
      EXPECT_NEAR(box.frameGeometry().center().x(), screen.center().x(), 2);
      EXPECT_NEAR(box.frameGeometry().center().y(), screen.center().y(), 2);
      ExpectWholeLines(TextLabel(box),
                       {"Unkown error while opening file.  Please close the current document "
                        "window ",
                        "and open the desired document by using the File Open command."});
    });
  }
}

// The program's longest messages: each of their lines is one line on screen,
// however wide, as long as it fits on the screen.
TEST(MessageBoxes, KeepTheProgramsLinesWhole) {
  const QStringList messages[] = {
      {"Failed to launch the Web browser.  Please visit https://talvenor.example/upgrade at",
       "a later time for upgrading your copy."},
      {"Cannot load Tutotial 1.  Make sure that you have Adobe Acrobat Reader installed ",
       "and the Tutorial 1 file has not been moved from its designated location.  You may also ",
       "launch Tutorial 1 from Program menu (Start > Programs > Talvenor > Tutorial 1)."},
      {"Cannot open the Help file.  Make sure that you have installed the Help components."},
  };
  QWidget owner;
  owner.resize(300, 200);
  owner.show();
  for (const QStringList& lines : messages) {
    ShowAndLook(lines.join('\r'), &owner, [&](QMessageBox& box) {
      ExpectWholeLines(TextLabel(box), lines);
      EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()));
    });
  }
}

// A line wider than the screen breaks between words, never inside an address.
TEST(MessageBoxes, LineWiderThanTheScreenBreaksBetweenWordsOutsideAddresses) {
  QString line;
  const QString address = "https://talvenor.example/a/very/long/path/to/the/upgrade/page";
  for (int i = 0; i < 12; ++i) line += "Some words before the address ";
  line += address + " and some words after it that go on for a while";
  ShowAndLook(line + "\rSecond line.", nullptr, [&](QMessageBox& box) {
    QLabel& label = TextLabel(box);
    const QStringList shown = label.text().split('\n');
    ASSERT_GT(shown.size(), 2);
    EXPECT_EQ(shown.back(), "Second line.");
    EXPECT_EQ(shown.mid(0, shown.size() - 1).join(' ').simplified(), line.simplified());
    EXPECT_EQ(shown.filter(address).size(), 1) << "the address stands whole on one line";
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(box.frameGeometry().width(), screen.width());
    ExpectWholeLines(label, shown);
  });
}

// A box with one short line is still as wide as its title needs, in the
// title bar's bold font with room for the icon and the buttons beside it:
// under openbox, "Talvenor Find/Replace" showed whole from 7 lines' height
// beyond its own width on.
TEST(MessageBoxes, AtLeastAsWideAsTheirTitle) {
  QWidget owner;
  owner.resize(600, 400);
  owner.show();
  ShowAndLook(
      "End of document reached. ", &owner,
      [](QMessageBox& box) {
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics fm(bold);
        EXPECT_GE(box.width(), fm.horizontalAdvance(box.windowTitle()) + 7 * fm.height());
      },
      "Talvenor Find/Replace");
}

}  // namespace
}  // namespace app::test
