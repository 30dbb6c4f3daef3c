/*
 * Builds the main window's menus, main toolbar, list toolbar and status bar from tables, and
 * answers the engine's questions about the document and the Find boxes. Menu entries, buttons and
 * menus are kept in maps by row name or key, and Lookup reaches them there. A choice in one of the
 * three lists reaches its Apply handler through CommitChoice. While keys are typed into a list,
 * the choice waits in typedChoice_ until Enter or a loss of focus. MainWindowLoad restores the
 * placement from settings and fills the lists before opening a document, and MainWindowUnload
 * writes the placement back.
 */
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "app/document_window.h"
#include "app/font_names.h"
#include "app/help_windows.h"
#include "app/find_dialog.h"
#include "app/lists.h"
#include "app/toolbar_icons.h"
#include "app/ui_tables.h"

namespace app {

namespace {

// A placement setting's name and the twips it falls back to when the setting is missing or not a
// number.
struct PlacementValue {
  const char* name;
  float fallback;
};
// The order is left, top, width, height, and MainWindowLoad and MainWindowUnload index value[] and
// px[] in this same order.
constexpr PlacementValue kPlacement[] = {
    {"MainLeft", 1000}, {"MainTop", 1000}, {"MainWidth", 6500}, {"MainHeight", 6500}};
constexpr const char* kSection = "Settings";

// The widget a table row made, by the row's key or name.
template <typename Widget>
Widget* Lookup(const std::map<std::string, Widget*, std::less<>>& made, std::string_view key,
               const char* what) {
  // An unknown key goes to NoRow, named by `what`, before the iterator is used.
  const auto it = made.find(key);
  if (it == made.end()) NoRow(what, key);
  return it->second;
}

}  // namespace

// The engine is built with this frame as its host, so its questions come back to the overrides
// below.
MainWindow::MainWindow(Services& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      engine_(*this),
      help_(std::make_unique<HelpWindows>(*this, services)) {
  setObjectName("frmMain");
  setWindowTitle(kFrameTitle);
  // 11865 by 5145 twips is 791 by 343 pixels. MainWindowLoad resizes the window again from the
  // settings.
  resize(PixelsFromTwips(11865), PixelsFromTwips(5145));
  mdi_ = new QMdiArea(this);
  mdi_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(mdi_);
  BuildMenus();
  BuildToolbars();
  BuildStatusBar();
  QClipboard* clipboard = QApplication::clipboard();
  // The change signal only reports later changes, so the current clipboard is read once here.
  clipboardHasText_ = !clipboard->text().isEmpty();
  // Asking the clipboard may wait on another program: the selection changes
  // several times per key, so it is asked only when it reports a change.
  connect(clipboard, &QClipboard::dataChanged, this,
          [this, clipboard] { clipboardHasText_ = !clipboard->text().isEmpty(); });
  // Nothing is open yet: the document's controls wait for one.
  listToolbar_->hide();
}

MainWindow::~MainWindow() {
  // The box must not call back into a half-destroyed frame.
  if (currentDoc_) currentDoc_->box->SetSelChangeHandler(nullptr);
  // The Find dialog is created on first use and is deleted here with the frame.
  delete findDialog_;
}

// Table order decides the nesting, so the first row must have depth 0. A depth-0 row starts a
// top-level menu. A depth-1 row that is followed by depth-2 rows becomes a submenu. For example,
// with File(0), Recent(1), One(1), Two(2), "One" becomes a submenu holding "Two", and "Recent"
// becomes an entry of File.
void MainWindow::BuildMenus() {
  QMenu* menu = nullptr;
  QMenu* submenu = nullptr;
  for (std::size_t i = 0; i < MenuTable.size(); ++i) {
    const MenuRow& row = MenuTable[i];
    const QString name = row.name;
    QAction* action = nullptr;
    if (row.depth == 0) {
      menu = menuBar()->addMenu(row.caption);
      menu->setObjectName(name);
      menus_[row.name] = menu;
      action = menu->menuAction();
    } else if (QString(row.caption) == "-") {
      action = menu->addSeparator();
    } else if (row.depth == 1 && i + 1 < MenuTable.size() && MenuTable[i + 1].depth == 2) {
      submenu = menu->addMenu(row.caption);
      submenu->setObjectName(name);
      menus_[row.name] = submenu;
      action = submenu->menuAction();
    } else {
      action = (row.depth == 2 ? submenu : menu)->addAction(row.caption);
      if (row.command)
        connect(action, &QAction::triggered, this, [this, &row] { row.command(*this); });
    }
    // Every row is recorded in menuEntries_, including menus' own actions and separators.
    action->setObjectName(name);
    if (*row.shortcut) action->setShortcut(QKeySequence(row.shortcut));
    if (row.flags & kChecked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (row.flags & kHidden) action->setVisible(false);
    // kDoc rows start disabled because no document is open yet.
    if (row.flags & (kDisabled | kDoc)) action->setEnabled(false);
    menuEntries_[row.name] = action;
  }
  // at() throws when the table has no "mnuEdit" or "mnuWindow" row.
  connect(menus_.at("mnuEdit"), &QMenu::aboutToShow, this, &MainWindow::EditMenuOpen);
  windowMenu_ = menus_.at("mnuWindow");
  connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::FillWindowMenu);
}

// The list is rebuilt each time the menu opens. The old entries, including the separator, are
// removed first so they do not pile up.
void MainWindow::FillWindowMenu() {
  for (QAction* a : windowList_) {
    windowMenu_->removeAction(a);
    a->deleteLater();
  }
  windowList_.clear();
  const auto windows = mdi_->subWindowList();
  // With no windows there is neither a separator nor any entries.
  if (windows.isEmpty()) return;
  windowList_.push_back(windowMenu_->addSeparator());
  for (QMdiSubWindow* w : windows) {
    QAction* a = windowMenu_->addAction(w->windowTitle());
    a->setCheckable(true);
    // Only the active window's entry is checked.
    a->setChecked(w == mdi_->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    windowList_.push_back(a);
  }
}

void MainWindow::BuildToolbars() {
  mainToolbar_ = addToolBar("Commands");
  mainToolbar_->setObjectName("tbToolBar");
  mainToolbar_->setMovable(false);
  // At least the design's height; a fixed one would leave the extension
  // nothing to show the buttons that do not fit in.
  mainToolbar_->setMinimumHeight(PixelsFromTwips(420));
  mainToolbar_->setIconSize(QSize(22, 22));
  mainToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  QActionGroup* group = nullptr;
  // Consecutive Group rows share one QActionGroup, which is exclusive by default, so only one of
  // them stays pressed. A separator ends the group, so the next Group row starts a new one.
  for (const ButtonRow& row : ToolbarTable) {
    if (row.style == ButtonStyle::Separator) {
      mainToolbar_->addSeparator();
      group = nullptr;
    } else {
      QAction* action = mainToolbar_->addAction(ToolbarIcon(row.key), row.label);
      action->setObjectName(row.key);
      action->setToolTip(row.tooltip);
      // Push buttons do not stay pressed, while Toggle and Group buttons do.
      action->setCheckable(row.style != ButtonStyle::Push);
      if (row.style == ButtonStyle::Group) {
        if (!group) group = new QActionGroup(mainToolbar_);
        group->addAction(action);
      }
      if (row.flags & kPressed) action->setChecked(true);
      if (row.flags & kDoc) action->setEnabled(false);
      if (row.command)
        connect(action, &QAction::triggered, this, [this, &row] { row.command(*this); });
      buttons_[row.key] = action;
    }
  }
  // The table must have an "EnableDisable" row. The button starts with the unlocked picture.
  Button("EnableDisable")->setIcon(MenuLockPicture(false));

  // The break puts the lists' toolbar on its own row below the main one.
  addToolBarBreak();
  listToolbar_ = addToolBar("Font, Size and Color");
  listToolbar_->setObjectName("listToolbar");
  listToolbar_->setMovable(false);
  listToolbar_->setMinimumHeight(PixelsFromTwips(420));
  // Widths are in twips: 2385, 750 and 1350 come to 159, 50 and 90 pixels.
  auto makeList = [this](const char* name, const char* tip, int widthTwips) {
    auto* list = new QComboBox(listToolbar_);
    list->setObjectName(name);
    list->setEditable(false);
    list->setToolTip(tip);
    list->setFixedWidth(PixelsFromTwips(widthTwips));
    listToolbar_->addWidget(list);
    return list;
  };
  fontList_ = makeList("fontList", "Font List", 2385);
  sizeList_ = makeList("sizeList", "Font Size", 750);
  colorList_ = makeList("colorList", "Font Color", 1350);
  for (QComboBox* list : {fontList_, sizeList_, colorList_}) {
    connect(list, &QComboBox::activated, this, [this, list] {
      // listTyping_ is true only while eventFilter forwards a typed key. The activation that key's
      // search causes is held back, not applied.
      if (listTyping_) {
        typedChoice_ = list;
        return;
      }
      CommitChoice(list);
    });
    list->installEventFilter(this);
  }
}

void MainWindow::CommitChoice(QComboBox* list) {
  // Committing clears this list's pending choice, so a later focus loss does not apply it a second
  // time.
  if (typedChoice_ == list) typedChoice_ = nullptr;
  if (list == fontList_) ApplyFontChoice();
  if (list == sizeList_) ApplySizeChoice();
  if (list == colorList_) ApplyColorChoice();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* list = qobject_cast<QComboBox*>(watched);
  // Objects other than the three lists get the default handling.
  if (!list || (list != fontList_ && list != sizeList_ && list != colorList_))
    return QMainWindow::eventFilter(watched, event);
  // Moving focus into the list's own popup keeps the pending choice waiting.
  if (event->type() == QEvent::FocusOut && typedChoice_ == list &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Leaving the list chooses what was typed; opening its own entries does not.
    CommitChoice(list);
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter with nothing pending passes on to the list.
      if (typedChoice_ == list) {
        CommitChoice(list);
        return true;
      }
    } else if (key->key() == Qt::Key_Escape && typedChoice_ == list) {
      typedChoice_ = nullptr;
      // The typed entry is dropped, and the lists go back to showing the selection.
      ShowSelectionInLists();
      return true;
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
      // The list searches its entries itself; what it picks waits to be chosen.
      listTyping_ = true;
      // The cast reaches the public QObject::event, which dispatches virtually to the list's own
      // protected handler. Returning true keeps the key from being delivered twice.
      static_cast<QObject*>(list)->event(event);
      listTyping_ = false;
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

// A panel is as wide as its text, and never narrower than an inch.
void FitPanel(QLabel* panel) {
  // 1440 twips is 96 pixels.
  panel->setMinimumWidth(std::max(PixelsFromTwips(1440), panel->sizeHint().width()));
}

// The status bar's panels side by side, each at its least width and the first
// taking what is left over. In a window narrower than all of them the last
// ones go out of sight at the right edge: the panels never lie over each
// other, and they never make the window wider than its placement.
class PanelStrip : public QWidget {
 public:
  explicit PanelStrip(QWidget* parent) : QWidget(parent) {}

  QLabel* AddPanel() {
    panels_.push_back(new QLabel(this));
    return panels_.back();
  }

  // The preferred width is the sum of the panels' least widths. A minimum of zero lets the status
  // bar shrink the strip below that sum.
  QSize sizeHint() const override {
    int width = 0, height = 0;
    for (const QLabel* panel : panels_) {
      width += panel->minimumWidth();
      height = std::max(height, panel->sizeHint().height());
    }
    return {width, height};
  }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  bool event(QEvent* event) override {
    // A panel's least width changed with its text.
    if (event->type() == QEvent::LayoutRequest) {
      Arrange();
      // This tells the status bar that the strip's preferred size changed.
      updateGeometry();
    }
    return QWidget::event(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Arrange();
  }

 private:
  // The first panel gets the width left over after the others, but never less than its own least
  // width. For example, with other panels of 96, 120, 80 and 96 (392 in all) in a strip 600 wide,
  // the first gets 208. At width 300 it keeps its own 96 and the later panels run past the edge.
  void Arrange() {
    int others = 0;
    for (std::size_t i = 1; i < panels_.size(); ++i) others += panels_[i]->minimumWidth();
    int x = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
      const int least = panels_[i]->minimumWidth();
      const int w = i == 0 ? std::max(least, width() - others) : least;
      panels_[i]->setGeometry(x, 0, w, height());
      x += w;
    }
  }

  std::vector<QLabel*> panels_;
};

}  // namespace

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("sbStatusBar");
  // 270 twips gives a fixed height of 18 pixels.
  bar->setFixedHeight(PixelsFromTwips(270));
  auto* strip = new PanelStrip(bar);
  // The stretch factor of 1 gives the strip the status bar's whole width.
  bar->addWidget(strip, 1);
  const char* tips[] = {"", "Turn on/off auto spell check", "Today's date from system date/time ",
                        "Present time from system clock", ""};
  // panels_ is zero-based, while StatusPanel(number) counts from 1.
  for (int i = 0; i < 5; ++i) {
    QLabel* panel = strip->AddPanel();
    FitPanel(panel);
    panel->setToolTip(tips[i]);
    panels_.push_back(panel);
  }
  // The Caps Lock panel (about 8655 twips, it takes the spare width) stays
  // empty: Qt does not tell the key's state.
  panels_[1]->setText("Auto spell check ");
  // The width is fitted again, since setting the text widened what the panel needs.
  FitPanel(panels_[1]);
  // The first call fills the date and time at once instead of after a second.
  UpdateClockPanels();
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &MainWindow::UpdateClockPanels);
  timer->start(1000);
}

void MainWindow::UpdateClockPanels() {
  const QDateTime now = services_.clock->Now();
  const QLocale locale;
  // Short date and time formats of the default locale. Each panel is refitted because the text can
  // grow.
  panels_[2]->setText(locale.toString(now.date(), QLocale::ShortFormat));
  panels_[3]->setText(locale.toString(now.time(), QLocale::ShortFormat));
  FitPanel(panels_[2]);
  FitPanel(panels_[3]);
}

DocumentWindow* MainWindow::CurrentDoc() const { return currentDoc_; }

QAction* MainWindow::Button(std::string_view key) const {
  return Lookup(buttons_, key, "toolbar button");
}

QAction* MainWindow::MenuEntry(std::string_view name) const {
  return Lookup(menuEntries_, name, "menu entry");
}

QMenu* MainWindow::MenuOf(std::string_view name) const { return Lookup(menus_, name, "menu"); }

void MainWindow::MainWindowLoad() {
  helpFile_ = QDir(services_.programFolder).filePath("help/Welcome.hlp");

  // Stored values are in twips. A missing value or one that is not a number keeps its fallback.
  // For example, the width fallback of 6500 twips gives 433 pixels.
  float value[4];
  for (int i = 0; i < 4; ++i) {
    value[i] = kPlacement[i].fallback;
    if (auto stored = services_.settings->Get(kSection, kPlacement[i].name)) {
      bool ok = false;
      const float v = stored->trimmed().toFloat(&ok);
      if (ok) value[i] = v;
    }
  }
  move(PixelsFromTwips(value[0]), PixelsFromTwips(value[1]));
  resize(PixelsFromTwips(value[2]), PixelsFromTwips(value[3]));

  fontList_->addItems(FontListEntries());
  sizeList_->addItems(SizeListEntries());
  colorList_->addItems(ColorListEntries());

  // A file on the command line is opened instead, and it skips the defaults below.
  if (!CmdLine.isEmpty()) {
    OpenCommandLineFile();
    return;
  }
  NewDocument();
  Button("Left")->setChecked(true);
  // Each SetListChoice also runs the list's Apply handler on the new document.
  SetListChoice(fontList_, kBanglaDefault);
  SetListChoice(sizeList_, "12");
  SetListChoice(colorList_, "Black");
  // The defaults applied above do not count as an edit of the document.
  doc_.DocChanged = false;
}

void MainWindow::MainWindowUnload() {
  // A minimized window's geometry is not kept, so the stored values keep the last normal
  // placement.
  if (!isMinimized()) {
    const int px[4] = {x(), y(), width(), height()};
    for (int i = 0; i < 4; ++i) {
      // Pixels go back to twips at 15 to one. Because of rounding, 1000 twips read as 67 pixels is
      // written back as 1005.
      services_.settings->Set(kSection, kPlacement[i].name, QString::number(px[i] * 15));
    }
  }
  if (findDialog_) findDialog_->close();
  if (services_.endProgram) services_.endProgram();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A cancelled prompt keeps both the document and the program open.
  if (currentDoc_ && !CloseDocument()) {
    event->ignore();
    return;
  }
  MainWindowUnload();
  event->accept();
}

void MainWindow::Message(const QString& text, const QString& title, MsgIcon icon) {
  services_.messages->Show(this, text, title, icon, MsgButtons::Ok);
}

void MainWindow::FocusDocument() {
  if (currentDoc_) currentDoc_->box->setFocus();
}

// --- the lists ---

void MainWindow::SetListChoice(QComboBox* list, const QString& text) {
  // Only an exact, case-sensitive entry counts. Text that no entry matches changes nothing and
  // runs no handler.
  const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return;
  list->setCurrentIndex(index);
  if (list == fontList_) ApplyFontChoice();
  if (list == sizeList_) ApplySizeChoice();
  if (list == colorList_) ApplyColorChoice();
}

// --- the engine's questions ---

bool MainWindow::BanglaPressed() const { return Button("Bangla")->isChecked(); }

engine::EditBox* MainWindow::DocumentBox() {
  // This is null while no document is open.
  return currentDoc_ ? static_cast<engine::EditBox*>(currentDoc_->box) : nullptr;
}

bool MainWindow::BanglaTyping() const { return findDialog_ && findDialog_->BanglaTyping; }

engine::EditBox* MainWindow::FindBox(int index) {
  if (!findDialog_ || !findDialog_->isVisible()) return nullptr;
  // Only the lowest bit of the index picks the box: 0, 2 and so on give the first box, and 1, 3
  // and so on give the second.
  return findDialog_->Boxes()[index & 1];
}

void MainWindow::OpenGlyphPopup(int keyCode) {
  if (currentDoc_) currentDoc_->ShowChoiceList(keyCode);
}

// --- commands ---

void MainWindow::MenuCommand(std::string_view name) {
  for (const MenuRow& row : MenuTable) {
    if (name != row.name) continue;
    // The first row with this name is run even when its entry is disabled. A row without a command
    // does nothing.
    if (row.command) row.command(*this);
    return;
  }
  NoRow("menu entry", name);
}

void MainWindow::SpellCheckCommand() {
  Message("Sorry, spell check is not available\rin this version.", "SpellCheck",
          MsgIcon::Information);
  FocusDocument();
}

void MainWindow::FileOpenCommand() {
  // Only one document can be open, so Open refuses while one is.
  if (currentDoc_) {
    Message("Please save and close the current window\rthen open a new window.", "New window",
            MsgIcon::Information);
    return;
  }
  OpenDocument();
}

}  // namespace app

namespace app {

void MainWindow::EditFindCommand() {
  // Later shows reuse the same dialog, so what it holds carries over.
  if (!findDialog_) findDialog_ = new FindDialog(*this, services_);
  findDialog_->ShowDialog();
}

}  // namespace app
