// Formatting the selection, and keeping the main window's format controls in
// line with the selection.
#include <QApplication>

#include "app/document_window.h"
#include "app/lists.h"
#include "app/margin_dialog.h"
#include "app/main_window.h"
#include "app/ui_tables.h"
#include "app/window_frame.h"

namespace app {

namespace {

// How far a bulleted paragraph's text stands from its bullet.
constexpr int kBulletIndentTwips = 500;

// A character style and the toolbar button that shows it.
struct StyleToggle {
  // The key that Button and SetPressed look up, and that StyleOf matches.
  const char* button;
  // SelChangeSync presses the button only when this gives exactly true, so an empty result shows
  // it unpressed.
  std::optional<bool> (platform::TypingBox::*read)() const;
  void (platform::TypingBox::*write)(bool);
};
// Both the button sync in SelChangeSync and the lookup in StyleOf walk this table, so a new style
// needs only a row here with a matching toolbar key.
constexpr StyleToggle kStyles[] = {
    {"Bold", &platform::TypingBox::SelBold, &platform::TypingBox::SetSelBold},
    {"Italic", &platform::TypingBox::SelItalic, &platform::TypingBox::SetSelItalic},
    {"Underline", &platform::TypingBox::SelUnderline, &platform::TypingBox::SetSelUnderline},
};

// A linear match on the button name; a name with no row goes to NoRow.
const StyleToggle& StyleOf(std::string_view button) {
  for (const StyleToggle& s : kStyles) {
    if (button == s.button) return s;
  }
  NoRow("style button", button);
}

}  // namespace

void MainWindow::FormatWritten(bool paragraph) {
  // Only a format the text did not have yet changes the document; a character
  // format with nothing selected waits for the next typed character.
  if (quiet_ > 0 || !currentDoc_) return;
  // Example: Bold with nothing selected and paragraph false leaves DocChanged as it was; a bullet
  // change marks it even with an empty selection.
  if (paragraph || currentDoc_->box->SelLength() > 0) doc_.DocChanged = true;
}

void MainWindow::SelChangeSync() {
  // The engine is told first; the lists are then filled, and the input mode follows the font they
  // were given, read once.
  engine_.SelChangeSync();
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  const auto font = ShowSelectionInLists();
  SyncInputMode(font);
  for (const StyleToggle& s : kStyles) SetPressed(s.button, (box->*s.read)() == true);
  const auto alignment = box->SelAlignment();
  // An empty alignment means no single alignment holds, so none of the three buttons is pressed.
  auto aligned = [&](Qt::AlignmentFlag a) { return alignment && *alignment == Qt::Alignment(a); };
  SetPressed("Left", aligned(Qt::AlignLeft));
  SetPressed("Center", aligned(Qt::AlignHCenter));
  SetPressed("Right", aligned(Qt::AlignRight));
  SetPressed("Bullet", box->SelBullet() == true);
  EnableClipboardButtons();
}

// Gives back the selection's font, or nothing when no document is current or the box reports no
// single font.
std::optional<QString> MainWindow::ShowSelectionInLists() {
  if (!currentDoc_) return std::nullopt;
  platform::TypingBox* box = currentDoc_->box;
  // Each list shows the selection's value when it has an entry for it; showing
  // it is a choice, which finds the value already there and writes nothing.
  const auto font = box->SelFontName();
  if (font) SetListChoice(fontList_, *font);
  // The 'g' format with 15 digits writes 12 as "12" and 10.5 as "10.5", the form the list entries
  // are matched against.
  if (const auto size = box->SelFontSize()) SetListChoice(sizeList_, QString::number(*size, 'g', 15));
  if (const auto color = box->SelColor()) {
    if (const auto name = ColorNameOf(*color)) SetListChoice(colorList_, *name);
  }
  return font;
}

void MainWindow::EnableClipboardButtons() {
  const bool selected = currentDoc_ && currentDoc_->box->SelLength() > 0;
  Button("Cut")->setEnabled(selected);
  Button("Copy")->setEnabled(selected);
  // Paste follows the clipboard, not the selection.
  Button("Paste")->setEnabled(ClipboardHasText());
}

void MainWindow::ApplySizeChoice() {
  if (!currentDoc_) return;
  bool ok = false;
  // Text that is not a number, or is zero or below, writes nothing, but the focus still goes back
  // to the document.
  const double points = sizeList_->currentText().toDouble(&ok);
  platform::TypingBox* box = currentDoc_->box;
  if (ok && points > 0) WriteFormat(box->SelFontSize(), points, [&] { box->SetSelFontSize(points); });
  FocusDocument();
}

void MainWindow::ApplyColorChoice() {
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  // A color name with no value writes nothing.
  if (const auto bgr = ColorValueOf(colorList_->currentText()))
    WriteFormat(box->SelColor(), *bgr, [&] { box->SetSelColor(*bgr); });
  FocusDocument();
}

void MainWindow::StyleButtonCommand(std::string_view key) {
  const StyleToggle& style = StyleOf(key);
  // The button's checked state is the target value; it is read before the document check, so the
  // button can stay changed with no document open.
  const bool on = Button(key)->isChecked();
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  WriteFormat((box->*style.read)(), on, [&] { (box->*style.write)(on); });
}

void MainWindow::BulletButtonCommand() {
  const bool on = Button("Bullet")->isChecked();
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  // The bullet and its indent are taken back as one undo step, which ends when the function
  // returns.
  platform::TypingBox::UndoStep step(*box, platform::TypingBox::UndoStep::Formats);
  WriteFormat(box->SelBullet(), on, [&] { box->SetSelBullet(on); }, true);
  // The indent stays when the bullet goes.
  if (on) {
    // Example: switching the bullet on sets a 500-twip hanging indent; switching it off leaves
    // that indent.
    WriteFormat(box->SelHangingIndent(), kBulletIndentTwips,
                [&] { box->SetSelHangingIndent(kBulletIndentTwips); }, true);
  }
}

void MainWindow::FlipButton(std::string_view key) {
  QAction* button = Button(key);
  // The key toggles go through the same path as a click: the button is flipped first, and the
  // command then reads it as the target.
  button->setChecked(!button->isChecked());
}

void MainWindow::ToggleStyle(std::string_view key) {
  FlipButton(key);
  StyleButtonCommand(key);
}

void MainWindow::ToggleBold() { ToggleStyle("Bold"); }
void MainWindow::ToggleItalic() { ToggleStyle("Italic"); }
void MainWindow::ToggleUnderline() { ToggleStyle("Underline"); }

void MainWindow::ToggleBullet() {
  FlipButton("Bullet");
  BulletButtonCommand();
}

void MainWindow::SetSelIndents(int left, int right) {
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  // Both indents share one undo step and are written as paragraph formats, so DocChanged is set
  // even with nothing selected.
  platform::TypingBox::UndoStep step(*box, platform::TypingBox::UndoStep::Formats);
  WriteFormat(box->SelIndent(), left, [&] { box->SetSelIndent(left); }, true);
  WriteFormat(box->SelRightIndent(), right, [&] { box->SetSelRightIndent(right); }, true);
}

void MainWindow::FilePageSetupCommand() {
  // The dialog passes its left and right values back through this callback, which writes them to
  // the current selection's paragraphs.
  MarginDialog dialog(margins_, [this](int left, int right) { SetSelIndents(left, right); }, this);
  RunModal(dialog);
}

}  // namespace app
