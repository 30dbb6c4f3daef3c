#include "platform/box/key_route.h"

#include "platform/text_format.h"

namespace platform {

namespace {

using engine::kAlt;
using engine::kCtrl;
using engine::kShift;

// Windows virtual-key codes of the keys that raise a key-down but type nothing.
struct NamedKey {
  int qtKey;
  int keyCode;
  bool navigation;  // moves the caret or the selection
};
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Left, 37, true},     {Qt::Key_Up, 38, true},        {Qt::Key_Right, 39, true},
    {Qt::Key_Down, 40, true},     {Qt::Key_PageUp, 33, true},    {Qt::Key_PageDown, 34, true},
    {Qt::Key_End, 35, true},      {Qt::Key_Home, 36, true},      {Qt::Key_Insert, 45, false},
    {Qt::Key_Delete, 46, false},  {Qt::Key_Clear, 12, false},    {Qt::Key_Shift, 16, false},
    {Qt::Key_Control, 17, false}, {Qt::Key_Alt, 18, false},      {Qt::Key_Pause, 19, false},
    {Qt::Key_CapsLock, 20, false}, {Qt::Key_Meta, 91, false},    {Qt::Key_Menu, 93, false},
    {Qt::Key_NumLock, 144, false}, {Qt::Key_ScrollLock, 145, false}, {Qt::Key_Print, 44, false},
};

// The numeric keypad's character keys with NumLock on.
int KeypadCode(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return engine::kVkDecimal;  // the decimal key of every locale
    case Qt::Key_Slash: return 111;
    default: return 0;
  }
}

// The dead keys of the layouts that have them, and the characters the engine
// reads them as: the Zemvik key, the conjunct toggle, the tilde key, and the
// quote and double quote.
char DeadKeyChar(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Dead_Grave: return '`';
    case Qt::Key_Dead_Circumflex: return '^';
    case Qt::Key_Dead_Tilde: return '~';
    case Qt::Key_Dead_Acute: return '\'';
    case Qt::Key_Dead_Diaeresis: return '"';
    default: return 0;
  }
}

int ShiftStateOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kShift : 0) | (m & Qt::ControlModifier ? kCtrl : 0) |
         (m & Qt::AltModifier ? kAlt : 0);
}

QtEdit EditFor(int keyCode, bool navigation, int shift) {
  if (navigation) return shift & kAlt ? QtEdit::None : QtEdit::Pass;
  switch (shift) {
    case 0:
      return keyCode == 46 ? QtEdit::Pass : QtEdit::None;
    case kShift:
      if (keyCode == 46) return QtEdit::Cut;
      if (keyCode == 45) return QtEdit::Paste;
      return QtEdit::None;
    case kCtrl:
      switch (keyCode) {
        case 45: case 'C': return QtEdit::Copy;
        case 'X': return QtEdit::Cut;
        case 'V': return QtEdit::Paste;
        case 'Z': return QtEdit::Undo;
        case 'Y': return QtEdit::Redo;
        case 'A': return QtEdit::SelectAll;
        default: return QtEdit::None;
      }
    case kCtrl | kShift:
      return keyCode == 'Z' ? QtEdit::Redo : QtEdit::None;
    default:
      return QtEdit::None;
  }
}

}  // namespace

KeyRoute RouteKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                  bool engineRuns) {
  if (char dead = engineRuns ? DeadKeyChar(qtKey) : 0)
    return RouteKey(dead, modifiers, QString(QChar(dead)), false);
  KeyRoute r;
  int shift = ShiftStateOf(modifiers);
  r.stroke.shiftState = shift;
  bool chord = shift & (kCtrl | kAlt);
  int typed = -1;  // the key-press code before the chord test

  switch (qtKey) {
    case Qt::Key_Backspace: r.stroke.keyCode = typed = engine::kVkBack; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: r.stroke.keyCode = typed = engine::kVkTab; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: r.stroke.keyCode = typed = engine::kVkReturn; break;
    case Qt::Key_Escape: r.stroke.keyCode = typed = engine::kVkEscape; break;
    default: break;
  }
  if (qtKey == Qt::Key_Backtab) r.stroke.shiftState |= kShift;

  if (r.stroke.keyCode == 0) {
    for (const NamedKey& k : kNamedKeys) {
      if (k.qtKey != qtKey) continue;
      r.stroke.keyCode = k.keyCode;
      r.edit = EditFor(k.keyCode, k.navigation, shift);
      return r;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
      r.stroke.keyCode = 112 + (qtKey - Qt::Key_F1);
      return r;
    }
    if (modifiers & Qt::KeypadModifier) r.stroke.keyCode = KeypadCode(qtKey);
    if (r.stroke.keyCode == 0 && qtKey >= 0x20 && qtKey <= 0x7E)
      r.stroke.keyCode = engine::StrokeForChar(static_cast<unsigned char>(qtKey)).keyCode;
    // The character the key types: the event's own text first, so that Caps
    // Lock and the layout count; a character with no glyph code types nothing.
    char32_t c = 0;
    if (!text.isEmpty()) c = text.toUcs4().value(0);
    if (c >= 0x20 && c != 0x7F) {
      typed = GlyphOfExternal(c);
    } else if (r.stroke.keyCode != 0) {
      typed = engine::CharForKey(r.stroke.keyCode, shift & kShift);
      if (typed < 0 && qtKey >= 0x20 && qtKey <= 0x7E) typed = qtKey;
    }
  }

  if (chord) {
    if (r.stroke.keyCode >= 'A' && r.stroke.keyCode <= 'Z')
      r.edit = EditFor(r.stroke.keyCode, false, shift);
    return r;
  }
  r.stroke.keyAscii = typed;
  return r;
}

}  // namespace platform
