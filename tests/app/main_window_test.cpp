/*
 * Checks how the main window is built from its menu and toolbar tables and how it behaves around a
 * document. Menu rows are checked for parent, caption, shortcut and state with and without a
 * document. Toolbar buttons are checked for order, kind, grouping and enabled state. Further tests
 * cover the three lists, the status panels, and the window's placement, read from and written to
 * the settings store in twips. Tests that build through the plain constructor see the window
 * before any document; LoadedWindow ones see it with a document. Layout tests show the window and
 * process events before measuring.
 */
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/document_window.h"
#include "app/ui_tables.h"
#include "fakes.h"

namespace app::test {
namespace {

// What the builder makes of a menu row: its place, caption, shortcut and state
// without a document and with one. A few rows of each kind.
struct MenuRowCase {
  const char* name;
  const char* parent;  // the menu that holds it; "" for a menu title
  const char* caption;
  const char* shortcut;
  const char* withoutDoc;  // "on", "off", "hidden", each with " checked" where so
  // Same format as withoutDoc, read while a document is open.
  const char* withDoc;
};

// A few rows of each kind. mnuEdit is off without a document and on with one; mnuFileBar2, with no
// caption, is a separator; mnuViewToolbar stays on and checked both ways.
const MenuRowCase kMenuRowCases[] = {
    {"mnuFile", "", "&File", "", "on", "on"},
    {"mnuEdit", "", "&Edit", "", "off", "on"},
    {"mnuFileNew", "mnuFile", "&New", "Ctrl+N", "on", "on"},
    {"mnuFileClose", "mnuFile", "&Close", "", "off", "on"},
    {"mnuFileBar2", "mnuFile", "", "", "hidden", "hidden"},
    {"mnuFileSaveAll", "mnuFile", "Save A&ll", "", "hidden", "hidden"},
    {"mnuFileImportNarovi", "mnuFileImport", "&Narovi", "", "off", "off"},
    {"mnuFilePrintPreview", "mnuFile", "Print Pre&view", "", "off", "off"},
    {"mnuViewToolbar", "mnuView", "&Toolbar", "", "on checked", "on checked"},
    {"mnuViewRefresh", "mnuView", "&Refresh", "F5", "off", "on"},
    {"mnuEditFont", "mnuView", "&Font", "", "hidden", "hidden"},
    {"mnuHelp_Keyboard", "mnuHelp", "Keyboard ", "Ctrl+K", "on", "on"},
};

// Hidden takes precedence over enabled. For example, a visible, disabled, checked action gives
// "off checked".
QString StateOf(QAction* a) {
  QString state = !a->isVisible() ? "hidden" : a->isEnabled() ? "on" : "off";
  if (a->isChecked()) state += " checked";
  return state;
}

TEST(MainWindow, MenuRowsAreBuiltByTheirKind) {
  World w;
  auto win = LoadedWindow(w);
  // The document is open first, as the loaded window has one. Closing it with No queued, for any
  // save prompt, gives the second pass.
  for (bool docOpen : {true, false}) {
    if (!docOpen) {
      w.messages.answers = {MsgAnswer::No};
      ASSERT_TRUE(win->CloseDocument());
    }
    for (const MenuRowCase& c : kMenuRowCases) {
      SCOPED_TRACE(c.name);
      QAction* a = win->MenuEntry(c.name);
      ASSERT_NE(a, nullptr);
      // An empty parent marks a menu title, which sits on the menu bar itself.
      if (*c.parent) {
        EXPECT_TRUE(win->MenuOf(c.parent)->actions().contains(a));
      } else {
        EXPECT_TRUE(win->menuBar()->actions().contains(a));
      }
      // An empty caption marks a separator row.
      if (QString(c.caption).isEmpty()) {
        EXPECT_TRUE(a->isSeparator());
      } else {
        EXPECT_EQ(a->text(), c.caption);
      }
      // An empty shortcut string gives an empty key sequence, so rows without a shortcut must have
      // none.
      EXPECT_EQ(a->shortcut(), QKeySequence(c.shortcut));
      EXPECT_EQ(StateOf(a), docOpen ? c.withDoc : c.withoutDoc) << "document open: " << docOpen;
    }
  }
}

TEST(MainWindow, MenusHoldTheirRowsInTheTablesOrder) {
  World w;
  MainWindow win(w.services);
  QStringList titles;
  for (QAction* a : win.menuBar()->actions()) titles << a->objectName();
  EXPECT_EQ(titles, QStringList({"mnuFile", "mnuEdit", "mnuView", "mnuWindow", "mnuHelp"}));
  QString menu;
  std::map<QString, QStringList> rows;
  // Depth 0 starts a new menu, and depth 1 rows belong to the last one started. Deeper rows, which
  // belong to submenus, are not gathered.
  for (const MenuRow& row : MenuTable) {
    if (row.depth == 0) menu = row.name;
    else if (row.depth == 1) rows[menu] << row.name;
  }
  // Entries are compared by object name and in order, so a moved or missing row fails.
  for (const auto& [name, expected] : rows) {
    QStringList built;
    for (QAction* a : win.MenuOf(name.toStdString())->actions()) built << a->objectName();
    EXPECT_EQ(built, expected) << name.toStdString();
  }
}

// What the builder makes of a toolbar row, on a few rows of each kind.
struct ButtonCase {
  const char* key;
  const char* tooltip;
  char style;  // p push, c check, g group
  bool pressed;
  // True for buttons that need a document, which a window built by the constructor alone has not
  // got.
  bool doc;
};

const ButtonCase kButtonCases[] = {
    {"New", "New Document", 'p', false, false},
    {"Save", "Save Document", 'p', false, true},
    {"Print", "Print ", 'p', false, true},
    {"Bold", "Bold", 'c', false, true},
    {"Left", "Align Left", 'g', true, true},
    {"Justify", "Justify", 'g', false, false},
    {"Number", "Auto Numbering", 'c', false, false},
    {"Bangla", "Bangla Keyboard", 'g', true, true},
    {"EnableDisable", "Enable/Disable Menu", 'c', false, true},
    {"AutoSpellOff", "Auto spell check off", 'g', false, true},
};

TEST(MainWindow, ToolbarRowsAreBuiltByTheirKind) {
  World w;
  MainWindow win(w.services);
  const auto actions = win.MainToolbar()->actions();
  // One action per table row, separators included, so table index i is bar index i.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(ToolbarTable.size()));
  for (std::size_t i = 0; i < ToolbarTable.size(); ++i) {
    const ButtonRow& row = ToolbarTable[i];
    QAction* placed = actions[static_cast<qsizetype>(i)];
    // Places are counted from 1 in the messages.
    EXPECT_EQ(placed->isSeparator(), row.style == ButtonStyle::Separator) << "place " << i + 1 << ": " << row.key;
    if (row.style != ButtonStyle::Separator) {
      EXPECT_EQ(placed, win.Button(row.key)) << "place " << i + 1;
    }
  }
  for (const ButtonCase& b : kButtonCases) {
    SCOPED_TRACE(b.key);
    QAction* a = win.Button(b.key);
    EXPECT_EQ(a->objectName(), b.key);
    EXPECT_EQ(a->toolTip(), b.tooltip);
    // Only push buttons are not checkable; check and group buttons both are.
    EXPECT_EQ(a->isCheckable(), b.style != 'p');
    EXPECT_EQ(a->actionGroup() != nullptr, b.style == 'g');
    EXPECT_EQ(a->isChecked(), b.pressed);
    // A button that needs a document starts disabled, and every other one starts enabled.
    EXPECT_EQ(a->isEnabled(), !b.doc) << "no document yet";
  }
}

// Every button shows a picture and can be reached: on the bar, or through its
// extension when the window is too narrow for all of them.
TEST(MainWindow, EveryButtonIsVisibleOrReachableThroughTheExtension) {
  // Every width checks that buttons have icons. At 1600 all must fit on the bar; narrower windows
  // may move some into the extension.
  for (const int width : {1600, 1024, 800}) {
    SCOPED_TRACE(width);
    World w;
    auto win = LoadedWindow(w);
    win->setAnimated(false);
    win->showNormal();
    win->resize(width, 700);
    QCoreApplication::processEvents();
    QToolBar* bar = win->MainToolbar();
    // The window must not have grown past the width asked for to fit its toolbar.
    ASSERT_LE(win->width(), width);
    auto shown = [&](QAction* a) {
      QWidget* button = bar->widgetForAction(a);
      // A button counts as shown only if it exists, is visible and lies wholly inside the bar.
      return button && button->isVisible() && bar->rect().contains(button->geometry());
    };
    std::vector<QAction*> hidden;
    for (QAction* a : bar->actions()) {
      if (a->isSeparator()) continue;
      EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
      if (!shown(a)) hidden.push_back(a);
    }
    if (width == 1600) {
      EXPECT_TRUE(hidden.empty());
    }
    // When everything fits there is no extension to open.
    if (hidden.empty()) continue;
    auto* extension = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible());
    extension->click();
    // The wait lets the opened extension lay out its buttons before they are measured.
    QTest::qWait(100);
    for (QAction* a : hidden) EXPECT_TRUE(shown(a)) << a->objectName().toStdString();
  }
}

// A right click on a toolbar, on what it holds, on the toolbar area or on the
// menu bar opens no menu: Qt's menu of toolbars would untick nothing when it
// hid the main toolbar, so that View > Toolbar's first click only showed it
// again, and it would hide the lists' toolbar, which comes and goes with the
// document. The View entry shows and hides the toolbar at its first click
// afterwards.
TEST(MainWindow, ARightClickOnTheToolbarsOpensNothing) {
  World w;
  auto win = LoadedWindow(w);
  // The window must be exposed so widget sizes and mapToGlobal give real positions.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
  QToolBar* bar = win->MainToolbar();
  QToolBar* lists = win->ListToolbar();
  struct Target {
    const char* name;
    QWidget* widget;
    QPoint at;  // in the widget
  };
  // Most points sit near a bar's right edge, away from its buttons. The toolbar area and the gap
  // between the bars are hit through the window itself at positions taken from the bars' geometry.
  const Target targets[] = {
      {"main toolbar", bar, {bar->width() - 3, 3}},
      {"a button", bar->widgetForAction(win->Button("Bold")), {3, 3}},
      {"lists' toolbar", lists, {lists->width() - 3, 3}},
      {"a list", win->FontList(), {3, 3}},
      {"toolbar area", win.get(), {win->width() - 2, bar->geometry().center().y()}},
      {"between the bars", win.get(), {2, lists->geometry().top()}},
      {"menu bar", win->menuBar(), {win->menuBar()->width() - 3, 3}},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    ASSERT_NE(t.widget, nullptr);
    QContextMenuEvent e(QContextMenuEvent::Mouse, t.at, t.widget->mapToGlobal(t.at));
    QApplication::sendEvent(t.widget, &e);
    // Both an active popup and any visible top-level menu count as a menu opened.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<QMenu*>(top) && top->isVisible())
          << top->objectName().toStdString();
    // Any popup that did open is closed, so it cannot hide a failure at the next target.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(lists->isVisible());
  QAction* entry = win->MenuEntry("mnuViewToolbar");
  // The first trigger must hide the bar and untick the entry, and the second must show and tick it
  // again.
  for (const bool shown : {false, true}) {
    entry->trigger();
    EXPECT_EQ(entry->isChecked(), shown);
    EXPECT_EQ(bar->isVisible(), shown);
  }
}

TEST(MainWindow, GroupsAreTheRunsBetweenSeparators) {
  World w;
  MainWindow win(w.services);
  auto group = [&](const char* key) { return win.Button(key)->actionGroup(); };
  EXPECT_TRUE(group("Left") == group("Center") && group("Center") == group("Right") &&
              group("Right") == group("Justify"));
  EXPECT_EQ(group("Bangla"), group("English"));
  EXPECT_EQ(group("Bijoy"), group("Munir"));
  EXPECT_EQ(group("AutoSpellOn"), group("AutoSpellOff"));
  EXPECT_NE(group("Bangla"), group("Bijoy"));
  EXPECT_NE(group("Left"), group("Bangla"));
  // Pressing from code releases the partner; the other group is untouched.
  win.Button("Bijoy")->setChecked(true);
  win.Button("English")->setChecked(true);
  EXPECT_FALSE(win.Button("Bangla")->isChecked());
  EXPECT_TRUE(win.Button("Bijoy")->isChecked());
  // A click on the pressed button of a group keeps it pressed.
  win.Button("English")->setEnabled(true);
  win.Button("English")->trigger();
  EXPECT_TRUE(win.Button("English")->isChecked());
}

TEST(MainWindow, DocumentButtonsFollowTheDocument) {
  std::set<QString> docButtons;
  // The buttons marked kDoc in the table are the ones that must turn off when the document closes.
  for (const ButtonRow& row : ToolbarTable)
    if (row.flags & kDoc) docButtons.insert(row.key);
  const std::set<QString> clipboardButtons = {"Cut", "Copy", "Paste"};
  World w;
  auto win = LoadedWindow(w);
  QList<QAction*> buttons = win->MainToolbar()->actions();
  buttons.removeIf([](QAction* a) { return a->isSeparator(); });
  for (QAction* a : buttons) {
    // Cut, Copy and Paste follow the selection and the clipboard.
    if (clipboardButtons.count(a->objectName())) continue;
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  }
  EXPECT_TRUE(win->ListToolbar()->isVisible());
  w.messages.answers = {MsgAnswer::No};
  ASSERT_TRUE(win->CloseDocument());
  // After closing, exactly the kDoc buttons are disabled and every other button stays enabled.
  for (QAction* a : buttons)
    EXPECT_EQ(a->isEnabled(), !docButtons.count(a->objectName())) << a->objectName().toStdString();
  EXPECT_FALSE(win->ListToolbar()->isVisible());
  // Closing also releases the pressed alignment and mode buttons.
  EXPECT_FALSE(win->Button("Left")->isChecked());
  EXPECT_FALSE(win->Button("English")->isChecked());
}

TEST(MainWindow, ListsAreFilledInOrder) {
  World w;
  auto win = LoadedWindow(w);
  auto entries = [](QComboBox* list) {
    QStringList s;
    for (int i = 0; i < list->count(); ++i) s << list->itemText(i);
    return s;
  };
  EXPECT_EQ(entries(win->FontList()),
            QStringList({"Orlim", "Mirudo", "Narovi Type", "Dulmaver", "NaroviT", "Kelavari",
                         "UlvemarLipi", "Vostel", "Arial", "Times New Roman",
                         "Lucida Handwriting", "Book Antiqua", "Symbol"}));
  EXPECT_EQ(entries(win->SizeList()),
            QStringList({"10", "12", "14", "16", "18", "20", "22", "24", "28", "30", "36", "42",
                         "48", "60", "66", "72", "80", "88", "100"}));
  EXPECT_EQ(entries(win->ColorList()),
            QStringList({"Blue-Gray", "Black", "Gray-50%", "Gray-25%", "Dark Red", "Red",
                         "Dark Blue", "Blue", "Green", "Bright Green", "Teal", "Dark Yellow",
                         "Yellow", "Magenta", "Violet"}));
  EXPECT_EQ(win->FontList()->toolTip(), "Font List");
  EXPECT_EQ(win->SizeList()->toolTip(), "Font Size");
  EXPECT_EQ(win->ColorList()->toolTip(), "Font Color");
  // Not editable, so only the listed font names can be chosen.
  EXPECT_FALSE(win->FontList()->isEditable());
}

TEST(MainWindow, StatusBarPanels) {
  World w;
  auto win = LoadedWindow(w);
  // Panels are fetched by number; these checks start at 2.
  EXPECT_EQ(win->StatusPanel(2)->text(), "Auto spell check ");
  EXPECT_EQ(win->StatusPanel(2)->toolTip(), "Turn on/off auto spell check");
  EXPECT_EQ(win->StatusPanel(3)->toolTip(), "Today's date from system date/time ");
  EXPECT_EQ(win->StatusPanel(4)->toolTip(), "Present time from system clock");
  // Compared through the current locale's short format, so the check holds whatever locale the
  // tests run in.
  EXPECT_EQ(win->StatusPanel(3)->text(), QLocale().toString(QDate(2024, 3, 9), QLocale::ShortFormat));
  EXPECT_EQ(win->StatusPanel(4)->text(), QLocale().toString(QTime(23, 59, 59), QLocale::ShortFormat));
  EXPECT_TRUE(win->StatusPanel(5)->text().isEmpty());
}

// Each panel shows its whole text and none lies over another, also in a
// window as narrow as it goes.
TEST(MainWindow, StatusPanelsFitTheirTexts) {
  World w;
  // The clock is set before the window is loaded.
  w.clock.now = QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59));
  auto win = LoadedWindow(w);
  win->showNormal();
  for (const int width : {1600, 300}) {
    SCOPED_TRACE(width);
    win->resize(width, 500);
    QCoreApplication::processEvents();
    // The panels keep their widths and the last ones go out of sight; the
    // window does not grow for them.
    EXPECT_EQ(win->width(), width);
    for (int n = 1; n <= 5; ++n) {
      QLabel* panel = win->StatusPanel(n);
      // Each panel is at least as wide as its text and as 1440 twips.
      EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text())) << n;
      EXPECT_GE(panel->width(), PixelsFromTwips(1440)) << n;
      if (n > 1) {
        // Each panel starts at or after the previous one's right edge, so none overlaps another.
        EXPECT_GE(panel->x(), win->StatusPanel(n - 1)->geometry().right()) << n;
      }
    }
  }
}

struct PlacementCase {
  const char* name;
  // Settings as they sit in the store before the window loads, keyed by "Settings/…" names.
  std::map<QString, QString> stored;
  // The expected bounds in twips, converted to pixels for the comparison.
  QRect expectedTwips;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// The bounds of the normal state, also once the window is on screen with its
// toolbars, lists and status bar laid out: none of them widens it.
TEST_P(Placement, RestoredFromTheStoreOrDefaults) {
  World w;
  // Filled before construction, so MainWindowLoad reads these values.
  w.settings.values = GetParam().stored;
  MainWindow win(w.services);
  win.MainWindowLoad();
  win.showNormal();
  QCoreApplication::processEvents();
  const QRect t = GetParam().expectedTwips;
  EXPECT_EQ(QRect(win.pos(), win.size()), QRect(PixelsFromTwips(t.x()), PixelsFromTwips(t.y()),
                                                PixelsFromTwips(t.width()),
                                                PixelsFromTwips(t.height())));
}

// With nothing stored, the bounds are 1000, 1000, 6500 and 6500. The text "7500.4" gives 7500.
// Text that is not a number falls back to that field's default, while the valid height 4500 is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"missing", {}, QRect(1000, 1000, 6500, 6500)},
        PlacementCase{"stored",
                      {{"Settings/MainLeft", "1500"},
                       {"Settings/MainTop", "3000"},
                       {"Settings/MainWidth", "9000"},
                       {"Settings/MainHeight", "7500.4"}},
                      QRect(1500, 3000, 9000, 7500)},
        PlacementCase{"notNumbers",
                      {{"Settings/MainLeft", "abc"},
                       {"Settings/MainTop", ""},
                       {"Settings/MainWidth", "12x"},
                       {"Settings/MainHeight", "4500"}},
                      QRect(1000, 1000, 6500, 4500)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindow, ClosingSavesThePlacementAndEndsTheProgram) {
  World w;
  auto win = LoadedWindow(w);
  win->move(40, 50);
  win->resize(600, 400);
  // No is queued for any save prompt, so the close goes through without saving the document.
  w.messages.answers = {MsgAnswer::No};
  EXPECT_TRUE(win->close());
  // Closing the main window ends the program exactly once.
  EXPECT_EQ(w.ends, 1);
  // The store holds twips at 15 per pixel, so 600 by 400 pixels is stored as 9000 by 6000.
  EXPECT_EQ(w.settings.values["Settings/MainLeft"], QString::number(win->x() * 15));
  EXPECT_EQ(w.settings.values["Settings/MainWidth"], "9000");
  EXPECT_EQ(w.settings.values["Settings/MainHeight"], "6000");
}

TEST(MainWindow, MinimisedSavesNothing) {
  World w;
  auto win = LoadedWindow(w);
  win->showMinimized();
  w.messages.answers = {MsgAnswer::No};
  EXPECT_TRUE(win->close());
  // A minimised window writes no settings at all, yet the program still ends.
  EXPECT_EQ(w.settings.writes, 0);
  EXPECT_EQ(w.ends, 1);
}

TEST(MainWindow, CancelInThePromptKeepsEverythingOpen) {
  World w;
  auto win = LoadedWindow(w);
  win->CurrentDoc()->box->insertPlainText("ab");
  w.messages.answers = {MsgAnswer::Cancel};
  // Cancel in the save prompt makes close() return false.
  EXPECT_FALSE(win->close());
  EXPECT_TRUE(win->isVisible());
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_EQ(win->CurrentDoc()->box->toPlainText(), "ab");
  // Nothing is written and the program does not end.
  EXPECT_EQ(w.settings.writes, 0);
  EXPECT_EQ(w.ends, 0);
}

}  // namespace
}  // namespace app::test
