// The document window's life and its files: new, open, save, save as, close.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStandardPaths>

#include "platform/rtf/document_io.h"
#include "app/document_window.h"
#include "app/find_dialog.h"
#include "app/font_names.h"
#include "app/main_window.h"
#include "app/margin_dialog.h"
#include "app/ui_tables.h"

namespace app {

namespace {

// The filter text alternates a label and its pattern, split at each bar, giving three choices with
// QXD first; both Open and Save as use it with the remembered folder.
FileDialogSetup DocumentDialog(const char* title, const QString& folder) {
  return {title, "Talvenor Bangla (QXD)|*.qxd|Rich Text Format (RTF)|*.rtf|All Files|*.*", "qxd",
          "", folder};
}

// Where the folder of the last opened or saved document is kept: KeepDocumentFolder writes it and
// DocumentFolder reads it back.
constexpr const char* kFolderSection = "Settings";
constexpr const char* kFolderKey = "DocumentFolder";

}  // namespace

// Takes the name after the last slash or backslash, drops its last four characters as the
// extension and capitalises only the first letter, so "docs/my REPORT.qxd" gives "My report"; a
// path with no separator, or a name under four characters, gives no title.
std::optional<QString> TitleFromPath(const QString& path) {
  const QString clean = QDir::fromNativeSeparators(path);
  const int sep = clean.lastIndexOf('/');
  if (sep < 0) return std::nullopt;
  const QString name = clean.mid(sep + 1);
  if (name.size() < 4) return std::nullopt;
  const QString stem = name.left(name.size() - 4);
  return stem.left(1).toUpper() + stem.mid(1).toLower();
}

void MainWindow::SetCaption(const QString& caption) {
  if (!currentDoc_) return;
  currentDoc_->parentWidget()->setWindowTitle(caption);
  // The workspace adds a maximised window's caption to the frame's title but
  // passes over an empty one, which would leave the caption before it there.
  if (caption.isEmpty()) setWindowTitle(kFrameTitle);
}

// Turns every menu entry whose MenuTable row carries kDoc on or off, and leaves the other entries
// as they are.
void MainWindow::SetDocumentMenus(bool enabled) {
  for (const MenuRow& row : MenuTable) {
    if (row.flags & kDoc) MenuEntry(row.name)->setEnabled(enabled);
  }
}

// Besides the kDoc buttons, it shows or hides the list toolbar and sets the Left and English
// buttons checked along with the flag.
void MainWindow::EnableDocumentCommands(bool flag) {
  listToolbar_->setVisible(flag);
  Button("Left")->setChecked(flag);
  Button("English")->setChecked(flag);
  for (const ButtonRow& row : ToolbarTable) {
    if (row.flags & kDoc) Button(row.key)->setEnabled(flag);
  }
}

bool MainWindow::NewDocument() {
  // Only one document window is open at a time, and a second New is refused with a message.
  if (currentDoc_) {
    Message("Please save and close the current document\rthen open a new one.", "New window",
            MsgIcon::Exclamation);
    return false;
  }
  auto* window = new DocumentWindow(*this);
  currentDoc_ = window;
  platform::TypingBox* box = window->box;
  box->AttachEngine(&engine_, engine::BoxKind::Document);
  box->SetSelChangeHandler([this] { SelChangeSync(); });
  connect(box, &platform::TypingBox::Changed, this, &MainWindow::MarkDocumentChanged);
  connect(box, &platform::TypingBox::UndoneOrRedone, this, [this] {
    if (findDialog_) findDialog_->FollowUndoOrRedo();
  });

  EnableDocumentCommands(true);
  SetListChoice(fontList_, kBanglaDefault);
  SetListChoice(sizeList_, "12");
  SetListChoice(colorList_, "Black");
  SetDocumentMenus(true);
  DocumentLoad();

  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  doc_.DocTitle = kUntitledTitle;
  sub->showMaximized();
  SetCaption(doc_.DocTitle);
  window->DocumentResize();
  box->SetSelFontName(kBanglaDefault);
  box->SetSelFontSize(12);
  box->setFocus();
  // What the frame set up is no change of the user's.
  doc_.DocChanged = false;
  return true;
}

void MainWindow::DocumentLoad() {
  // Resets both flags, then sets the indents from the page margins inside a Quiet, so these writes
  // are not taken as the user's change.
  doc_.DocChanged = false;
  doc_.SaveFailed = false;
  DocumentWindow* window = currentDoc_;
  window->choiceList->hide();
  platform::TypingBox* box = window->box;
  {
    Quiet quiet(*this);
    box->SetSelIndent(IndentFromMargin(margins_.LeftMargin, margins_.TwipsPerUnit));
    box->SetSelRightIndent(IndentFromMargin(margins_.RightMargin, margins_.TwipsPerUnit));
  }
  EnableClipboardButtons();
}

void MainWindow::MarkDocumentChanged() {
  // Ignores changes when there is no document or while a Quiet is held; otherwise it marks the
  // document changed and refreshes Copy and Cut for the selection.
  if (!currentDoc_ || quiet_ > 0) return;
  const bool selected = currentDoc_->box->SelLength() > 0;
  MenuEntry("mnuEditCopy")->setEnabled(selected);
  MenuEntry("mnuEditCut")->setEnabled(selected);
  doc_.DocChanged = true;
}

// A window is opened first and the file is read into it quietly; on failure that empty window
// stays open, false is returned, and the callers then clear DocPath.
bool MainWindow::LoadIntoNewDocument(const QString& path) {
  if (!NewDocument()) return false;
  platform::TypingBox* box = currentDoc_->box;
  bool loaded = false;
  {
    Quiet quiet(*this);
    loaded = platform::LoadDocumentFile(path, *box->document());
    if (loaded) box->SetSelStart(0);
  }
  if (!loaded) return false;
  doc_.DocPath = path;
  const auto title = TitleFromPath(path);
  if (!title) return false;
  doc_.DocTitle = *title;
  SetCaption(doc_.DocTitle);
  doc_.DocChanged = false;
  KeepDocumentFolder(path);
  return true;
}

QString MainWindow::DocumentFolder() const {
  // A kept folder is used only while it still exists; otherwise the Documents folder is used, or
  // the home folder when that is missing.
  const auto kept = services_.settings->Get(kFolderSection, kFolderKey);
  if (kept && !kept->isEmpty() && QFileInfo(*kept).isDir()) return *kept;
  // A dialog given a folder that is not there starts in the current one.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void MainWindow::KeepDocumentFolder(const QString& documentPath) {
  services_.settings->Set(kFolderSection, kFolderKey, QFileInfo(documentPath).absolutePath());
}

void MainWindow::OpenDocument() {
  const auto path = services_.dialogs->Open(this, DocumentDialog("File Open", DocumentFolder()));
  if (!path) return;
  if (LoadIntoNewDocument(*path)) return;
  services_.messages->Show(this, "Unkown error while opening file " + *path, kAppTitle,
                           MsgIcon::None, MsgButtons::Ok);
  doc_.DocPath.clear();
}

void MainWindow::OpenCommandLineFile() {
  // A relative name is taken from the folder the program was started in.
  if (LoadIntoNewDocument(QDir::current().absoluteFilePath(CmdLine))) return;
  services_.messages->Show(this,
                           "Unkown error while opening file.  Please close the current document "
                           "window \rand open the desired document by using the File Open command.",
                           kAppTitle, MsgIcon::None, MsgButtons::Ok);
  doc_.DocPath.clear();
}

void MainWindow::SaveFailedWith(const QString& message) {
  // SaveFailed stops a pending close, and the cleared path makes the next Save ask for a name.
  doc_.SaveFailed = true;
  services_.messages->Show(this, message, kAppTitle, MsgIcon::None, MsgButtons::Ok);
  doc_.DocPath.clear();
}

bool MainWindow::SaveBoxAs(const QString& path) {
  // Only a written file updates the remembered folder; TooLarge keeps the document's path, while
  // Failed drops it through SaveFailedWith.
  switch (platform::SaveRtfFile(path, *currentDoc_->box->document())) {
    case platform::SaveResult::Saved:
      KeepDocumentFolder(path);
      return true;
    case platform::SaveResult::TooLarge:
      // The file could not be opened again. Nothing was written, so the
      // document keeps its file, whole as it was.
      doc_.SaveFailed = true;
      services_.messages->Show(this, "This document is too large to save.", kAppTitle, MsgIcon::None,
                               MsgButtons::Ok);
      return false;
    case platform::SaveResult::Failed:
      break;
  }
  SaveFailedWith("Unkown error while saving file " + path);
  return false;
}

void MainWindow::SaveDocument() {
  if (!currentDoc_) return;
  // After a failed save the path is gone: ask for a name again.
  if (doc_.IsUntitled() || doc_.DocPath.isEmpty()) {
    SaveDocumentAs();
    return;
  }
  // On success the caption is set again and both flags are cleared; on failure SaveBoxAs has
  // already set SaveFailed and told the user.
  if (!SaveBoxAs(doc_.DocPath)) return;
  SetCaption(doc_.DocTitle);
  doc_.DocChanged = false;
  doc_.SaveFailed = false;
}

void MainWindow::SaveDocumentAs() {
  if (!currentDoc_) return;
  const auto path = services_.dialogs->Save(this, DocumentDialog("Save as", DocumentFolder()));
  // A cancelled dialog counts as a failed save, so a close that asked to save stays open.
  if (!path) {
    doc_.SaveFailed = true;
    return;
  }
  const auto title = TitleFromPath(*path);
  // The title is checked before writing, so a name it cannot take writes no file; the path and the
  // title change only after the file is written.
  if (!title) {
    SaveFailedWith("Unkown error while saving file " + *path);
    return;
  }
  if (!SaveBoxAs(*path)) return;
  doc_.DocPath = *path;
  doc_.DocTitle = *title;
  SetCaption(doc_.DocTitle);
  doc_.DocChanged = false;
  doc_.SaveFailed = false;
}

bool MainWindow::CloseDocument() {
  // With no document there is nothing to close; otherwise this closes the sub-window, and false
  // means the close was refused.
  if (!currentDoc_) return true;
  return currentDoc_->parentWidget()->close();
}

void MainWindow::DocumentUnload(bool& cancel) {
  if (!currentDoc_) return;
  // Yes saves and lets the close go on only if that save, Save as included, worked; No closes
  // without saving; Cancel, or any other answer, stops the close.
  if (doc_.DocChanged) {
    const QString caption = currentDoc_->parentWidget()->windowTitle();
    const MsgAnswer answer = services_.messages->Show(
        this,
        "The document has been changed since last saved.\rDo you want to save changes you made "
        "to " + caption + "?",
        "Talvenor", MsgIcon::Exclamation, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::Yes) {
      SaveDocument();
      if (doc_.SaveFailed) {
        cancel = true;
        return;
      }
    } else if (answer != MsgAnswer::No) {
      cancel = true;
      return;
    }
  }
  doc_.DocPath.clear();
  SetDocumentMenus(false);
  EnableDocumentCommands(false);
  // From here on no command may reach the closing window.
  currentDoc_->box->SetSelChangeHandler(nullptr);
  disconnect(currentDoc_->box, nullptr, this, nullptr);
  currentDoc_ = nullptr;
}

void MainWindow::SelectAllText() {
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  box->SetSelStart(0);
  box->SetSelLength(box->Len());
}

}  // namespace app
