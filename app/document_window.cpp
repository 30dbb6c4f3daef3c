#include "app/document_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "app/main_window.h"
#include "engine/commands/key_down.h"
#include "platform/text_format.h"

namespace app {

DocumentWindow::DocumentWindow(MainWindow& frame) : frame_(frame) {
  setObjectName("frmDocument");
  resize(PixelsFromTwips(7875), PixelsFromTwips(5595));

  Text1 = new platform::TypingBox(this);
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
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->hide();
  List1->installEventFilter(this);

  connect(Text1, &platform::TypingBox::Clicked, this, &DocumentWindow::DismissChoiceList);
  // Not itemActivated: on some styles a double click activates as well, and
  // the glyph would be written twice.
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { ChoiceListPick(); });
}

void DocumentWindow::DocumentResize() {
  const int border = PixelsFromTwips(100);
  const int w = width() - 2 * border, h = height() - 2 * border;
  if (w > 0 && h > 0) Text1->setGeometry(border, border, w, h);
  if (List1->isHidden()) return;
  PlaceChoiceList();
}

// The list's bottom-left corner on the box's bottom-left corner.
void DocumentWindow::PlaceChoiceList() {
  List1->move(Text1->x(), Text1->y() + Text1->height() - List1->height());
}

void DocumentWindow::ShowChoiceList(int keyCode) {
  PlaceChoiceList();
  List1->show();
  List1->raise();
  List1->setFocus();
  FillChoiceList(keyCode);
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void DocumentWindow::FillChoiceList(int keyCode) {
  QFont font;
  font.setFamilies({"Orlim"});
  font.setPointSizeF(14);
  List1->setFont(font);
  List1->clear();
  for (engine::GlyphCode g : engine::ChoiceListOf(keyCode)) {
    auto* item = new QListWidgetItem(QString("  ") + platform::StoredChar(g), List1);
    item->setData(Qt::UserRole, int(g));
  }
}

// The entry goes in with its two pad spaces, which are then taken out again,
// so the glyph stands where the caret or the selection was and the caret
// right behind it. All of it is one undo step: undo never shows the spaces.
void DocumentWindow::InsertChoice() {
  const QList<QListWidgetItem*> picked = List1->selectedItems();
  if (picked.isEmpty()) return;
  const engine::GlyphCode entry[] = {32, 32,
                                     static_cast<engine::GlyphCode>(picked[0]->data(Qt::UserRole).toInt())};
  platform::TypingBox::OneEdit oneEdit(*Text1);
  Text1->SetSelText(entry);
  Text1->SetSelStart(Text1->SelStart() - 3);
  Text1->SetSelLength(2);
  Text1->SetSelText({});
  Text1->SetSelStart(Text1->SelStart() + 1);
}

void DocumentWindow::CloseChoiceList() {
  Text1->setFocus();
  List1->hide();
}

void DocumentWindow::ChoiceListPick() {
  InsertChoice();
  CloseChoiceList();
}

void DocumentWindow::ChoiceListKey(int keyAscii) {
  switch (keyAscii) {
    case 32:
    case 27: CloseChoiceList(); return;
    case 13:
      InsertChoice();
      CloseChoiceList();
      return;
    default: break;
  }
  CloseChoiceList();
  // Only a printable character goes into the text, as its byte and past the
  // engine; a control key or a character with no byte writes nothing.
  if (keyAscii < 32 || keyAscii > 255 || keyAscii == 127) return;
  const engine::GlyphCode typed[] = {static_cast<engine::GlyphCode>(keyAscii)};
  Text1->SetSelText(typed);
}

void DocumentWindow::DismissChoiceList() {
  if (List1->isVisible()) List1->hide();
}

namespace {

constexpr int kNoCharacter = -2;

// The character a key types in the list, as ChoiceListKey takes it; keys
// without one (arrows, Page Up, Delete, Alt chords) are the list's own.
int ListKeyCharacter(const QKeyEvent& k) {
  if (k.modifiers() & Qt::AltModifier) return kNoCharacter;
  switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Delete: return kNoCharacter;
    default: break;
  }
  if (k.text().isEmpty()) return kNoCharacter;
  const char32_t c = k.text().toUcs4().value(0);
  if (c < 32) return static_cast<int>(c);
  if (c == 127) return kNoCharacter;
  return platform::GlyphOfExternal(c);
}

}  // namespace

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::KeyPress) {
    const int c = ListKeyCharacter(*static_cast<QKeyEvent*>(event));
    if (c != kNoCharacter) {
      ChoiceListKey(c);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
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
