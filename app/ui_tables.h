// The main window's menu bar and main toolbar as data: the window is built
// from these rows and the tests read the built widgets back.
#pragma once
#include <array>

namespace app {

enum UiFlag : unsigned {
  kHidden = 1,
  kDisabled = 2,
  kChecked = 4,
  kDoc = 8,      // enabled only while a document is open
  kPressed = 16  // pressed at design time
};

struct MenuRow {
  int depth;  // 0 a menu title, 1 an entry, 2 an entry of a submenu
  const char* name;
  const char* caption;  // "-" for a separator
  const char* shortcut;
  unsigned flags;
};

extern const std::array<MenuRow, 70> MenuTable;

enum class ButtonStyle { Separator, Push, Check, Group };

struct ButtonRow {
  const char* key;
  const char* tooltip;
  ButtonStyle style;
  int picture;  // index into the toolbar's pictures, 0 for none
  unsigned flags;
  const char* label;  // the text on the button
};

// Index 0 is button 1.
extern const std::array<ButtonRow, 41> ToolbarTable;

// Button numbers (1-based) of the buttons the frame reads or switches.
inline constexpr int kButtonCut = 8, kButtonCopy = 9, kButtonPaste = 10, kButtonBold = 15,
                     kButtonItalic = 16, kButtonUnderline = 17, kButtonLeft = 19,
                     kButtonCenter = 20, kButtonRight = 21, kButtonBullet = 25,
                     kButtonBangla = 27, kButtonEnglish = 28, kButtonEnableDisable = 31,
                     kButtonBijoy = 37, kButtonMunir = 38;

// The menu entries that only a document enables.
inline constexpr std::array<const char*, 8> DocumentMenus = {
    "mnuFileSave", "mnuFileSaveAs", "mnuFileClose", "mnuFilePrint",
    "mnuFilePageSetup", "mnuEdit", "mnuViewRefresh", "mnuEditFont"};

}  // namespace app
