#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/services.h"

namespace app::test {
namespace {

// A message shown before its window is on screen (an open failure at start)
// stands in the middle of the screen, in the lines its text gives.
TEST(MessageBoxes, WithoutAVisibleOwnerCentredOnTheScreenInItsOwnLines) {
  QWidget hiddenOwner;
  const QString text =
      "Unkown error while opening file.  Please close the current document window \rand open "
      "the desired document by using the File Open command.";
  for (QWidget* owner : {&hiddenOwner, static_cast<QWidget*>(nullptr)}) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      const QRect screen = box->screen()->availableGeometry();
      EXPECT_NEAR(box->frameGeometry().center().x(), screen.center().x(), 2);
      EXPECT_NEAR(box->frameGeometry().center().y(), screen.center().y(), 2);
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text().count('\n'), 1);
      EXPECT_LT(label->height(), 3 * label->fontMetrics().lineSpacing()) << "two lines, not three";
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(
                                    "Unkown error while opening file.  Please close the "
                                    "current document window "));
      box->accept();
    });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.Show(owner, text, kAppTitle, MsgIcon::None, MsgButtons::Ok), MsgAnswer::Ok);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace app::test
