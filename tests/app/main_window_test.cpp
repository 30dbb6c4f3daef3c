#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <set>

#include "app/document_window.h"
#include "fakes.h"

namespace app::test {
namespace {

// The menu bar as the product's menu table gives it:
// name | caption | shortcut | state (Doc, hidden, disabled, checked).
const char* const kMenuRows[] = {
    "mnuFile|&File||",
    " mnuFileNew|&New|Ctrl+N|",
    " mnuFileOpen|&Open|Ctrl+O|",
    " mnuFileClose|&Close||Doc",
    " mnuFileBar1|-||",
    " mnuFileSave|&Save|Ctrl+S|Doc",
    " mnuFileSaveAs|Save &As...||Doc",
    " mnuFileSaveAll|Save A&ll||hidden disabled",
    " mnuFileBar2|-||hidden",
    " mnuFileProperties|Propert&ies||hidden disabled",
    " mnuFileImport|&Import||hidden disabled",
    "  mnuFileImportNarovi|&Narovi||disabled",
    "  mnuFileImportUlvemarLipi|&Ulvemar Lipi||disabled",
    " mnuFileExport|&Export||hidden disabled",
    "  mnuFileExportNarovi|&Narovi||disabled",
    "  mnuFileExportUlvemarLipi|&Ulvemar Lipi||disabled",
    "  mnuFileExportDorvesk|&Dorvesk||disabled",
    " mnuFileBar3|-||",
    " mnuFilePageSetup|Page Set&up...||Doc",
    " mnuFilePrintPreview|Print Pre&view||disabled",
    " mnuFilePrint|&Print...|Ctrl+P|Doc",
    " mnuFileBar4|-||",
    " mnuFileSend|Sen&d...||disabled",
    " mnuFileBar5|-||",
    " mnuFileMRU(0)|||hidden",
    " mnuFileMRU(1)|||hidden",
    " mnuFileMRU(2)|||hidden",
    " mnuFileMRU(3)|||hidden",
    " mnuFileBar6|-||hidden",
    " mnuFileExit|E&xit||",
    "mnuEdit|&Edit||Doc",
    " mnuEditUndo|&Undo||hidden",
    " mnuEditBar1|-||hidden",
    " mnuEditCut|Cu&t||",
    " mnuEditCopy|&Copy||",
    " mnuEditPaste|&Paste||",
    " mnuEditBar2|-||",
    " mnuEditSelectAll|Select A&ll|Ctrl+A|",
    " mnuEditBar3|-||",
    " mnuEditFind|&Find....|Ctrl+F|",
    " mnuEditBar4|-||",
    " menuEditSpelling|Spellin&g|F7|disabled",
    "mnuView|&View||",
    " mnuViewToolbar|&Toolbar||checked",
    " mnuViewStatusBar|Status &Bar||checked",
    " mnuViewBar2|-||hidden",
    " mnuEditFont|&Font||hidden",
    " mnuEditSep1|-||",
    " mnuViewRefresh|&Refresh|F5|Doc",
    " mnuViewOptions|&Options...||disabled",
    "mnuWindow|&Window||",
    " mnuWindowNewWindow|&New Window||disabled",
    " mnuWindowBar1|-||",
    " mnuWindowCascade|&Cascade||disabled",
    " mnuWindowTileHorizontal|Tile &Horizontal||disabled",
    " mnuWindowTileVertical|Tile &Vertical||disabled",
    " mnuWindowArrangeIcons|&Arrange Icons||disabled",
    "mnuHelp|&Help||",
    " mnuHelpContents|&Contents||",
    " mnuHelpSearch|&Search For Help On...||disabled",
    " mnuHelpBar1|-||",
    " mnuHelp_Keyboard|Keyboard |Ctrl+K|",
    " mnuHelp_Tutorial1|Tutorial1||",
    " mnuHelp_Tutorial2|Tutorial2||",
    " mnuHelpBar_2|-||",
    " mnuHelp_Contributors|Show Contributors...||",
    " mnuHelpFont|Show Features...||",
    " mnuHelp_Upgrade|Upgrade...||",
    " mnuHelpBar3|-||",
    " mnuHelpAbout|&About Talvenor ...||",
};

// One line per built menu entry, in the same form as kMenuRows.
void Describe(const QList<QAction*>& actions, int depth, bool docOpen, QStringList& out) {
  for (QAction* a : actions) {
    QStringList state;
    const QString caption = a->isSeparator() ? "-" : a->text();
    out << QString(depth, ' ') + a->objectName() + "|" + caption + "|" +
               a->shortcut().toString() + "|";
    // Enabled by a document: disabled without one and enabled with one.
    QString& line = out.last();
    // Qt reports a hidden entry as disabled too, so a hidden one says only that.
    if (!a->isVisible()) state << "hidden";
    else if (!a->isEnabled()) state << (docOpen ? "disabled" : "off");
    if (a->isChecked()) state << "checked";
    line += state.join(' ');
    if (a->menu()) Describe(a->menu()->actions(), depth + 1, docOpen, out);
  }
}

QStringList Expected(bool docOpen) {
  QStringList rows;
  for (const char* r : kMenuRows) {
    QString row = r;
    QStringList parts = row.split('|');
    QStringList state = parts[3].split(' ', Qt::SkipEmptyParts);
    QStringList out;
    if (state.contains("hidden")) out << "hidden";
    else if (state.contains("disabled")) out << (docOpen ? "disabled" : "off");
    else if (state.contains("Doc") && !docOpen) out << "off";
    if (state.contains("checked")) out << "checked";
    parts[3] = out.join(' ');
    rows << parts.join('|');
  }
  return rows;
}

TEST(MainWindow, MenuBarFollowsTheMenuTableWithAndWithoutADocument) {
  World w;
  auto win = LoadedWindow(w);
  QStringList built;
  Describe(win->menuBar()->actions(), 0, true, built);
  EXPECT_EQ(built.join("\n").toStdString(), Expected(true).join("\n").toStdString());

  w.messages.answers = {MsgAnswer::No};
  ASSERT_TRUE(win->CloseDocument());
  built.clear();
  Describe(win->menuBar()->actions(), 0, false, built);
  EXPECT_EQ(built.join("\n").toStdString(), Expected(false).join("\n").toStdString());
}

struct ButtonSpec {
  int number;
  const char* key;
  const char* tooltip;
  char style;  // p push, c check, g group, s separator
  bool pressed;
  bool doc;
};

// The toolbar's 41 buttons.
const ButtonSpec kButtons[] = {
    {1, "", "", 's', false, false},
    {2, "New", "New Document", 'p', false, false},
    {3, "Open", "Open Document", 'p', false, false},
    {4, "Save", "Save Document", 'p', false, true},
    {5, "", "", 's', false, false},
    {6, "Print", "Print ", 'p', false, true},
    {7, "", "", 's', false, false},
    {8, "Cut", "Cut", 'p', false, true},
    {9, "Copy", "Copy", 'p', false, true},
    {10, "Paste", "Paste", 'p', false, true},
    {11, "", "", 's', false, false},
    {12, "FindReplace", "Find/Replace", 'p', false, true},
    {13, "Spell", "Spell Check", 'p', false, true},
    {14, "", "", 's', false, false},
    {15, "Bold", "Bold", 'c', false, true},
    {16, "Italic", "Italic", 'c', false, true},
    {17, "Underline", "Underline", 'c', false, true},
    {18, "", "", 's', false, false},
    {19, "Left", "Align Left", 'g', true, true},
    {20, "Center", "Center", 'g', false, true},
    {21, "Right", "Align Right", 'g', false, true},
    {22, "Justify", "Justify", 'g', false, false},
    {23, "", "", 's', false, false},
    {24, "Number", "Auto Numbering", 'c', false, false},
    {25, "Bullet", "Bullet Indent", 'c', false, true},
    {26, "", "", 's', false, false},
    {27, "Bangla", "Bangla Keyboard", 'g', true, true},
    {28, "English", "English Keyboard", 'g', false, true},
    {29, "", "", 's', false, false},
    {30, "", "", 's', false, false},
    {31, "EnableDisable", "Enable/Disable Menu", 'c', false, true},
    {32, "Refresh", "Refresh Text Window", 'p', false, true},
    {33, "", "", 's', false, false},
    {34, "Help", "Help", 'p', false, false},
    {35, "Keyboard", "Keyboard layout", 'p', false, false},
    {36, "", "", 's', false, false},
    {37, "Bijoy", "Bijoy Keyboard", 'g', false, true},
    {38, "Munir", "Munir Keyboard", 'g', false, true},
    {39, "", "", 's', false, false},
    {40, "AutoSpellOn", "Auto spell check on", 'g', false, true},
    {41, "AutoSpellOff", "Auto spell check off", 'g', false, true},
};

TEST(MainWindow, ToolbarButtonsAtDesignTime) {
  World w;
  MainWindow win(w.services);
  const auto actions = win.MainToolbar()->actions();
  ASSERT_EQ(actions.size(), 41);
  for (const ButtonSpec& b : kButtons) {
    SCOPED_TRACE(b.number);
    QAction* a = win.Button(b.number);
    EXPECT_EQ(a, actions[b.number - 1]);
    EXPECT_EQ(a->isSeparator(), b.style == 's');
    if (b.style == 's') continue;
    EXPECT_EQ(a->objectName(), b.key);
    EXPECT_EQ(a->toolTip(), b.tooltip);
    EXPECT_EQ(a->isCheckable(), b.style != 'p');
    EXPECT_EQ(a->actionGroup() != nullptr, b.style == 'g');
    EXPECT_EQ(a->isChecked(), b.pressed);
    EXPECT_EQ(a->isEnabled(), !b.doc) << "no document yet";
  }
}

TEST(MainWindow, GroupsAreTheRunsBetweenSeparators) {
  World w;
  MainWindow win(w.services);
  auto group = [&](int n) { return win.Button(n)->actionGroup(); };
  EXPECT_TRUE(group(19) == group(20) && group(20) == group(21) && group(21) == group(22));
  EXPECT_EQ(group(27), group(28));
  EXPECT_EQ(group(37), group(38));
  EXPECT_EQ(group(40), group(41));
  EXPECT_NE(group(27), group(37));
  EXPECT_NE(group(19), group(27));
  // Pressing from code releases the partner; the other group is untouched.
  win.Button(37)->setChecked(true);
  win.Button(28)->setChecked(true);
  EXPECT_FALSE(win.Button(27)->isChecked());
  EXPECT_TRUE(win.Button(37)->isChecked());
  // A click on the pressed button of a group keeps it pressed.
  win.Button(28)->setEnabled(true);
  win.Button(28)->trigger();
  EXPECT_TRUE(win.Button(28)->isChecked());
}

TEST(MainWindow, DocumentButtonsFollowTheDocument) {
  const std::set<int> docButtons = {4,  6,  8,  9,  10, 12, 13, 15, 16, 17, 19,
                                    20, 21, 25, 27, 28, 31, 32, 37, 38, 40, 41};
  World w;
  auto win = LoadedWindow(w);
  for (int n = 1; n <= 41; ++n) {
    if (win->Button(n)->isSeparator()) continue;
    // Cut, Copy and Paste follow the selection and the clipboard.
    if (n >= 8 && n <= 10) continue;
    EXPECT_TRUE(win->Button(n)->isEnabled()) << n;
  }
  EXPECT_TRUE(win->ListToolbar()->isVisible());
  w.messages.answers = {MsgAnswer::No};
  ASSERT_TRUE(win->CloseDocument());
  for (int n = 1; n <= 41; ++n) {
    if (win->Button(n)->isSeparator()) continue;
    EXPECT_EQ(win->Button(n)->isEnabled(), !docButtons.count(n)) << n;
  }
  EXPECT_FALSE(win->ListToolbar()->isVisible());
  EXPECT_FALSE(win->Button(19)->isChecked());
  EXPECT_FALSE(win->Button(28)->isChecked());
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
  EXPECT_FALSE(win->FontList()->isEditable());
}

TEST(MainWindow, StatusBarPanels) {
  World w;
  auto win = LoadedWindow(w);
  EXPECT_EQ(win->StatusPanel(2)->text(), "Auto spell check ");
  EXPECT_EQ(win->StatusPanel(2)->toolTip(), "Turn on/off auto spell check");
  EXPECT_EQ(win->StatusPanel(3)->toolTip(), "Today's date from system date/time ");
  EXPECT_EQ(win->StatusPanel(4)->toolTip(), "Present time from system clock");
  EXPECT_EQ(win->StatusPanel(3)->text(), QLocale().toString(QDate(2024, 3, 9), QLocale::ShortFormat));
  EXPECT_EQ(win->StatusPanel(4)->text(), QLocale().toString(QTime(23, 59, 59), QLocale::ShortFormat));
  EXPECT_TRUE(win->StatusPanel(5)->text().isEmpty());
}

struct PlacementCase {
  const char* name;
  std::map<QString, QString> stored;
  QRect expectedTwips;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, RestoredFromTheStoreOrDefaults) {
  World w;
  w.settings.values = GetParam().stored;
  MainWindow win(w.services);
  win.MainWindowLoad();
  const QRect t = GetParam().expectedTwips;
  EXPECT_EQ(win.x(), PixelsFromTwips(t.x()));
  EXPECT_EQ(win.y(), PixelsFromTwips(t.y()));
  EXPECT_EQ(win.width(), PixelsFromTwips(t.width()));
  EXPECT_EQ(win.height(), PixelsFromTwips(t.height()));
}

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
  w.messages.answers = {MsgAnswer::No};
  EXPECT_TRUE(win->close());
  EXPECT_EQ(w.ends, 1);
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
  EXPECT_EQ(w.settings.writes, 0);
  EXPECT_EQ(w.ends, 1);
}

TEST(MainWindow, CancelInThePromptKeepsEverythingOpen) {
  World w;
  auto win = LoadedWindow(w);
  win->CurrentDoc()->Text1->insertPlainText("ab");
  w.messages.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(win->close());
  EXPECT_TRUE(win->isVisible());
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_EQ(win->CurrentDoc()->Text1->toPlainText(), "ab");
  EXPECT_EQ(w.settings.writes, 0);
  EXPECT_EQ(w.ends, 0);
}

}  // namespace
}  // namespace app::test
