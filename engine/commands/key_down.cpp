// KeyDownCommands: the key-down handler of the typing boxes. It refills the
// character window at every key-down; its chord commands are added row by row.
#include "engine/core/engine.h"

namespace engine {

void Engine::KeyDownCommands(BoxKind from, int keyCode, int shiftState) {
  (void)keyCode;
  (void)shiftState;
  if (!Activate(from)) return;
  fired_.clear();
  win.CaretPos = box_->SelStart();
  Refill();
}

}  // namespace engine
