#include "app/document_window.h"

#include <QCloseEvent>

#include "app/main_window.h"

namespace app {

DocumentWindow::DocumentWindow(MainWindow& frame) : frame_(frame) {
  setObjectName("frmDocument");
  resize(PixelsFromTwips(7875), PixelsFromTwips(5595));

  Text1 = new DocBox(this);
  Text1->setObjectName("Text1");
  QFont font;
  font.setFamilies({"Orlim"});
  font.setPointSizeF(12);
  Text1->setFont(font);

  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setGeometry(PixelsFromTwips(3495), PixelsFromTwips(1005), PixelsFromTwips(855),
                     PixelsFromTwips(1635));
  QFont listFont;
  listFont.setFamilies({"Times New Roman"});
  listFont.setPointSizeF(14.25);
  List1->setFont(listFont);
  List1->hide();

  connect(Text1, &DocBox::Clicked, this, &DocumentWindow::DismissChoiceList);
}

void DocumentWindow::DocumentResize() {
  const int border = PixelsFromTwips(100);
  const int w = width() - 2 * border, h = height() - 2 * border;
  if (w > 0 && h > 0) Text1->setGeometry(border, border, w, h);
  if (List1->isHidden()) return;
  List1->move(Text1->x(), Text1->y() + Text1->height() - List1->height());
}

void DocumentWindow::DismissChoiceList() {
  if (List1->isVisible()) List1->hide();
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  DocumentResize();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  frame_.DocumentUnload(cancel);
  if (cancel) {
    event->ignore();
  } else {
    event->accept();
  }
}

}  // namespace app
