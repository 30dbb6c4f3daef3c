/*
 * Converts between characters and US-layout key strokes in both directions, using the kKeys table
 * together with special cases for letters and control keys.
 */
#include "engine/core/keys.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

struct KeyChars {
  int keyCode;
  char plain, shifted;
};

// The US layout's keys that type characters, besides the letters.
constexpr KeyChars kKeys[] = {
    {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'}, {'5', '5', '%'},
    {'6', '6', '^'}, {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('}, {'0', '0', ')'},
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'}, {kVkSpace, ' ', ' '}, {kVkDecimal, '.', '.'},
};

}  // namespace

KeyStroke StrokeForChar(unsigned char c) {
  switch (c) {
    case 8: return {kVkBack, 0, 8};
    case 9: return {kVkTab, 0, 9};
    case 13: return {kVkReturn, 0, 13};
    case 27: return {kVkEscape, 0, 27};
    default: break;
  }
  // A lowercase letter types on its uppercase key code without Shift: 'b' (98) gives keyCode 66.
  if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', 0, c};
  if (c >= 'A' && c <= 'Z') return {c, kShift, c};
  for (const KeyChars& k : kKeys) {
    // The keypad point is never chosen for a '.'; the main-row key 0xBE is.
    if (k.keyCode == kVkDecimal) continue;
    if (k.plain == static_cast<char>(c)) return {k.keyCode, 0, c};
    // Plain is tested first, so space (plain and shifted alike) comes back without Shift.
    if (k.shifted == static_cast<char>(c)) return {k.keyCode, kShift, c};
  }
  return {0, 0, c};  // a character no key of the layout types: key-press only
}

int CharForKey(int keyCode, bool shift) {
  if (keyCode >= 'A' && keyCode <= 'Z') return shift ? keyCode : keyCode - 'A' + 'a';
  switch (keyCode) {
    // Backspace, Tab, Enter and Esc type the character whose code equals their key code.
    case kVkBack: case kVkTab: case kVkReturn: case kVkEscape: return keyCode;
    default: break;
  }
  for (const KeyChars& k : kKeys)
    if (k.keyCode == keyCode) return static_cast<unsigned char>(shift ? k.shifted : k.plain);
  // Reached for key codes that are neither letters, control keys nor in the table, such as F2
  // (113).
  return -1;
}

}  // namespace engine
