/*
 * Holds the menu bar and the toolbar as constant row arrays and exports them through two spans.
 * Commands are plain function pointers: Call turns a MainWindow member that takes no arguments
 * into one at compile time, and lambdas without captures cover commands that need an argument or
 * go through Help(). NoRow is the shared failure for a name or key that no row has, and it throws
 * instead of returning.
 */
#include "app/ui_tables.h"

#include <stdexcept>
#include <string>

#include "app/help_windows.h"
#include "app/main_window.h"

namespace app {

namespace {

// A row's command that is one of the frame's own, without arguments.
template <auto Member>
void Call(MainWindow& w) {
  (w.*Member)();
}

}  // namespace

// NoRow("toolbar picture", "Foo") throws std::out_of_range with the message: toolbar picture "Foo"
// is in no row. Because it never returns, a caller such as ToolbarIcon can end without a return
// statement.
void NoRow(const char* what, std::string_view key) {
  throw std::out_of_range(std::string(what) + " \"" + std::string(key) + "\" is in no row");
}

namespace {

// Rows run in menu order, and a depth-2 row belongs to the nearest depth-1 row above it, so Import
// and Export each head a submenu. Rows without a command are titles, separators, submenu heads, or
// entries flagged hidden or disabled; the four MRU rows start hidden with no caption. Titles carry
// flags too: the Edit title has kDoc.
constexpr MenuRow kMenuRows[] = {
    {0, "mnuFile", "&File", "", 0},
    {1, "mnuFileNew", "&New", "Ctrl+N", 0, Call<&MainWindow::NewDocument>},
    {1, "mnuFileOpen", "&Open", "Ctrl+O", 0, Call<&MainWindow::FileOpenCommand>},
    {1, "mnuFileClose", "&Close", "", kDoc, Call<&MainWindow::CloseDocument>},
    {1, "mnuFileBar1", "-", "", 0},
    {1, "mnuFileSave", "&Save", "Ctrl+S", kDoc, Call<&MainWindow::SaveDocument>},
    {1, "mnuFileSaveAs", "Save &As...", "", kDoc, Call<&MainWindow::SaveDocumentAs>},
    {1, "mnuFileSaveAll", "Save A&ll", "", kHidden | kDisabled},
    {1, "mnuFileBar2", "-", "", kHidden},
    {1, "mnuFileProperties", "Propert&ies", "", kHidden | kDisabled},
    {1, "mnuFileImport", "&Import", "", kHidden | kDisabled},
    {2, "mnuFileImportNarovi", "&Narovi", "", kDisabled},
    {2, "mnuFileImportUlvemarLipi", "&Ulvemar Lipi", "", kDisabled},
    {1, "mnuFileExport", "&Export", "", kHidden | kDisabled},
    {2, "mnuFileExportNarovi", "&Narovi", "", kDisabled},
    {2, "mnuFileExportUlvemarLipi", "&Ulvemar Lipi", "", kDisabled},
    {2, "mnuFileExportDorvesk", "&Dorvesk", "", kDisabled},
    {1, "mnuFileBar3", "-", "", 0},
    {1, "mnuFilePageSetup", "Page Set&up...", "", kDoc, Call<&MainWindow::FilePageSetupCommand>},
    {1, "mnuFilePrintPreview", "Print Pre&view", "", kDisabled},
    {1, "mnuFilePrint", "&Print...", "Ctrl+P", kDoc, Call<&MainWindow::FilePrintCommand>},
    {1, "mnuFileBar4", "-", "", 0},
    {1, "mnuFileSend", "Sen&d...", "", kDisabled},
    {1, "mnuFileBar5", "-", "", 0},
    {1, "mnuFileMRU(0)", "", "", kHidden},
    {1, "mnuFileMRU(1)", "", "", kHidden},
    {1, "mnuFileMRU(2)", "", "", kHidden},
    {1, "mnuFileMRU(3)", "", "", kHidden},
    {1, "mnuFileBar6", "-", "", kHidden},
    {1, "mnuFileExit", "E&xit", "", 0, Call<&MainWindow::close>},
    {0, "mnuEdit", "&Edit", "", kDoc},
    {1, "mnuEditUndo", "&Undo", "", kHidden},
    {1, "mnuEditBar1", "-", "", kHidden},
    {1, "mnuEditCut", "Cu&t", "", 0, Call<&MainWindow::EditCutCommand>},
    {1, "mnuEditCopy", "&Copy", "", 0, Call<&MainWindow::EditCopyCommand>},
    {1, "mnuEditPaste", "&Paste", "", 0, Call<&MainWindow::EditPasteCommand>},
    {1, "mnuEditBar2", "-", "", 0},
    {1, "mnuEditSelectAll", "Select A&ll", "Ctrl+A", 0, Call<&MainWindow::SelectAllText>},
    {1, "mnuEditBar3", "-", "", 0},
    {1, "mnuEditFind", "&Find....", "Ctrl+F", 0, Call<&MainWindow::EditFindCommand>},
    {1, "mnuEditBar4", "-", "", 0},
    {1, "menuEditSpelling", "Spellin&g", "F7", kDisabled},
    {0, "mnuView", "&View", "", 0},
    {1, "mnuViewToolbar", "&Toolbar", "", kChecked, Call<&MainWindow::ViewToolbarCommand>},
    {1, "mnuViewStatusBar", "Status &Bar", "", kChecked, Call<&MainWindow::ViewStatusBarCommand>},
    {1, "mnuViewBar2", "-", "", kHidden},
    {1, "mnuEditFont", "&Font", "", kHidden | kDoc},
    {1, "mnuEditSep1", "-", "", 0},
    {1, "mnuViewRefresh", "&Refresh", "F5", kDoc, Call<&MainWindow::ViewRefreshCommand>},
    {1, "mnuViewOptions", "&Options...", "", kDisabled},
    {0, "mnuWindow", "&Window", "", 0},
    {1, "mnuWindowNewWindow", "&New Window", "", kDisabled},
    {1, "mnuWindowBar1", "-", "", 0},
    {1, "mnuWindowCascade", "&Cascade", "", kDisabled},
    {1, "mnuWindowTileHorizontal", "Tile &Horizontal", "", kDisabled},
    {1, "mnuWindowTileVertical", "Tile &Vertical", "", kDisabled},
    {1, "mnuWindowArrangeIcons", "&Arrange Icons", "", kDisabled},
    {0, "mnuHelp", "&Help", "", 0},
    {1, "mnuHelpContents", "&Contents", "", 0,
     [](MainWindow& w) {
       // The two Help commands pass different wording. Each literal keeps its \r and trailing
       // spaces exactly as written.
       w.OpenHelpFile(
           "Cannot load Help files.  Make sure that you have installed the online Help \r"
           "or it has not been moved from its designated location.  ");
     }},
    {1, "mnuHelpSearch", "&Search For Help On...", "", kDisabled},
    {1, "mnuHelpBar1", "-", "", 0},
    {1, "mnuHelp_Keyboard", "Keyboard ", "Ctrl+K", 0,
     [](MainWindow& w) { w.Help().keyboardWindow().ShowModeless(); }},
    {1, "mnuHelp_Tutorial1", "Tutorial1", "", 0, Call<&MainWindow::HelpTutorial1Command>},
    {1, "mnuHelp_Tutorial2", "Tutorial2", "", 0, Call<&MainWindow::HelpTutorial2Command>},
    {1, "mnuHelpBar_2", "-", "", 0},
    {1, "mnuHelp_Contributors", "Show Contributors...", "", 0,
     [](MainWindow& w) { w.Help().infoWindow().ShowModal(); }},
    {1, "mnuHelpFont", "Show Features...", "", 0,
     [](MainWindow& w) { w.Help().featuresWindow().ShowModal(); }},
    {1, "mnuHelp_Upgrade", "Upgrade...", "", 0, Call<&MainWindow::HelpUpgradeCommand>},
    {1, "mnuHelpBar3", "-", "", 0},
    {1, "mnuHelpAbout", "&About Talvenor ...", "", 0,
     [](MainWindow& w) { w.Help().aboutWindow().ShowModal(); }},
};

// One separator row, copied wherever the toolbar needs a gap. Its empty key and
// ButtonStyle::Separator set it apart from the buttons, and two in a row before EnableDisable give
// two separators.
constexpr ButtonRow Sep{"", "", ButtonStyle::Separator, 0, ""};

// Left to right. Each key also needs a row in the toolbar pictures' table, or ToolbarIcon throws
// through NoRow. Group rows sit in runs between Sep rows: Left to Justify, Bangla and English,
// Bijoy and Munir, and AutoSpellOn and AutoSpellOff. kPressed marks Left and Bangla, and Justify,
// Number and both AutoSpell rows are kInert with no command. The lambdas here capture nothing,
// which lets them convert to FrameCommand.
constexpr ButtonRow kButtonRows[] = {
    Sep,
    {"New", "New Document", ButtonStyle::Push, 0, "New", Call<&MainWindow::NewDocument>},
    {"Open", "Open Document", ButtonStyle::Push, 0, "Open", Call<&MainWindow::FileOpenCommand>},
    {"Save", "Save Document", ButtonStyle::Push, kDoc, "Save", Call<&MainWindow::SaveDocument>},
    Sep,
    {"Print", "Print ", ButtonStyle::Push, kDoc, "Print", Call<&MainWindow::FilePrintCommand>},
    Sep,
    {"Cut", "Cut", ButtonStyle::Push, kDoc, "Cut", Call<&MainWindow::EditCutCommand>},
    {"Copy", "Copy", ButtonStyle::Push, kDoc, "Copy", Call<&MainWindow::EditCopyCommand>},
    {"Paste", "Paste", ButtonStyle::Push, kDoc, "Paste", Call<&MainWindow::EditPasteCommand>},
    Sep,
    {"FindReplace", "Find/Replace", ButtonStyle::Push, kDoc, "Find",
     Call<&MainWindow::EditFindCommand>},
    {"Spell", "Spell Check", ButtonStyle::Push, kDoc, "Spell",
     Call<&MainWindow::SpellCheckCommand>},
    Sep,
    {"Bold", "Bold", ButtonStyle::Check, kDoc, "B",
     [](MainWindow& w) { w.StyleButtonCommand("Bold"); }},
    {"Italic", "Italic", ButtonStyle::Check, kDoc, "I",
     [](MainWindow& w) { w.StyleButtonCommand("Italic"); }},
    {"Underline", "Underline", ButtonStyle::Check, kDoc, "U",
     [](MainWindow& w) { w.StyleButtonCommand("Underline"); }},
    Sep,
    {"Left", "Align Left", ButtonStyle::Group, kPressed | kDoc, "Left",
     [](MainWindow& w) { w.AlignCommand(Qt::AlignLeft); }},
    {"Center", "Center", ButtonStyle::Group, kDoc, "Center",
     [](MainWindow& w) { w.AlignCommand(Qt::AlignHCenter); }},
    {"Right", "Align Right", ButtonStyle::Group, kDoc, "Right",
     [](MainWindow& w) { w.AlignCommand(Qt::AlignRight); }},
    {"Justify", "Justify", ButtonStyle::Group, kInert, "Justify"},
    Sep,
    {"Number", "Auto Numbering", ButtonStyle::Check, kInert, "1.2."},
    {"Bullet", "Bullet Indent", ButtonStyle::Check, kDoc, "Bullet",
     Call<&MainWindow::BulletButtonCommand>},
    Sep,
    {"Bangla", "Bangla Keyboard", ButtonStyle::Group, kPressed | kDoc, "Bangla",
     [](MainWindow& w) { w.ModeButtonCommand(Toward::Bangla); }},
    {"English", "English Keyboard", ButtonStyle::Group, kDoc, "English",
     [](MainWindow& w) { w.ModeButtonCommand(Toward::English); }},
    Sep,
    Sep,
    {"EnableDisable", "Enable/Disable Menu", ButtonStyle::Check, kDoc, "Menu",
     Call<&MainWindow::ShowMenuLock>},
    {"Refresh", "Refresh Text Window", ButtonStyle::Push, kDoc, "Refresh",
     Call<&MainWindow::ViewRefreshCommand>},
    Sep,
    {"Help", "Help", ButtonStyle::Push, 0, "Help",
     [](MainWindow& w) {
       // Worded differently from the Contents menu entry's text, with its own \r and trailing
       // spaces.
       w.OpenHelpFile(
           "Cannot load Help files.  Make sure that you have installed the Help components\r"
           "or they have not been moved from its designated location.  ");
     }},
    {"Keyboard", "Keyboard layout", ButtonStyle::Push, 0, "Keyboard",
     [](MainWindow& w) { w.Help().keyboardWindow().ShowModeless(); }},
    Sep,
    {"Bijoy", "Bijoy Keyboard", ButtonStyle::Group, kDoc, "Bijoy",
     [](MainWindow& w) { w.LayoutButtonCommand("Bijoy"); }},
    {"Munir", "Munir Keyboard", ButtonStyle::Group, kDoc, "Munir",
     [](MainWindow& w) { w.LayoutButtonCommand("Munir"); }},
    Sep,
    {"AutoSpellOn", "Auto spell check on", ButtonStyle::Group, kDoc | kInert, "Spell on"},
    {"AutoSpellOff", "Auto spell check off", ButtonStyle::Group, kDoc | kInert, "Spell off"},
};

}  // namespace

// constinit makes both spans constant-initialized, so they point at the arrays before any dynamic
// initializer runs, and code in other files may read them during its own static set-up.
constinit const std::span<const MenuRow> MenuTable = kMenuRows;
// Spans the whole array: each Sep row counts as an entry, so ToolbarTable.size() includes the
// separators.
constinit const std::span<const ButtonRow> ToolbarTable = kButtonRows;

}  // namespace app
