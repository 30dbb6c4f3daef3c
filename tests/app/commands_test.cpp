// The commands of the menus and the main toolbar, each through its action.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "app/find_dialog.h"
#include "app/help_windows.h"
#include "fakes.h"
#include "platform/text_format.h"

namespace app::test {
namespace {

// A loaded window that has the focus, so that shortcuts reach its menus.
std::unique_ptr<MainWindow> ActiveWindow(World& w) {
  auto win = LoadedWindow(w);
  win->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
  Box(*win).setFocus();
  return win;
}

engine::GlyphString Codes(const char* latin) {
  engine::GlyphString s;
  for (const char* c = latin; *c; ++c) s.push_back(static_cast<engine::GlyphCode>(*c));
  return s;
}

void Write(platform::TypingBox& box, const engine::GlyphString& text) {
  box.SetSelStart(0);
  box.SetSelLength(box.Len());
  box.SetSelText(text);
}

// Opens and closes the Edit menu, as a click on its title does first.
void OpenEditMenu(MainWindow& win) { emit win.MenuOf("mnuEdit")->aboutToShow(); }

// --- files and selection ---

struct EntryCase {
  const char* name;
  std::function<QAction*(MainWindow&)> entry;
  std::function<void(World&, MainWindow&)> check;
};

auto Entry(const char* name) {
  return [name](MainWindow& win) { return win.MenuEntry(name); };
}
auto Button(const char* key) {
  return [key](MainWindow& win) { return win.Button(key); };
}

void RefusesANewDocument(World& w, MainWindow&) {
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text,
            "Please save and close the current document\rthen open a new one.");
}
void RefusesToOpen(World& w, MainWindow&) {
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text,
            "Please save and close the current window\rthen open a new window.");
  EXPECT_TRUE(w.dialogs.opens.empty());
}
void AsksForAName(World& w, MainWindow&) { EXPECT_EQ(w.dialogs.saves.size(), 1u); }

class FileEntries : public ::testing::TestWithParam<EntryCase> {};

// With an unchanged document open: "abc", the caret after "a".
TEST_P(FileEntries, RunTheirCommands) {
  World w;
  auto win = LoadedWindow(w);
  Write(Box(*win), Codes("abc"));
  Select(Box(*win), 1, 0);
  win->Doc().DocChanged = false;
  GetParam().entry(*win)->trigger();
  GetParam().check(w, *win);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileEntries,
    ::testing::Values(
        EntryCase{"newButton", Button("New"), RefusesANewDocument},
        EntryCase{"newMenu", Entry("mnuFileNew"), RefusesANewDocument},
        EntryCase{"openButton", Button("Open"), RefusesToOpen},
        EntryCase{"openMenu", Entry("mnuFileOpen"), RefusesToOpen},
        EntryCase{"saveButton", Button("Save"), AsksForAName},
        EntryCase{"saveMenu", Entry("mnuFileSave"), AsksForAName},
        EntryCase{"saveAsMenu", Entry("mnuFileSaveAs"), AsksForAName},
        EntryCase{"close", Entry("mnuFileClose"),
                  [](World&, MainWindow& win) { EXPECT_EQ(win.CurrentDoc(), nullptr); }},
        EntryCase{"exit", Entry("mnuFileExit"),
                  [](World& w, MainWindow& win) {
                    EXPECT_EQ(w.ends, 1);
                    EXPECT_EQ(win.CurrentDoc(), nullptr);
                  }},
        EntryCase{"selectAll", Entry("mnuEditSelectAll"),
                  [](World&, MainWindow& win) {
                    EXPECT_EQ(Box(win).SelStart(), 0);
                    EXPECT_EQ(Box(win).SelLength(), 3);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileEntries, PageSetupShowsTheMarginDialog) {
  World w;
  auto win = LoadedWindow(w);
  QString shown;
  QTimer::singleShot(0, win.get(), [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = modal->objectName();
      modal->close();
    }
  });
  win->MenuEntry("mnuFilePageSetup")->trigger();
  EXPECT_EQ(shown, "frmMargin");
}

// --- the clipboard ---

struct ClipCase {
  const char* name;
  std::function<void(MainWindow&)> run;
  int selStart, selLength;
  const char* clipboardBefore;  // nullptr: the clipboard holds nothing at all
  engine::GlyphString textAfter;
  QString clipboardAfter;
  int selStartAfter, selLengthAfter;
};

auto Menu(const char* name) {
  return [name](MainWindow& win) {
    OpenEditMenu(win);
    win.MenuEntry(name)->trigger();
  };
}
auto Toolbar(const char* key) {
  return [key](MainWindow& win) { win.Button(key)->trigger(); };
}
// The command itself, whatever state its entry shows.
auto Command(const char* name) {
  return [name](MainWindow& win) { win.MenuCommand(name); };
}

// The text is "ab" 150 "c"; 150 crosses to the clipboard as U+2013.
const engine::GlyphString kText = {'a', 'b', 150, 'c'};
const QString kDash = QString(QChar(0x2013));

class Clipboard : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipboard, CommandsGoThroughTheBoxMapping) {
  const ClipCase& c = GetParam();
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  Write(box, kText);
  if (c.clipboardBefore) QApplication::clipboard()->setText(c.clipboardBefore);
  else QApplication::clipboard()->clear();
  Select(box, c.selStart, c.selLength);
  c.run(*win);
  EXPECT_EQ(box.TextCodes(), c.textAfter);
  EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
  EXPECT_EQ(box.SelStart(), c.selStartAfter);
  EXPECT_EQ(box.SelLength(), c.selLengthAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Clipboard,
    ::testing::Values(
        ClipCase{"menuCut", Menu("mnuEditCut"), 1, 2, "old", {'a', 'c'}, "b" + kDash, 1, 0},
        ClipCase{"buttonCut", Toolbar("Cut"), 1, 2, "old", {'a', 'c'}, "b" + kDash, 1, 0},
        ClipCase{"menuCopy", Menu("mnuEditCopy"), 1, 2, "old", kText, "b" + kDash, 1, 2},
        ClipCase{"buttonCopy", Toolbar("Copy"), 2, 2, nullptr, kText, kDash + "c", 2, 2},
        ClipCase{"menuPaste", Menu("mnuEditPaste"), 1, 1, "x\u2014y", {'a', 'x', 151, 'y', 150, 'c'},
                 "x\u2014y", 4, 0},
        ClipCase{"buttonPaste", Toolbar("Paste"), 4, 0, "z", {'a', 'b', 150, 'c', 'z'}, "z", 5, 0},
        // Nothing selected or nothing to paste: nothing changes.
        ClipCase{"cutNothing", Command("mnuEditCut"), 2, 0, "keep", kText, "keep", 2, 0},
        ClipCase{"copyNothing", Command("mnuEditCopy"), 2, 0, "keep", kText, "keep", 2, 0},
        ClipCase{"pasteEmptyText", Command("mnuEditPaste"), 1, 2, "", kText, "", 1, 2},
        ClipCase{"pasteNoText", Command("mnuEditPaste"), 1, 2, nullptr, kText, "", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditMenu, OpeningItFollowsTheSelectionAndTheClipboard) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  Write(box, Codes("abc"));
  struct Case {
    int selLength;
    const char* clipboard;
    bool cutCopy, paste;
  };
  for (const Case& c : {Case{0, "", false, false}, Case{2, "", true, false},
                        Case{0, "x", false, true}, Case{3, "x", true, true}}) {
    SCOPED_TRACE(testing::Message() << c.selLength << " '" << c.clipboard << "'");
    QApplication::clipboard()->setText(c.clipboard);
    Select(box, 0, c.selLength);
    OpenEditMenu(*win);
    EXPECT_EQ(win->MenuEntry("mnuEditCut")->isEnabled(), c.cutCopy);
    EXPECT_EQ(win->MenuEntry("mnuEditCopy")->isEnabled(), c.cutCopy);
    EXPECT_EQ(win->MenuEntry("mnuEditPaste")->isEnabled(), c.paste);
  }
}

// The toolbar's Cut undone and redone with the keys of the window: undo
// selects the cut text again, both redo keys cut it again.
TEST(EditMenu, UndoAndRedoKeysInTheWindow) {
  World w;
  auto win = ActiveWindow(w);
  platform::TypingBox& box = Box(*win);
  Write(box, kText);
  box.document()->clearUndoRedoStacks();
  Select(box, 1, 2);
  win->Button("Cut")->trigger();
  for (auto redo : {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}) {
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.TextCodes(), kText);
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 2);
    QTest::keyClick(&box, redo.key(), redo.keyboardModifiers());
    EXPECT_EQ(box.TextCodes(), (engine::GlyphString{'a', 'c'}));
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 0);
  }
}

// --- alignment, refresh, spell check, view ---

TEST(Alignment, ButtonsAlignTheSelectedParagraphsAndStayPressed) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  Write(box, {'a', 'b', 13, 10, 'c', 'd', 13, 10, 'e'});
  struct Case {
    const char* button;
    Qt::Alignment alignment;
  };
  for (const Case& c : {Case{"Right", Qt::AlignRight}, Case{"Center", Qt::AlignHCenter},
                        Case{"Left", Qt::AlignLeft}}) {
    SCOPED_TRACE(c.button);
    Select(box, 1, 4);  // the first two paragraphs
    win->Doc().DocChanged = false;
    win->Button(c.button)->trigger();
    EXPECT_EQ(box.SelAlignment(), std::optional<Qt::Alignment>(c.alignment));
    for (const char* key : {"Left", "Center", "Right"})
      EXPECT_EQ(win->Button(key)->isChecked(), key == std::string_view(c.button)) << key;
    EXPECT_TRUE(win->Doc().DocChanged);
    // The third paragraph keeps its own.
    Select(box, 8, 0);
    EXPECT_EQ(box.SelAlignment(), std::optional<Qt::Alignment>(Qt::AlignLeft));
    EXPECT_TRUE(win->Button("Left")->isChecked());
  }
}

TEST(Refresh, TheButtonAndTheMenuRepaintTheDocument) {
  World w;
  auto win = LoadedWindow(w);
  const int before = Box(*win).RefreshCount();
  win->Button("Refresh")->trigger();
  EXPECT_EQ(Box(*win).RefreshCount(), before + 1);
  win->MenuEntry("mnuViewRefresh")->trigger();
  EXPECT_EQ(Box(*win).RefreshCount(), before + 2);
}

TEST(SpellCheck, SaysItIsNotAvailableAndGivesTheFocusBack) {
  World w;
  auto win = ActiveWindow(w);
  win->FontList()->setFocus();
  win->Button("Spell")->trigger();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, "Sorry, spell check is not available\rin this version.");
  EXPECT_EQ(w.messages.shown[0].title, "SpellCheck");
  EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(QApplication::focusWidget(), &Box(*win));
}

TEST(View, TheEntriesShowAndHideTheToolbarAndTheStatusBar) {
  World w;
  auto win = LoadedWindow(w);
  QAction* toolbar = win->MenuEntry("mnuViewToolbar");
  QAction* status = win->MenuEntry("mnuViewStatusBar");
  toolbar->trigger();
  EXPECT_FALSE(toolbar->isChecked());
  EXPECT_FALSE(win->MainToolbar()->isVisible());
  EXPECT_TRUE(win->ListToolbar()->isVisible());
  EXPECT_TRUE(win->statusBar()->isVisible());
  status->trigger();
  EXPECT_FALSE(status->isChecked());
  EXPECT_FALSE(win->statusBar()->isVisible());
  toolbar->trigger();
  status->trigger();
  EXPECT_TRUE(toolbar->isChecked() && status->isChecked());
  EXPECT_TRUE(win->MainToolbar()->isVisible());
  EXPECT_TRUE(win->statusBar()->isVisible());
}

TEST(ToolbarWithoutCommand, OnlyTheButtonChanges) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  Write(box, Codes("abc"));
  box.SetSelAlignment(Qt::AlignHCenter);
  win->Doc().DocChanged = false;
  for (const char* key : {"Justify", "Number", "AutoSpellOn", "AutoSpellOff"}) {
    SCOPED_TRACE(key);
    QAction* button = win->Button(key);
    const bool before = button->isChecked();
    button->trigger();
    EXPECT_NE(button->isChecked(), before);
    EXPECT_EQ(box.TextCodes(), Codes("abc"));
    EXPECT_EQ(box.SelAlignment(), std::optional<Qt::Alignment>(Qt::AlignHCenter));
    EXPECT_FALSE(win->Doc().DocChanged);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_TRUE(w.shell.launches.empty());
  }
}

// --- the menu lock ---

bool Locked(MainWindow& win) {
  const bool edit = win.MenuEntry("mnuEdit")->isEnabled();
  const bool help = win.MenuEntry("mnuHelp")->isEnabled();
  EXPECT_EQ(edit, help);
  return !edit;
}

bool ShowsClosedLock(MainWindow& win) {
  const QImage shown = win.Button("EnableDisable")->icon().pixmap(32).toImage();
  EXPECT_NE(MenuLockPicture(true).pixmap(32).toImage(), MenuLockPicture(false).pixmap(32).toImage());
  return shown == MenuLockPicture(true).pixmap(32).toImage();
}

struct LockWay {
  const char* name;
  std::function<void(MainWindow&)> toggle;
};

class MenuLockToggle : public ::testing::TestWithParam<LockWay> {};

TEST_P(MenuLockToggle, LocksAndUnlocksBothMenus) {
  World w;
  auto win = ActiveWindow(w);
  Write(Box(*win), Codes("ab"));
  EXPECT_FALSE(Locked(*win));
  EXPECT_FALSE(ShowsClosedLock(*win));
  GetParam().toggle(*win);
  EXPECT_TRUE(win->MenuLock());
  EXPECT_TRUE(win->Button("EnableDisable")->isChecked());
  EXPECT_TRUE(Locked(*win));
  EXPECT_TRUE(ShowsClosedLock(*win));
  GetParam().toggle(*win);
  EXPECT_FALSE(win->Button("EnableDisable")->isChecked());
  EXPECT_FALSE(Locked(*win));
  EXPECT_FALSE(ShowsClosedLock(*win));
  EXPECT_EQ(Box(*win).TextCodes(), Codes("ab"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuLockToggle,
    ::testing::Values(LockWay{"button",
                              [](MainWindow& win) { win.Button("EnableDisable")->trigger(); }},
                      LockWay{"ctrlD",
                              [](MainWindow& win) {
                                QTest::keyClick(&Box(win), Qt::Key_D, Qt::ControlModifier);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuLock, StopsTheShortcutsOfTheLockedMenus) {
  World w;
  auto win = ActiveWindow(w);
  platform::TypingBox& box = Box(*win);
  Write(box, Codes("abc"));
  win->Button("EnableDisable")->trigger();
  QTest::keyClick(&box, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(win->FindForm(), nullptr);
  QTest::keyClick(&box, Qt::Key_K, Qt::ControlModifier);
  EXPECT_FALSE(win->Help().keyboardWindow().isVisible());
  EXPECT_EQ(box.TextCodes(), Codes("abc"));
  // File's shortcuts are not locked.
  QTest::keyClick(&box, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].title, "New window");

  win->Button("EnableDisable")->trigger();
  QTest::keyClick(&box, Qt::Key_F, Qt::ControlModifier);
  ASSERT_NE(win->FindForm(), nullptr);
  EXPECT_TRUE(win->FindForm()->isVisible());
  win->FindForm()->close();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(win->Help().keyboardWindow().isVisible());
  EXPECT_EQ(box.TextCodes(), Codes("abc"));
}

TEST(MenuLock, UnlockingLeavesTheEntriesAsTheyWere) {
  World w;
  auto win = LoadedWindow(w);
  win->Button("EnableDisable")->trigger();
  win->Button("EnableDisable")->trigger();
  EXPECT_FALSE(win->MenuEntry("menuEditSpelling")->isEnabled());
  EXPECT_FALSE(win->MenuEntry("mnuHelpSearch")->isEnabled());
  EXPECT_TRUE(win->MenuEntry("mnuEditFind")->isEnabled());
  EXPECT_TRUE(win->MenuEntry("mnuHelpContents")->isEnabled());
}

TEST(MenuLock, ANewDocumentEnablesTheEditMenuWhileTheButtonStaysPressed) {
  World w;
  auto win = LoadedWindow(w);
  win->Button("EnableDisable")->trigger();
  win->MenuEntry("mnuFileClose")->trigger();
  ASSERT_EQ(win->CurrentDoc(), nullptr);
  EXPECT_FALSE(win->MenuEntry("mnuEdit")->isEnabled());
  EXPECT_FALSE(win->Button("EnableDisable")->isEnabled());
  win->MenuEntry("mnuFileNew")->trigger();
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_TRUE(win->MenuEntry("mnuEdit")->isEnabled());
  EXPECT_FALSE(win->MenuEntry("mnuHelp")->isEnabled());
  EXPECT_TRUE(win->Button("EnableDisable")->isChecked());
  EXPECT_TRUE(ShowsClosedLock(*win));
  // The next click releases the button and enables both.
  win->Button("EnableDisable")->trigger();
  EXPECT_FALSE(Locked(*win));
}

// --- the help file, the tutorials and the upgrade page ---

const char* const kToolbarHelpFailure =
    "Cannot load Help files.  Make sure that you have installed the Help components\r"
    "or they have not been moved from its designated location.  ";
const char* const kMenuHelpFailure =
    "Cannot load Help files.  Make sure that you have installed the online Help \r"
    "or it has not been moved from its designated location.  ";
const char* const kTutorialFailure =
    "Cannot load Tutotial 1.  Make sure that you have Adobe Acrobat Reader installed \r"
    "and the Tutorial 1 file has not been moved from its designated location.  You may also \r"
    "launch Tutorial 1 from Program menu (Start > Programs > Talvenor > Tutorial 1).";

struct ShellCase {
  const char* name;
  std::function<QAction*(MainWindow&)> entry;
  FakeShell::Launch::Kind kind;
  const char* target;  // under the program folder, or an address
  const char* failureTitle;  // nullptr: a silent failure
  QString failureText;
};

class ShellOpen : public ::testing::TestWithParam<std::tuple<ShellCase, bool>> {};

TEST_P(ShellOpen, OpensOrReportsAndGivesTheFocusBack) {
  const auto& [c, succeed] = GetParam();
  World w;
  w.shell.succeed = succeed;
  auto win = ActiveWindow(w);
  win->FontList()->setFocus();
  c.entry(*win)->trigger();
  ASSERT_EQ(w.shell.launches.size(), 1u);
  EXPECT_EQ(w.shell.launches[0].kind, c.kind);
  const QString target = c.kind == FakeShell::Launch::File ? w.programDir.filePath(c.target)
                                                           : QString(c.target);
  EXPECT_EQ(w.shell.launches[0].target, target);
  if (succeed || !c.failureTitle) {
    EXPECT_TRUE(w.messages.shown.empty());
  } else {
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].title, c.failureTitle);
    EXPECT_EQ(w.messages.shown[0].text, c.failureText);
    EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::Error);
  }
  if (!succeed) {
    EXPECT_EQ(QApplication::focusWidget(), &Box(*win));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOpen,
    ::testing::Combine(
        ::testing::Values(
            ShellCase{"toolbarHelp", [](MainWindow& win) { return win.Button("Help"); },
                      FakeShell::Launch::File, "help/Welcome.hlp", "File Load Error",
                      kToolbarHelpFailure},
            ShellCase{"contents", [](MainWindow& win) { return win.MenuEntry("mnuHelpContents"); },
                      FakeShell::Launch::File, "help/Welcome.hlp", "File Load Error",
                      kMenuHelpFailure},
            ShellCase{"tutorial1",
                      [](MainWindow& win) { return win.MenuEntry("mnuHelp_Tutorial1"); },
                      FakeShell::Launch::File, "tutorials/Tutorial 1.pdf", "File Load Error",
                      kTutorialFailure},
            ShellCase{"tutorial2",
                      [](MainWindow& win) { return win.MenuEntry("mnuHelp_Tutorial2"); },
                      FakeShell::Launch::File, "tutorials/Tutorial 2.qxd", nullptr, {}},
            ShellCase{"upgrade", [](MainWindow& win) { return win.MenuEntry("mnuHelp_Upgrade"); },
                      FakeShell::Launch::Address, kUpgradePage, "Web Browser Error",
                      QString("Failed to launch the Web browser.  Please visit ") + kUpgradePage +
                          " at\ra later time for upgrading your copy."}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Opens" : "Fails");
    });

TEST(ShellOpen, HelpWithoutADocumentStillReports) {
  World w;
  w.shell.succeed = false;
  auto win = LoadedWindow(w);
  win->MenuEntry("mnuFileClose")->trigger();
  ASSERT_EQ(win->CurrentDoc(), nullptr);
  win->Button("Help")->trigger();
  win->MenuEntry("mnuHelp_Tutorial2")->trigger();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, kToolbarHelpFailure);
  EXPECT_EQ(w.shell.launches.size(), 2u);
}

// --- printing ---

// What pdftotext reads from a printed PDF in the way `option` asks, or
// nothing where pdftotext is missing.
std::optional<QString> PdfToText(const QString& path, const char* option) {
  const QString tool = QStandardPaths::findExecutable("pdftotext");
  if (tool.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(tool, {QString::fromLatin1(option), path, "-"});
  EXPECT_TRUE(p.waitForFinished(20000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a printed PDF, or nothing where pdftotext is missing.
std::optional<QString> PdfText(const QString& path) {
  const auto text = PdfToText(path, "-layout");
  if (!text) return std::nullopt;
  return text->simplified();
}

struct PrintCase {
  const char* name;
  std::function<void(MainWindow&)> print;
  int selStart, selLength;
  QPrinter::PrintRange picked;
  // The whole printed text, blanks simplified; none: nothing is printed and
  // the user is told that the margins leave no room.
  const char* printed;
  // Picked in the dialog, in millimetres on A4; none: the printer's own.
  std::optional<QMarginsF> margins = std::nullopt;
};

constexpr const char* kNoRoom = "The margins leave no room on the page to print.";

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class Printing : public ::testing::TestWithParam<PrintCase> {};

TEST_P(Printing, TheSelectionWheneverThereIsOneElseTheWholeText) {
  const PrintCase& c = GetParam();
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  w.printers.picked = c.picked;
  if (c.margins) {
    w.printers.paper = QPageSize::A4;
    w.printers.margins = c.margins;
  }
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  // A line break is the two codes 13 10: "Second" starts at 13.
  engine::GlyphString text = Codes("Hello world");
  text.insert(text.end(), {13, 10});
  const engine::GlyphString second = Codes("Second line");
  text.insert(text.end(), second.begin(), second.end());
  Write(box, text);
  Select(box, c.selStart, c.selLength);
  win->Doc().DocChanged = false;
  c.print(*win);
  ASSERT_EQ(w.printers.asked, std::vector<bool>{c.selLength > 0});
  EXPECT_EQ(box.TextCodes(), text);
  EXPECT_EQ(box.SelStart(), c.selStart);
  EXPECT_EQ(box.SelLength(), c.selLength);
  EXPECT_FALSE(win->Doc().DocChanged);
  if (!c.printed) {
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].text, kNoRoom);
    EXPECT_EQ(w.messages.shown[0].title, kAppTitle);
    EXPECT_EQ(w.messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(QFile::exists(w.printers.pdfPath)) << "no page";
    return;
  }
  EXPECT_TRUE(w.messages.shown.empty());
  QFile pdf(w.printers.pdfPath);
  ASSERT_TRUE(pdf.exists());
  EXPECT_GT(pdf.size(), 0);
  const auto printed = PdfText(w.printers.pdfPath);
  if (!printed) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_EQ(*printed, c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Printing,
    ::testing::Values(
        PrintCase{"wholeByMenu", [](MainWindow& win) { win.MenuEntry("mnuFilePrint")->trigger(); },
                  5, 0, QPrinter::AllPages, "Hello world Second line"},
        PrintCase{"selectionByButton", [](MainWindow& win) { win.Button("Print")->trigger(); }, 6,
                  13, QPrinter::Selection, "world Second"},
        // The user picked all pages: still the selection alone.
        PrintCase{"selectionAllPicked", [](MainWindow& win) { win.Button("Print")->trigger(); }, 0,
                  5, QPrinter::AllPages, "Hello"},
        // Margins that together reach the paper's height or width (A4 is
        // 210 x 297 mm) leave a printable area of no height or no width.
        PrintCase{"noHeight", [](MainWindow& win) { win.MenuEntry("mnuFilePrint")->trigger(); },
                  5, 0, QPrinter::AllPages, nullptr, QMarginsF(10, 150, 10, 150)},
        PrintCase{"lessThanNoWidth",
                  [](MainWindow& win) { win.MenuEntry("mnuFilePrint")->trigger(); }, 5, 0,
                  QPrinter::AllPages, nullptr, QMarginsF(120, 10, 120, 10)},
        PrintCase{"noWidthForASelection",
                  [](MainWindow& win) { win.Button("Print")->trigger(); }, 6, 13,
                  QPrinter::Selection, nullptr, QMarginsF(105, 10, 105, 10)},
        // 90 mm wide: room enough.
        PrintCase{"narrowButRoomy",
                  [](MainWindow& win) { win.MenuEntry("mnuFilePrint")->trigger(); }, 5, 0,
                  QPrinter::AllPages, "Hello world Second line", QMarginsF(110, 10, 10, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty document whose one paragraph is a list's prints a page with no
// text (Qt's own copy of such a document crashes).
TEST(PrintingAnEmptyList, PrintsAPageWithNoText) {
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  box.SetSelBullet(true);
  ASSERT_TRUE(box.document()->isEmpty());
  win->MenuEntry("mnuFilePrint")->trigger();
  EXPECT_TRUE(w.messages.shown.empty());
  ASSERT_TRUE(QFile::exists(w.printers.pdfPath));
  const auto printed = PdfText(w.printers.pdfPath);
  if (!printed) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_EQ(*printed, "");
}

// The printed text of each page, or nothing where pdftotext is missing.
std::optional<QStringList> PdfPages(const QString& path) {
  const auto text = PdfToText(path, "-layout");
  if (!text) return std::nullopt;
  QStringList pages = text->split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// Every printed word with its box on the page, in points from the paper's
// top left corner, page by page; nothing where pdftotext is missing.
struct PrintedWord {
  QString text;
  QRectF box;
};
std::optional<std::vector<std::vector<PrintedWord>>> PdfWordBoxes(const QString& path) {
  const auto html = PdfToText(path, "-bbox");
  if (!html) return std::nullopt;
  static const QRegularExpression tag(
      QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                     "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  std::vector<std::vector<PrintedWord>> pages;
  for (const QRegularExpressionMatch& m : tag.globalMatch(*html)) {
    if (m.captured(0) == QLatin1String("<page ")) {
      pages.emplace_back();
      continue;
    }
    if (pages.empty()) break;
    const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
    pages.back().push_back({m.captured(5), QRectF(from, to)});
  }
  return pages;
}

// Whether page `page` (from 1) of a printed PDF shows any ink, or nothing
// where pdftocairo is missing. (pdftoppm draws no glyph of a size near a
// page's height.)
std::optional<bool> PdfPageHasInk(const QString& path, int page) {
  const QString tool = QStandardPaths::findExecutable("pdftocairo");
  if (tool.isEmpty()) return std::nullopt;
  const QString image = path + QStringLiteral(".page");
  const QString number = QString::number(page);
  QProcess p;
  p.start(tool, {"-png", "-gray", "-r", "18", "-f", number, "-l", number, "-singlefile", path,
                 image});
  EXPECT_TRUE(p.waitForFinished(20000));
  const QImage shown(image + QStringLiteral(".png"));
  EXPECT_FALSE(shown.isNull()) << "page " << page << " was not drawn";
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (qGray(shown.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

struct LongPrintCase {
  const char* name;
  int words;
  // Formats the written words `w1 w2 ...` (each word `len` glyphs long from
  // `start`, a blank after it).
  std::function<void(platform::TypingBox&, const std::vector<std::pair<int, int>>&)> format;
  int minPages;
  const char* word = "word";  // each word is this and its number
  // The paper's margins in millimetres; none: the printer's own. Wide
  // margins: a line drawn above a page's printable part lands on the paper,
  // where a reader of the file finds its text.
  std::optional<QMarginsF> margins = QMarginsF(25, 25, 25, 25);
  // The number of the one word set taller than a page's printable part (0:
  // none), and its size in points. Cut at its page's edges, it is exempt from
  // the checks of the words read back.
  int tall = 0;
  double tallSize = 0;
};

class LongPrint : public ::testing::TestWithParam<LongPrintCase> {};

// Where a paragraph goes on over a page break, or starts at a page's foot,
// the lines around the break are each printed once and whole: the file's
// text is every word once, in order, and every word lies inside its page's
// printable part. A line taller than a page is cut on a page of its own,
// and no page is left blank.
TEST_P(LongPrint, EveryLineIsPrintedOnceAndWhole) {
  const LongPrintCase& c = GetParam();
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  w.printers.paper = QPageSize::A4;
  w.printers.margins = c.margins;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  QStringList words;
  std::string text;
  std::vector<std::pair<int, int>> places;
  for (int i = 1; i <= c.words; ++i) {
    words << QString::fromLatin1(c.word) + QString::number(i);
    places.emplace_back(static_cast<int>(text.size()), static_cast<int>(words.last().size()));
    text += words.last().toStdString() + ' ';
  }
  Write(box, Codes(text.c_str()));
  c.format(box, places);
  Select(box, 0, 0);
  win->MenuEntry("mnuFilePrint")->trigger();
  ASSERT_EQ(w.printers.asked.size(), 1u);
  const auto pages = PdfPages(w.printers.pdfPath);
  if (!pages) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_GE(pages->size(), c.minPages);
  const auto boxes = PdfWordBoxes(w.printers.pdfPath);
  ASSERT_TRUE(boxes);
  ASSERT_EQ(boxes->size(), size_t(pages->size()));
  // The tall word's glyphs, where a reader finds any, stand in boxes far
  // taller than any other word's.
  const auto isTall = [&c](const PrintedWord& word) {
    return c.tall > 0 && word.box.height() > c.tallSize / 2;
  };
  if (c.tall > 0) words.removeAt(c.tall - 1);
  const QRectF area = w.printers.layout.paintRect(QPageLayout::Point);
  // Every page holds text, or else the cut tall line, which a reader of the
  // file may not find as a word but the paper shows. The tall line has a page
  // of its own, where any other word on that line stands at the page's foot,
  // and the text goes on at the next page's top. (A line of the 12-point
  // text is 12 points high, near enough.)
  QStringList printed;
  bool afterTall = false;
  for (size_t page = 0; page < boxes->size(); ++page) {
    QStringList read = (*pages)[page].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool tall = false;
    std::optional<qreal> top;  // of the page's other words
    bool atFoot = true;
    for (const PrintedWord& word : (*boxes)[page]) {
      if (isTall(word)) {
        read.removeOne(word.text);
        tall = true;
        continue;
      }
      top = std::min(top.value_or(word.box.top()), word.box.top());
      atFoot = atFoot && word.box.bottom() > area.bottom() - 12;
    }
    printed << read;
    if (top && !atFoot) {
      EXPECT_FALSE(tall) << "page " << page + 1 << " holds the tall word beside other lines";
      EXPECT_FALSE(afterTall && *top > area.top() + 12)
          << "after the tall line, page " << page + 1 << " starts " << *top - area.top()
          << " pt down";
      afterTall = false;
      continue;
    }
    afterTall = c.tall > 0;
    if (top) continue;
    std::optional<bool> ink;
    if (c.tall > 0) ink = PdfPageHasInk(w.printers.pdfPath, int(page) + 1);
    if (c.tall > 0 && !ink) GTEST_SKIP() << "pdftocairo is not installed";
    EXPECT_TRUE(ink && *ink) << "page " << page + 1 << " of " << boxes->size() << " is blank";
  }
  qsizetype i = 0;
  while (i < printed.size() && i < words.size() && printed[i] == words[i]) ++i;
  EXPECT_TRUE(i == printed.size() && i == words.size())
      << "after " << (i > 0 ? words[i - 1].toStdString() : "the start") << " comes "
      << printed.mid(i, 12).join(' ').toStdString() << "; of " << printed.size() << " printed";

  const auto points = [](const QRectF& r) {
    return QString::asprintf("%.2f,%.2f to %.2f,%.2f pt", r.left(), r.top(), r.right(), r.bottom())
        .toStdString();
  };
  int outside = 0;
  for (size_t page = 0; page < boxes->size(); ++page) {
    for (const PrintedWord& word : (*boxes)[page]) {
      if (isTall(word)) continue;
      // A hundredth of a point for the rounding of the file's figures.
      if (area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(word.box)) continue;
      if (++outside <= 5) {
        ADD_FAILURE() << word.text.toStdString() << " on page " << page + 1 << " lies at "
                      << points(word.box) << ", outside the printable part " << points(area);
      }
    }
  }
  EXPECT_EQ(outside, 0) << "words outside their page's printable part";
}

void PrintTo(const LongPrintCase& c, std::ostream* os) { *os << c.name; }

// Every `every`-th word starts a paragraph: the blank before it becomes a
// line break (13 10 in place of one blank makes the text one glyph longer).
void BreakEvery(platform::TypingBox& box, const std::vector<std::pair<int, int>>& places,
                int every) {
  for (size_t i = places.size(); i-- > 1;) {
    if (i % every) continue;
    Select(box, places[i].first - 1, 1);
    box.SetSelText(engine::GlyphString{13, 10});
  }
}

// Paragraphs of 300 words `w1 w2 ...` at 12 points, word `tall` in `size`
// points, taller than a page's printable part.
LongPrintCase TallWord(const char* name, int words, int tall, double size,
                       std::optional<QMarginsF> margins, int minPages) {
  return {name,
          words,
          [tall, size](platform::TypingBox& box, const std::vector<std::pair<int, int>>& places) {
            Select(box, 0, box.Len());
            box.SetSelFontSize(12);
            Select(box, places[tall - 1].first, places[tall - 1].second);
            box.SetSelFontSize(size);
            BreakEvery(box, places, 300);
          },
          minPages,
          "w",
          margins,
          tall,
          size};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongPrint,
    ::testing::Values(
        LongPrintCase{"oneParagraph", 800,
                      [](platform::TypingBox& box, const std::vector<std::pair<int, int>>&) {
                        Select(box, 0, box.Len());
                        box.SetSelFontSize(20);
                      },
                      3},
        // Words in sizes from 9 to 36 points, five at a time, in paragraphs
        // of 40 words that are left, centred or right aligned, indented,
        // hanging or bulleted. (Justified lines of one word are spaced out
        // letter by letter, which pdftotext reads as words of one letter.)
        LongPrintCase{
            "mixedSizes", 1200,
            [](platform::TypingBox& box, const std::vector<std::pair<int, int>>& places) {
              const double sizes[] = {9, 12, 16, 24, 36, 14, 11};
              for (size_t i = 0; i < places.size(); i += 5) {
                const auto& last = places[std::min(i + 5, places.size()) - 1];
                Select(box, places[i].first, last.first + last.second - places[i].first);
                box.SetSelFontSize(sizes[i / 5 % std::size(sizes)]);
              }
              BreakEvery(box, places, 40);
              const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
              int n = 0;
              for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next(), ++n) {
                Select(box, b.position(), 0);
                box.SetSelAlignment(aligns[n % 3]);
                if (n % 3 == 1) box.SetSelIndent(720);
                if (n % 5 == 2) box.SetSelHangingIndent(360);
                if (n % 4 == 3) box.SetSelBullet(true);
              }
            },
            5},
        // Paragraphs of 300 words at 12 points on A4 with the printer's own
        // margins: a paragraph starts at the foot of page 2, and its first
        // line is the one a layout of the whole text at once leaves across
        // the break.
        LongPrintCase{"paragraphsStartingAtAPageFoot", 3000,
                      [](platform::TypingBox& box,
                         const std::vector<std::pair<int, int>>& places) {
                        Select(box, 0, box.Len());
                        box.SetSelFontSize(12);
                        BreakEvery(box, places, 300);
                      },
                      6, "w", std::nullopt},
        // A word too tall for any page, as only a file made elsewhere holds
        // (the size list stops at 100 points).
        TallWord("aWordTallerThanTheA4Page", 3000, 250, 1500, std::nullopt, 7),
        TallWord("aWordTallerThanThePageIn80mmMargins", 600, 250, 400, QMarginsF(25, 80, 25, 80),
                 4),
        TallWord("aWordTallerThanThePageIn120mmMargins", 600, 250, 400,
                 QMarginsF(25, 120, 25, 120), 5),
        TallWord("theFirstWordTallerThanThePage", 600, 1, 400, QMarginsF(25, 120, 25, 120), 5)),
    [](const auto& info) { return std::string(info.param.name); });

// The ink of the first page of a printed PDF that lies outside every word's
// box, as the rectangles of its separate blots in points from the paper's
// top left corner, top to bottom; nothing where pdftotext or pdftocairo is
// missing. A bullet is such a blot.
std::optional<std::vector<QRectF>> PdfBlotsBesideWords(const QString& path) {
  const auto boxes = PdfWordBoxes(path);
  const QString tool = QStandardPaths::findExecutable("pdftocairo");
  if (!boxes || tool.isEmpty()) return std::nullopt;
  constexpr int kDpi = 144;
  constexpr qreal kPerPoint = kDpi / 72.0;
  const QString image = path + QStringLiteral(".blots");
  QProcess p;
  p.start(tool, {"-png", "-gray", "-r", QString::number(kDpi), "-f", "1", "-l", "1", "-singlefile",
                 path, image});
  EXPECT_TRUE(p.waitForFinished(20000));
  const QImage shown(image + QStringLiteral(".png"));
  EXPECT_FALSE(shown.isNull()) << "the page was not drawn";
  const int w = shown.width(), h = shown.height();
  std::vector<char> ink(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ink[static_cast<size_t>(y) * w + x] = qGray(shown.pixel(x, y)) < 128;
  for (const PrintedWord& word : boxes->empty() ? std::vector<PrintedWord>{} : (*boxes)[0]) {
    const QRect r = QRectF(word.box.topLeft() * kPerPoint, word.box.bottomRight() * kPerPoint)
                        .toAlignedRect()
                        .adjusted(-2, -2, 2, 2);
    for (int y = std::max(0, r.top()); y <= std::min(h - 1, r.bottom()); ++y)
      for (int x = std::max(0, r.left()); x <= std::min(w - 1, r.right()); ++x)
        ink[static_cast<size_t>(y) * w + x] = 0;
  }
  std::vector<QRectF> blots;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!ink[static_cast<size_t>(y) * w + x]) continue;
      QRect blot;
      std::vector<QPoint> todo{{x, y}};
      ink[static_cast<size_t>(y) * w + x] = 0;
      while (!todo.empty()) {
        const QPoint at = todo.back();
        todo.pop_back();
        blot |= QRect(at, QSize(1, 1));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint next = at + step;
          if (next.x() < 0 || next.y() < 0 || next.x() >= w || next.y() >= h) continue;
          char& cell = ink[static_cast<size_t>(next.y()) * w + next.x()];
          if (cell) {
            cell = 0;
            todo.push_back(next);
          }
        }
      }
      blots.emplace_back(QPointF(blot.left(), blot.top()) / kPerPoint,
                         QSizeF(blot.width(), blot.height()) / kPerPoint);
    }
  }
  return blots;
}

// Under a 48-point heading a user types a line, gives it 12 points, bullets
// it and types two more list lines: each bullet prints the size of a 12-point
// line's bullet, not the heading's, which the first line's paragraph mark
// kept through the Enter.
TEST(PrintingBullets, ABulletUnderAHeadingPrintsTheSizeOfItsOwnText) {
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  // The words written at the caret as typing writes them (the window types
  // Bangla from the keys).
  const auto type = [&box](const char* word) { box.SetSelText(Codes(word)); };
  type("Big");
  QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
  box.SetSelFontSize(48);
  QTest::keyClick(&box, Qt::Key_End);
  QTest::keyClick(&box, Qt::Key_Return);
  type("small");
  QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
  box.SetSelFontSize(12);
  QTest::keyClick(&box, Qt::Key_End);
  win->Button("Bullet")->trigger();
  QTest::keyClick(&box, Qt::Key_End);
  QTest::keyClick(&box, Qt::Key_Return);
  type("rice");
  QTest::keyClick(&box, Qt::Key_Return);
  type("fish");
  const QTextBlock line = box.document()->findBlockByNumber(1);
  ASSERT_EQ(line.text(), "small");
  ASSERT_EQ(line.charFormat().fontPointSize(), 48) << "the mark keeps the heading's size";
  win->MenuEntry("mnuFilePrint")->trigger();
  const auto blots = PdfBlotsBesideWords(w.printers.pdfPath);
  if (!blots) GTEST_SKIP() << "pdftotext or pdftocairo is not installed";
  ASSERT_EQ(blots->size(), 3u) << "a bullet beside each list line";
  // A bullet is a third of its text's line spacing across; the page is laid
  // out in pixels of 1/96 inch, 3/4 of a point.
  const QFont text = line.begin().fragment().charFormat().font();
  ASSERT_EQ(text.pointSizeF(), 12);
  const qreal side = QFontMetrics(text).lineSpacing() / 3 * 0.75;
  for (const QRectF& bullet : *blots) {
    EXPECT_LE(bullet.height(), side + 1) << "a bullet at " << bullet.top() << " pt";
    EXPECT_LE(bullet.width(), side + 1) << "a bullet at " << bullet.top() << " pt";
  }
}

// A list item whose first line holds a 28-point word among 12-point ones,
// and a second item: each bullet prints beside its item's first word, its
// middle within the height of that word's box, not raised by the larger
// word.
TEST(PrintingBullets, ABulletBesideALargerWordPrintsBesideItsFirstWord) {
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  engine::GlyphString text = Codes("buy fresh fish today");
  text.insert(text.end(), {13, 10});
  const engine::GlyphString milk = Codes("milk");
  text.insert(text.end(), milk.begin(), milk.end());
  Write(box, text);
  Select(box, 10, 4);
  box.SetSelFontSize(28);
  Select(box, 0, box.Len());
  win->Button("Bullet")->trigger();
  ASSERT_EQ(box.document()->firstBlock().text(), "buy fresh fish today");
  win->MenuEntry("mnuFilePrint")->trigger();
  const auto blots = PdfBlotsBesideWords(w.printers.pdfPath);
  const auto boxes = PdfWordBoxes(w.printers.pdfPath);
  if (!blots || !boxes) GTEST_SKIP() << "pdftotext or pdftocairo is not installed";
  ASSERT_EQ(blots->size(), 2u) << "a bullet beside each list item";
  ASSERT_FALSE(boxes->empty());
  const auto wordBox = [&](const char* word) {
    for (const PrintedWord& printed : (*boxes)[0])
      if (printed.text == word) return printed.box;
    ADD_FAILURE() << word << " is not printed on the first page";
    return QRectF();
  };
  const QRectF firstWords[] = {wordBox("buy"), wordBox("milk")};
  for (size_t i = 0; i < 2; ++i) {
    const QRectF& bullet = (*blots)[i];
    const QRectF& word = firstWords[i];
    SCOPED_TRACE(testing::Message() << "the bullet at " << bullet.top() << " to " << bullet.bottom()
                                    << " pt, its first word from " << word.top() << " to " << word.bottom()
                                    << " pt");
    EXPECT_GE(bullet.center().y(), word.top());
    EXPECT_LE(bullet.center().y(), word.bottom());
    EXPECT_LT(bullet.right(), word.left()) << "the bullet stands left of its word";
  }
}

// A list whose first item is empty prints its bullet too.
TEST(PrintingBullets, AnEmptyFirstItemPrintsItsBullet) {
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  engine::GlyphString text{13, 10};
  for (const char* word : {"rice", "fish"}) {
    const engine::GlyphString codes = Codes(word);
    text.insert(text.end(), codes.begin(), codes.end());
    if (word[0] == 'r') text.insert(text.end(), {13, 10});
  }
  Write(box, text);
  Select(box, 0, box.Len());
  win->Button("Bullet")->trigger();
  ASSERT_TRUE(platform::HasBullet(box.document()->firstBlock()));
  win->MenuEntry("mnuFilePrint")->trigger();
  const auto blots = PdfBlotsBesideWords(w.printers.pdfPath);
  if (!blots) GTEST_SKIP() << "pdftotext or pdftocairo is not installed";
  EXPECT_EQ(blots->size(), 3u);
}

// An empty first paragraph in 72 points (as a file made elsewhere may hold
// one) prints as tall as one that holds a character: the next paragraph
// starts at the same place on the paper.
TEST(PrintingAnEmptyFirstParagraph, TakesTheHeightOfItsSize) {
  std::optional<qreal> tops[2];
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty" : "holding an x");
    World w;
    w.printers.pdfPath = w.Doc("printed.pdf");
    auto win = LoadedWindow(w);
    platform::TypingBox& box = Box(*win);
    engine::GlyphString text = Codes(empty ? "" : "x");
    text.insert(text.end(), {13, 10});
    const engine::GlyphString word = Codes("second");
    text.insert(text.end(), word.begin(), word.end());
    Write(box, text);
    Select(box, 0, box.Len());
    box.SetSelFontSize(12);
    QTextCharFormat large;
    large.setFontPointSize(72);
    QTextCursor first(box.document());
    first.setBlockCharFormat(large);
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    first.mergeCharFormat(large);
    win->MenuEntry("mnuFilePrint")->trigger();
    const auto boxes = PdfWordBoxes(w.printers.pdfPath);
    if (!boxes) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(boxes->empty());
    for (const PrintedWord& printed : (*boxes)[0]) {
      if (printed.text == "second") tops[empty ? 0 : 1] = printed.box.top();
    }
    ASSERT_TRUE(tops[empty ? 0 : 1]) << "second is not printed on the first page";
  }
  EXPECT_NEAR(*tops[0], *tops[1], 0.5) << "second's top on the paper, in points";
}

// The desktop's printer dialog: the selection offered and picked where there
// is one, no page numbers; a cancel answers false.
TEST(PrinterDialog, OffersTheSelectionAndNoPageNumbers) {
  for (bool selection : {true, false}) {
    SCOPED_TRACE(selection);
    QtPrinterDialogs dialogs;
    QPrinter printer;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      EXPECT_EQ(dialog->testOption(QAbstractPrintDialog::PrintSelection), selection);
      EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
      EXPECT_EQ(dialog->printRange() == QAbstractPrintDialog::Selection, selection);
      // The option alone leaves the page range's controls in the desktop's
      // dialog: none of them may be there for the user to pick.
      auto* all = dialog->findChild<QRadioButton*>("printAll");
      ASSERT_NE(all, nullptr) << "not the dialog whose parts these names are";
      EXPECT_FALSE(all->isHidden());
      for (const char* part : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
        if (auto* w = dialog->findChild<QWidget*>(part)) {
          EXPECT_TRUE(w->isHidden()) << part;
        }
      }
      auto* chosen = dialog->findChild<QRadioButton*>("printSelection");
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(!chosen->isHidden(), selection);
      EXPECT_EQ(chosen->isChecked(), selection);
      dialog->reject();
    });
    EXPECT_FALSE(dialogs.Ask(nullptr, printer, selection));
    EXPECT_TRUE(seen);
  }
}

TEST(PrintingCancelled, PrintsNothingAndSaysNothing) {
  World w;
  w.printers.pdfPath = w.Doc("printed.pdf");
  w.printers.accept = false;
  auto win = LoadedWindow(w);
  Write(Box(*win), Codes("abc"));
  win->Button("Print")->trigger();
  EXPECT_EQ(w.printers.asked.size(), 1u);
  EXPECT_FALSE(QFile::exists(w.printers.pdfPath));
  EXPECT_TRUE(w.messages.shown.empty());
}

}  // namespace
}  // namespace app::test
