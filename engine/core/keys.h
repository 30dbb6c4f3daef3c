// One key as the typing boxes see it: the key-down's key code (the usual PC
// virtual-key numbering: 8 Backspace, 13 Enter, 65 to 90 the letters, 110 the
// keypad's point, 113 F2) and modifier keys, then (for keys without Ctrl or
// Alt) the key-press's code.
#pragma once
#include "engine/core/engine.h"

namespace engine {

inline constexpr int kVkBack = 8, kVkTab = 9, kVkReturn = 13, kVkEscape = 27, kVkSpace = 32,
                     kVkDecimal = 110, kVkF2 = 113;

struct KeyStroke {
  int keyCode = 0;     // virtual-key code of the key-down
  int shiftState = 0;  // kShift | kCtrl | kAlt
  int keyAscii = -1;   // code of the key-press; -1 when the key raises none
};

// The stroke that types one character on a US keyboard, without Ctrl or Alt.
KeyStroke StrokeForChar(unsigned char c);
// The character a US keyboard gives for a key-down code with Shift up or down;
// -1 for a key that types nothing.
int CharForKey(int keyCode, bool shift);

}  // namespace engine
