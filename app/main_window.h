// The main window: an MDI frame with the menu bar, the main toolbar, the
// toolbar of the three lists (font, size, colour) and the status bar, holding
// at most one document window. It implements what the engine asks of the
// frame.
#pragma once
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QToolBar>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/services.h"
#include "engine/core/engine.h"

class QAction;
class QMenu;

namespace app {

class DocumentWindow;
class HelpWindows;
class FindDialog;

// The title of a new document, which has no file yet.
inline constexpr const char* kUntitledTitle = "Document 1";

// The document state: one document at a time, open while the main window has
// a current document window.
struct DocumentState {
  QString DocPath;
  QString DocTitle;
  bool DocChanged = false;
  bool SaveFailed = false;

  // Untitled is known by the title alone, compared exactly: a file named
  // "document 1.qxd" takes the title "Document 1" and is therefore untitled
  // too, so that Save asks it for a name.
  bool IsUntitled() const { return DocTitle == kUntitledTitle; }
};

// The page margins that new document windows take their indents from; 0 means
// not set, which gives one inch.
struct PageMargins {
  float LeftMargin = 0;
  float RightMargin = 0;
  bool UnitIsCm = false;
  float TwipsPerUnit = 0;  // set by the first margin dialog that is confirmed
};

// The input modes' side of a Bangla/English switch.
enum class Toward { English, Bangla };

// The title a path gives: the file name less its last four characters, first
// letter upper-cased and the rest lower-cased. Nothing for a path without a
// folder or a name of fewer than four characters.
std::optional<QString> TitleFromPath(const QString& path);

// The picture of the menu lock's button: a closed lock while the menus are
// locked, an open one while they are not.
QIcon MenuLockPicture(bool locked);

// The main window's own title.
inline constexpr const char* kFrameTitle = "Talvenor Zemvik Essal";
// The program's version, as the splash and the About box show it.
inline constexpr const char* kVersion = "3.0.2";

// Twips on screen: 15 to a pixel of 1/96 inch.
inline int PixelsFromTwips(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }

class MainWindow : public QMainWindow, public engine::EngineHost {
  Q_OBJECT
 public:
  explicit MainWindow(Services& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The command line, the arguments after the program's name joined by one blank.
  QString CmdLine;

  void MainWindowLoad();
  void MainWindowUnload();

  // --- the document and its files ---
  bool NewDocument();  // false when it refused
  void OpenDocument();
  void OpenCommandLineFile();
  void SaveDocument();
  void SaveDocumentAs();
  void EnableDocumentCommands(bool flag);
  void SelectAllText();
  // Closes the document window; false when its prompt cancelled the close.
  bool CloseDocument();

  // --- the document window's events ---
  void DocumentLoad();
  void DocumentUnload(bool& cancel);
  void MarkDocumentChanged();

  // --- the three lists ---
  void ApplyFontChoice();
  void ApplySizeChoice();
  void ApplyColorChoice();
  // Setting a list's text from code: an entry counts as a choice of it.
  void SetListChoice(QComboBox* list, const QString& text);

  // The document box's selection-change handler.
  void SelChangeSync();

  // --- the input mode ---
  void SwapPartnerFont(Toward direction);
  void ToggleModeColor();
  // The colour-list name the mode colour took the place of.
  QString SavedColorName;
  // How the last Bijoy or Munir prompt was answered.
  MsgAnswer LayoutPromptAnswer = MsgAnswer::Cancel;

  // --- format commands ---
  // The buttons Bold, Italic, Underline (`key`) and Bullet hold the styles'
  // states; nothing else does. A change of the selection presses each one
  // where the selection has its style throughout and releases it elsewhere,
  // so a partly bold selection shows Bold released and a click makes all of
  // it bold. A click has already changed the button: the selection takes the
  // button's new state.
  void StyleButtonCommand(std::string_view key);
  void BulletButtonCommand();
  // Ctrl+B and the like: the button flips, then its command runs.
  void ToggleBold() override;
  void ToggleItalic();
  void ToggleUnderline() override;
  void ToggleBullet();
  void FilePageSetupCommand();
  // The left and right indents of the selection's paragraphs, in twips.
  void SetSelIndents(int left, int right);
  PageMargins& Margins() { return margins_; }

  // --- menu and toolbar commands ---
  // What a click on the rows of the menu and toolbar tables runs. A check
  // entry's mark and a button's pressed state have already changed when they
  // run.
  //
  // The command of the menu row `name`, whatever state its entry shows;
  // std::out_of_range for a name of no row.
  void MenuCommand(std::string_view name);
  void FileOpenCommand();
  // Edit > Find and the toolbar's Find button: the Find/Replace dialog,
  // without blocking.
  void EditFindCommand();
  // The printer dialog, then the selection when there is one, else the
  // whole text.
  void FilePrintCommand();
  // The clipboard as plain text, through the box's own cut, copy and paste.
  void EditCutCommand();
  void EditCopyCommand();
  void EditPasteCommand();
  // The Edit menu opens: Cut and Copy follow the selection, Paste the clipboard.
  void EditMenuOpen();
  void ViewToolbarCommand();
  void ViewStatusBarCommand();
  void ViewRefreshCommand();
  // The paragraphs of the selection take the alignment.
  void AlignCommand(Qt::Alignment alignment);
  // Help > Contents and the toolbar's Help: the help file, or the message.
  void OpenHelpFile(const QString& failure);
  void HelpTutorial1Command();
  void HelpTutorial2Command();
  void HelpUpgradeCommand();
  // The toolbar's Spell button: the message that there is none.
  void SpellCheckCommand();
  // The Bangla and English buttons, and the Bijoy and Munir buttons (`key`).
  void ModeButtonCommand(Toward mode);
  void LayoutButtonCommand(std::string_view key);
  // The lock of the Edit and Help menus: the pressed state of the button
  // "EnableDisable".
  bool MenuLock() const;
  // The Edit and Help menus and the lock's picture as the lock's button stands.
  void ShowMenuLock();
  // Ctrl+D in the document box: the lock's button flips and the menus follow.
  void ToggleMenuLock() override;

  // EngineHost.
  bool BanglaPressed() const override;
  bool BanglaTyping() const override;
  engine::EditBox* DocumentBox() override;
  engine::EditBox* FindBox(int index) override;
  // Ctrl+Space in the document: Bangla and English trade places.
  void SwitchInputMode() override;
  // Ctrl+Alt or Ctrl+Shift with a letter in the document box.
  void OpenGlyphPopup(int keyCode) override;

  // --- parts, for the commands and the tests ---
  DocumentWindow* CurrentDoc() const;
  // The Find/Replace dialog; null until it is first shown.
  FindDialog* FindForm() const { return findDialog_; }
  DocumentState& Doc() { return doc_; }
  engine::Engine& Engine() { return engine_; }
  // The toolbar button of the row `key`, the entry of the menu row `name`,
  // the menu or submenu whose title is the row `name`. A key or name of no
  // row is a slip in the code: std::out_of_range, which names it.
  QAction* Button(std::string_view key) const;
  QAction* MenuEntry(std::string_view name) const;
  QMenu* MenuOf(std::string_view name) const;
  QToolBar* MainToolbar() const { return mainToolbar_; }
  QToolBar* ListToolbar() const { return listToolbar_; }
  QComboBox* FontList() const { return fontList_; }
  QComboBox* SizeList() const { return sizeList_; }
  QComboBox* ColorList() const { return colorList_; }
  QLabel* StatusPanel(int number) const { return panels_.at(number - 1); }
  QMdiArea* Workspace() const { return mdi_; }
  // The information and help windows.
  HelpWindows& Help() { return *help_; }

  // A right click on the toolbars or the menu bar opens nothing: Qt's menu
  // of toolbars would hide the main toolbar behind View > Toolbar's back,
  // and the lists' toolbar, which comes and goes with the document alone.
  QMenu* createPopupMenu() override { return nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbars();
  void BuildStatusBar();
  void UpdateClockPanels();
  // A list's entry became the choice: its handler runs.
  void CommitChoice(QComboBox* list);
  void FillWindowMenu();
  void SetDocumentMenus(bool enabled);
  void Message(const QString& text, const QString& title, MsgIcon icon);
  void FocusDocument();
  // Writes a format to the selection unless the selection has it already:
  // a value that is there changes nothing, not even the undo history.
  template <typename T, typename Write>
  void WriteFormat(const std::optional<T>& now, const T& value, Write write,
                   bool paragraph = false);
  // A format write of the frame's changed the selected text, or the
  // paragraphs of the selection.
  void FormatWritten(bool paragraph);
  void SetSelFont(const QString& name);
  // Releases `a` when it is pressed, else `b` when it is.
  void ReleaseOneOf(std::string_view a, std::string_view b);
  void SyncInputMode(const std::optional<QString>& font);
  // The three lists show the selection's font, size and colour where it has
  // one of each; returns the font.
  std::optional<QString> ShowSelectionInLists();
  // Cut and Copy follow the selection, Paste the clipboard.
  void EnableClipboardButtons();
  // The document window's caption, and the frame's title with it.
  void SetCaption(const QString& caption);
  void SetPressed(std::string_view key, bool pressed);
  void FlipButton(std::string_view key);
  void ToggleStyle(std::string_view key);
  bool ClipboardHasText() const { return clipboardHasText_; }
  bool LoadIntoNewDocument(const QString& path);
  // The folder the open and save dialogs start in: the last one a document
  // was opened from or saved to, kept in the settings store.
  QString DocumentFolder() const;
  void KeepDocumentFolder(const QString& documentPath);
  // Saves the box under path; on failure shows why and ends the save as failed.
  bool SaveBoxAs(const QString& path);
  void SaveFailedWith(const QString& message);
  // While one lives, the box's change reports do not mark the document:
  // the frame itself is writing (a file load, the new window's indents).
  struct Quiet {
    explicit Quiet(MainWindow& w) : w_(w) { ++w_.quiet_; }
    ~Quiet() { --w_.quiet_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    MainWindow& w_;
  };

  Services& services_;
  engine::Engine engine_;
  DocumentState doc_;
  PageMargins margins_;
  bool clipboardHasText_ = false;  // follows the clipboard's change reports
  // Typing into a closed list moves its entry without choosing it: the
  // choice waits for Enter or for the list to lose the focus.
  bool listTyping_ = false;
  QComboBox* typedChoice_ = nullptr;
  QPointer<DocumentWindow> currentDoc_;
  FindDialog* findDialog_ = nullptr;  // created by its first show, kept for the run
  int quiet_ = 0;
  QString helpFile_;
  std::unique_ptr<HelpWindows> help_;

  QMdiArea* mdi_ = nullptr;
  QToolBar* mainToolbar_ = nullptr;
  QToolBar* listToolbar_ = nullptr;  // the three lists
  QComboBox* fontList_ = nullptr;
  QComboBox* sizeList_ = nullptr;
  QComboBox* colorList_ = nullptr;
  std::vector<QLabel*> panels_;
  // By the rows' keys and names; std::less<> finds a string_view without a copy.
  std::map<std::string, QAction*, std::less<>> buttons_;
  std::map<std::string, QAction*, std::less<>> menuEntries_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  QMenu* windowMenu_ = nullptr;
  std::vector<QAction*> windowList_;
};

template <typename T, typename Write>
void MainWindow::WriteFormat(const std::optional<T>& now, const T& value, Write write,
                             bool paragraph) {
  if (now && *now == value) return;
  write();
  FormatWritten(paragraph);
}

}  // namespace app
