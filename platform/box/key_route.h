// How one Qt key event of a typing box becomes the key-down and key-press the
// engine expects, and which of Qt's own editing keys may follow. Pure: no
// widget, so the whole table can be tested.
#pragma once
#include <QString>
#include <Qt>

#include "engine/core/engine.h"
#include "engine/core/keys.h"

namespace platform {

// What the box does with a key after the engine has seen it. A chord the
// key-down commands take never gets one: the box checks KeyDownTakes first.
enum class QtEdit {
  None,       // nothing of Qt's: the key types through the engine or does nothing
  Pass,       // navigation, selection and Delete: QTextEdit handles the event,
              // except Delete, which the box makes itself to keep the format
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
};

struct KeyRoute {
  // keyCode 0: the key raises no key-down. keyAscii -1: no key-press (every
  // chord with Ctrl or Alt, keys that type nothing, characters that have no
  // glyph code).
  engine::KeyStroke stroke;
  QtEdit edit = QtEdit::None;
};

// `text` is the event's text; the character it holds is typed, so Caps Lock
// and the keyboard layout count. Without it the US layout decides.
// `engineRuns`: the engine types on the box, so no input method composes and
// a layout's dead keys arrive bare; they then stand for their own characters.
KeyRoute RouteKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                  bool engineRuns);

}  // namespace platform
