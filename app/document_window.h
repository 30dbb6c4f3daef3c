// The document window: the document's typing box, and the glyph-choice list
// that a chord opens over the box's bottom-left corner.
#pragma once
#include <QListWidget>
#include <QWidget>

#include "platform/box/typing_box.h"

namespace app {

class MainWindow;

class DocumentWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentWindow(MainWindow& frame);

  platform::TypingBox* box = nullptr;  // the document's text
  QListWidget* choiceList = nullptr;   // hidden until a chord opens it

  void DocumentResize();
  void DismissChoiceList();

  // The glyph-choice list: opened for a letter key at the box's bottom-left
  // corner with its first entry selected; a pick writes the selected glyph
  // where the box's caret or selection is.
  void ShowChoiceList(int keyCode);
  void FillChoiceList(int keyCode);
  void ChoiceListPick();
  // A character typed in the list: its glyph code, or -1 for one that has none.
  void ChoiceListKey(int keyAscii);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlaceChoiceList();
  void InsertChoice();
  void CloseChoiceList();

  MainWindow& frame_;
};

}  // namespace app
