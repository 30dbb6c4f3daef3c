// The texts of the frame's fixed-size windows are shown whole, whatever font
// the desktop gives them: measured by the font against the room each label
// and list has for its text.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "app/find_dialog.h"
#include "app/help_windows.h"
#include "fakes.h"

namespace app::test {
namespace {

QString Name(const QWidget* w) {
  return w->window()->objectName() + "." + w->objectName();
}

// The room a label has for its text, and the rectangle its text takes in it.
QRect TextRoom(const QLabel& label) {
  const int m = label.margin();
  return label.contentsRect().adjusted(m, m, -m, -m);
}

QRect TextPlace(const QLabel& label) {
  const QRect room = TextRoom(label);
  const int flags = int(label.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                    (label.wordWrap() ? Qt::TextWordWrap : 0);
  constexpr int kUnbounded = 100000;
  const QSize need = label.fontMetrics()
                         .boundingRect(QRect(0, 0, label.wordWrap() ? room.width() : kUnbounded,
                                             kUnbounded),
                                       flags, label.text())
                         .size();
  return QStyle::alignedRect(label.layoutDirection(), label.alignment(), need, room);
}

bool ShowsText(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w);
}

// A separator line: a plain frame a pixel or two thin.
bool IsLine(const QWidget* w) {
  return w->metaObject() == &QFrame::staticMetaObject && (w->height() <= 2 || w->width() <= 2);
}

// Every label and list of the window that is on screen, with what it cuts
// off or what overlaps its text.
QStringList CutTexts(QWidget& window) {
  QStringList faults;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(&window)) continue;
    const QRect room = TextRoom(*label), text = TextPlace(*label);
    if (!room.contains(text)) {
      faults << QString("%1 \"%2\": needs %3 x %4, has %5 x %6")
                    .arg(Name(label), label->text().left(30))
                    .arg(text.width()).arg(text.height()).arg(room.width()).arg(room.height());
    }
    const QRect inParent = text.translated(label->pos());
    for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly)) {
      if (other == label || !other->isVisibleTo(&window)) continue;
      if (!ShowsText(other) && !IsLine(other)) continue;
      if (other->geometry().intersects(inParent)) {
        faults << Name(label) + " overlaps " +
                      (IsLine(other) ? QString("a line at y %1").arg(other->y()) : Name(other));
      }
    }
  }
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    if (!list->isVisibleTo(&window)) continue;
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    // The list draws its text one pixel inside the field on either side.
    const QFontMetrics fm(list->font());
    for (int i = 0; i < list->count(); ++i) {
      const int need = fm.horizontalAdvance(list->itemText(i)) + 2;
      if (need > field.width() || fm.height() > field.height()) {
        faults << QString("%1 \"%2\": needs %3 x %4, has %5 x %6")
                      .arg(Name(list), list->itemText(i))
                      .arg(need).arg(fm.height()).arg(field.width()).arg(field.height());
      }
    }
  }
  return faults;
}

// The desktop's font for the run of one test.
class WindowTexts : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (*GetParam()) {
      if (!QFontDatabase::hasFamily(GetParam())) GTEST_SKIP() << GetParam() << " not installed";
      QApplication::setFont(QFont(GetParam(), 9));
    }
  }
  void TearDown() override { QApplication::setFont(desktop_); }

 private:
  QFont desktop_ = QApplication::font();
};

TEST_P(WindowTexts, KeyboardPictureShowsEveryTextWhole) {
  World w;
  auto win = LoadedWindow(w);
  KeyboardWindow& kb = win->Help().keyboardWindow();
  kb.ShowModeless();
  EXPECT_EQ(CutTexts(kb), QStringList());
  kb.KeyboardHoverLabel();  // the Zemvik line in bold
  EXPECT_EQ(CutTexts(kb), QStringList());
}

// The welcome box's questions stand between its lines, none crossed by one.
TEST_P(WindowTexts, WelcomeBoxShowsEveryTextWhole) {
  World w;
  auto win = LoadedWindow(w);
  WelcomeWindow& welcome = win->Help().welcomeWindow();
  welcome.ShowModeless();
  EXPECT_EQ(CutTexts(welcome), QStringList());
  EXPECT_GE(welcome.width(), PixelsFromTwips(7230)) << "never below the design";
  EXPECT_GE(welcome.height(), PixelsFromTwips(3180));
}

TEST_P(WindowTexts, FeaturesWindowShowsEveryTextWhole) {
  World w;
  auto win = LoadedWindow(w);
  FeaturesWindow& features = win->Help().featuresWindow();
  features.ShowModeless();
  EXPECT_EQ(CutTexts(features), QStringList());
  EXPECT_GE(features.width(), PixelsFromTwips(5655)) << "never below the design";
  EXPECT_GE(features.height(), PixelsFromTwips(8565));
}

TEST_P(WindowTexts, FindDialogShowsEveryTextWhole) {
  World w;
  auto win = LoadedWindow(w);
  win->EditFindCommand();
  FindDialog& f = *win->FindForm();
  EXPECT_EQ(CutTexts(f), QStringList());
  EXPECT_GE(f.width(), PixelsFromTwips(6480)) << "never below the design";
}

// The Open and Save As dialogs show the Size, Type and Date Modified of the
// files whole, and the names beside them, at the size they open with.
TEST_P(WindowTexts, FileDialogsShowTheirColumnsWhole) {
  World w;
  WriteAll(w.Doc("letter.qxd"), QByteArray(2000, 'x'));
  WriteAll(w.Doc("a document with a rather long name.qxd"), "x");
  WriteAll(w.Doc("Documents/notes.rtf"), "x");
  const FileDialogSetup setup = {
      "Open", "Talvenor Bangla (QXD)|*.qxd|Rich Text Format (RTF)|*.rtf|All Files|*.*", "qxd",
      "", w.docsDir.path()};
  QtFileDialogs dialogs;
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "Save As" : "Open");
    QStringList faults;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      auto* view = dialog->findChild<QTreeView*>();
      if (!view) {
        dialog->reject();
        return;
      }
      // The folder is read in the background: its three entries, sized.
      (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; });
      QTest::qWait(50);
      const QHeaderView& header = *view->header();
      for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column)) continue;
        const int left = header.sectionViewportPosition(column);
        const int width = header.sectionSize(column);
        const QAbstractItemView& items = *view;
        const int need = column == 0 ? view->fontMetrics().averageCharWidth() * 20
                                     : items.sizeHintForColumn(column);
        if (left < 0 || left + width > view->viewport()->width() || width < need) {
          faults << QString("%1: %2 wide from %3, needs %4, in %5")
                        .arg(header.model()->headerData(column, Qt::Horizontal).toString())
                        .arg(width).arg(left).arg(need).arg(view->viewport()->width());
        }
      }
      dialog->reject();
    });
    if (save) dialogs.Save(nullptr, setup);
    else dialogs.Open(nullptr, setup);
    EXPECT_TRUE(seen);
    EXPECT_EQ(faults, QStringList());
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowTexts,
                         ::testing::Values("", "URW Bookman", "DejaVu Sans Mono"),
                         [](const auto& info) {
                           QString name = *info.param ? info.param : "desktop";
                           return name.remove(' ').toStdString();
                         });

// The keyboard picture's note, the line on Ctrl+Space included, is a text of
// its own that the check above measures, not a part of the drawing.
TEST(KeyboardPicture, TheNoteUnderTheKeysIsALabelOnThePicture) {
  World w;
  auto win = LoadedWindow(w);
  KeyboardWindow& kb = win->Help().keyboardWindow();
  QLabel* note = nullptr;
  for (QLabel* label : kb.findChildren<QLabel*>()) {
    if (label->text().contains("Ctrl+Space switches between Bangla and English")) note = label;
  }
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->parentWidget(), kb.picKeyboard);
  EXPECT_GE(note->y(), kb.picKeyboard->pixmap().height()) << "under the keys";
}

// The borders around the Find dialog's language lists are etched lines, as
// the groups have: none of their points is black.
TEST(FindDialog, LanguageListBordersAreNotBlack) {
  World w;
  auto win = LoadedWindow(w);
  win->EditFindCommand();
  FindDialog& f = *win->FindForm();
  for (QFrame* border : {f.replaceListFrame, f.findListFrame}) {
    const QImage image = border->grab().toImage();
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) {
      for (int y : {0, 1, image.height() - 2, image.height() - 1})
        dark += qGray(image.pixel(x, y)) < 80;
    }
    EXPECT_EQ(dark, 0) << border->objectName().toStdString();
  }
}

}  // namespace
}  // namespace app::test
