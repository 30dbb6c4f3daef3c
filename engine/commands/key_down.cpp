// KeyDownCommands: the key-down handler of the typing boxes. It refills the
// character window at every key-down; its chord commands are added row by row.
#include "engine/core/engine.h"
#include "engine/core/handlers.h"
#include "engine/core/keys.h"

namespace engine {

void Engine::KeyDownCommands(BoxKind from, int keyCode, int shiftState) {
  (void)shiftState;
  if (!Activate(from)) return;
  fired_.clear();
  win.CaretPos = box_->SelStart();
  Refill();

  // F2 toggles the conjunct before the caret of the document box in every
  // input mode, whatever modifiers are held. It writes no flag and leaves
  // the word as it is: the word-end corrections run for "^" only.
  if (keyCode == kVkF2 && from == BoxKind::Document) {
    ConjunctToggle(*this);
    return;
  }
}

}  // namespace engine
