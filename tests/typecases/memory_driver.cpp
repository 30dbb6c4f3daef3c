/*
 * Types a case's strokes through the engine into an in-memory box, noting text and caret after
 * each stroke, and returns the final text and selection with that trace.
 */
#include "engine/core/engine.h"
#include "engine/core/memory_box.h"
#include "driver.h"

namespace typecases {

namespace {

class MemoryDriver final : public Driver {
 public:
  Outcome Run(const Case& c) override {
    BoxHost<engine::MemoryBox> host;
    engine::Engine eng(host);
    host.Wire(eng);
    Watch(eng);

    engine::MemoryBox& box = Prepare(host, eng, c);

    Outcome o;
    for (const engine::KeyStroke& k : c.keys) {
      eng.KeyDownCommands(c.box, k.keyCode, k.shiftState);
      // A stroke with a character and without Ctrl or Alt is also dispatched as a key press, and
      // only a nonzero key reaches the box.
      if (k.keyAscii >= 0 && !(k.shiftState & (engine::kCtrl | engine::kAlt))) {
        std::int16_t key = static_cast<std::int16_t>(k.keyAscii);
        eng.KeyPressDispatch(c.box, key);
        if (key != 0) box.TypeKey(key);
      }
      NoteKey(o, box.Text(), box.SelStart());
    }
    Outcome end = OutcomeOf(box.Text(), box.SelStart(), box.SelLength());
    end.trace = std::move(o.trace);
    return end;
  }
};

}  // namespace

std::unique_ptr<Driver> MakeMemoryDriver() { return std::make_unique<MemoryDriver>(); }

}  // namespace typecases
