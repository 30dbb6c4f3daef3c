// The main window's menu bar and main toolbar as data: the window is built
// from these rows, each row says what its click runs, and the tests read the
// built widgets back. The frame finds an entry or a button by its row's name
// or key, never by its place.
#pragma once
#include <span>
#include <string_view>

namespace app {

class MainWindow;

// What a click on a row runs. A check entry's mark and a button's pressed
// state have already changed when it runs.
using FrameCommand = void (*)(MainWindow&);

enum UiFlag : unsigned {
  kHidden = 1,
  kDisabled = 2,
  kChecked = 4,
  kDoc = 8,       // enabled only while a document is open (a hidden entry too)
  kPressed = 16,  // pressed at design time
  // A click runs nothing, by design: the row has no command, and a button
  // only changes its own pressed state. Every other entry a click can reach
  // has a command (a table check holds the rows to this).
  kInert = 32
};

struct MenuRow {
  int depth;  // 0 a menu title, 1 an entry, 2 an entry of a submenu
  const char* name;  // the frame looks the entry up by it
  const char* caption;  // "-" for a separator
  const char* shortcut;
  unsigned flags;
  FrameCommand command = nullptr;  // none for titles, separators and submenus
};

extern const std::span<const MenuRow> MenuTable;

enum class ButtonStyle { Separator, Push, Check, Group };

struct ButtonRow {
  const char* key;  // the frame looks the button up by it; "" for a separator
  const char* tooltip;
  ButtonStyle style;
  unsigned flags;
  const char* label;  // the text on the button
  FrameCommand command = nullptr;
};

// In the toolbar's order, left to right.
extern const std::span<const ButtonRow> ToolbarTable;

// A key or name that no row has is a slip in the code, reported at once:
// throws std::out_of_range that names `what` and the key.
[[noreturn]] void NoRow(const char* what, std::string_view key);

}  // namespace app
