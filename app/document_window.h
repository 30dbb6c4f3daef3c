// The document window frmDocument: the document box Text1 and the hidden
// glyph-choice list List1.
#pragma once
#include <QListWidget>
#include <QWidget>

#include "app/doc_box.h"

namespace app {

class MainWindow;

class DocumentWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentWindow(MainWindow& frame);

  DocBox* Text1 = nullptr;
  QListWidget* List1 = nullptr;

  void DocumentResize();
  void DismissChoiceList();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  MainWindow& frame_;
};

}  // namespace app
