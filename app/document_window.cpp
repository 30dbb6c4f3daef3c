#include "app/document_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "app/font_names.h"
#include "app/main_window.h"
#include "engine/commands/key_down_queries.h"
#include "platform/text_format.h"

namespace app {

DocumentWindow::DocumentWindow(MainWindow& frame) : frame_(frame) {
  setObjectName("frmDocument");
  resize(PixelsFromTwips(7875), PixelsFromTwips(5595));

  box = new platform::TypingBox(this);
  box->setObjectName("documentBox");
  QFont font;
  font.setFamilies({kBanglaDefault});
  font.setPointSizeF(12);
  box->setFont(font);
  // The window given the focus passes it to its box, where keys type: held
  // by the window itself, the focus would show no caret and keys would go
  // nowhere.
  setFocusProxy(box);

  choiceList = new QListWidget(this);
  choiceList->setObjectName("choiceList");
  choiceList->setGeometry(PixelsFromTwips(3495), PixelsFromTwips(1005), PixelsFromTwips(855),
                     PixelsFromTwips(1635));
  QFont listFont;
  listFont.setFamilies({kTimesNewRoman});
  listFont.setPointSizeF(14.25);
  choiceList->setFont(listFont);
  choiceList->setSelectionMode(QAbstractItemView::SingleSelection);
  choiceList->hide();
  choiceList->installEventFilter(this);

  connect(box, &platform::TypingBox::Clicked, this, &DocumentWindow::DismissChoiceList);
  // Not itemActivated: on some styles a double click activates as well, and
  // the glyph would be written twice.
  connect(choiceList, &QListWidget::itemDoubleClicked, this, [this] { ChoiceListPick(); });
}

void DocumentWindow::DocumentResize() {
  const int border = PixelsFromTwips(100);
  const int w = width() - 2 * border, h = height() - 2 * border;
  if (w > 0 && h > 0) box->setGeometry(border, border, w, h);
  if (choiceList->isHidden()) return;
  PlaceChoiceList();
}

// The list's bottom-left corner on the box's bottom-left corner.
void DocumentWindow::PlaceChoiceList() {
  choiceList->move(box->x(), box->y() + box->height() - choiceList->height());
}

void DocumentWindow::ShowChoiceList(int keyCode) {
  PlaceChoiceList();
  choiceList->show();
  choiceList->raise();
  choiceList->setFocus();
  FillChoiceList(keyCode);
  if (choiceList->count() > 0) choiceList->setCurrentRow(0);
}

void DocumentWindow::FillChoiceList(int keyCode) {
  // The entries are glyph codes: they show in a Bangla font.
  QFont font;
  font.setFamilies({kOrlim});
  font.setPointSizeF(14);
  choiceList->setFont(font);
  choiceList->clear();
  for (engine::GlyphCode g : engine::ChoiceListOf(keyCode)) {
    auto* item = new QListWidgetItem(QString("  ") + platform::StoredChar(g), choiceList);
    item->setData(Qt::UserRole, int(g));
  }
}

// The entry goes in with its two pad spaces, which are then taken out again,
// so the glyph stands where the caret or the selection was and the caret
// right behind it. All of it is one undo step: undo never shows the spaces.
// Picked over the same glyph alone, the entry is written as it is: the box
// then sees a write over itself, which changes nothing and adds no step
// (with the pad spaces it would add one that only selects the glyph again).
void DocumentWindow::InsertChoice() {
  const QList<QListWidgetItem*> picked = choiceList->selectedItems();
  if (picked.isEmpty()) return;
  const auto glyph = static_cast<engine::GlyphCode>(picked[0]->data(Qt::UserRole).toInt());
  using platform::TypingBox;
  TypingBox::UndoStep step(*box, TypingBox::UndoStep::Typing);
  if (box->SelLength() == 1 && box->SelTextCodes() == engine::GlyphString{glyph}) {
    const engine::GlyphCode alone[] = {glyph};
    box->SetSelText(alone);
    return;
  }
  const engine::GlyphCode entry[] = {32, 32, glyph};
  box->SetSelText(entry);
  box->SetSelStart(box->SelStart() - 3);
  box->SetSelLength(2);
  box->SetSelText({});
  box->SetSelStart(box->SelStart() + 1);
}

void DocumentWindow::CloseChoiceList() {
  box->setFocus();
  choiceList->hide();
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
  // The user's act, taken back with the selection it wrote over.
  using platform::TypingBox;
  TypingBox::UndoStep step(*box, TypingBox::UndoStep::Typing);
  box->SetSelText(typed);
}

void DocumentWindow::DismissChoiceList() {
  if (choiceList->isVisible()) choiceList->hide();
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
  if (watched == choiceList && event->type() == QEvent::KeyPress) {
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
