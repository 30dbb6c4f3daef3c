// Consonant handlers whose rule lists are not built yet: the key is typed
// unchanged and the dispatcher's tail reset follows.
#include "engine/core/handlers.h"

namespace engine {

void KeyB(Engine&, std::int16_t&) {}
void KeyShiftB(Engine&, std::int16_t&) {}
void KeyF(Engine&, std::int16_t&) {}
void KeyShiftF(Engine&, std::int16_t&) {}
void KeyK(Engine&, std::int16_t&) {}
void KeyShiftK(Engine&, std::int16_t&) {}
void KeyL(Engine&, std::int16_t&) {}
void KeyShiftL(Engine&, std::int16_t&) {}
void KeyM(Engine&, std::int16_t&) {}
void KeyShiftM(Engine&, std::int16_t&) {}
void KeyP(Engine&, std::int16_t&) {}
void KeyShiftP(Engine&, std::int16_t&) {}
void KeyQ(Engine&, std::int16_t&) {}
void KeyShiftQ(Engine&, std::int16_t&) {}
void KeyS(Engine&, std::int16_t&) {}
void KeyShiftS(Engine&, std::int16_t&) {}
void KeyT(Engine&, std::int16_t&) {}
void KeyShiftT(Engine&, std::int16_t&) {}
void KeyV(Engine&, std::int16_t&) {}
void KeyShiftV(Engine&, std::int16_t&) {}
void KeyX(Engine&, std::int16_t&) {}
void KeyZ(Engine&, std::int16_t&) {}
void KeyShiftZ(Engine&, std::int16_t&) {}

}  // namespace engine
