// Consonant handlers whose rule lists are not built yet: the key is typed
// unchanged and the dispatcher's tail reset follows.
#include "engine/core/handlers.h"

namespace engine {

void KeyC(Engine&, std::int16_t&) {}
void KeyShiftC(Engine&, std::int16_t&) {}
void KeyD(Engine&, std::int16_t&) {}
void KeyShiftD(Engine&, std::int16_t&) {}
void KeyG(Engine&, std::int16_t&) {}
void KeyShiftG(Engine&, std::int16_t&) {}
void KeyJ(Engine&, std::int16_t&) {}
void KeyShiftJ(Engine&, std::int16_t&) {}
void KeyN(Engine&, std::int16_t&) {}
void KeyShiftN(Engine&, std::int16_t&) {}

}  // namespace engine
