// Vowel handlers whose rule lists are not built yet: the dispatcher has
// already swallowed the key, so they write nothing.
#include "engine/core/handlers.h"

namespace engine {

void KeyShiftI(Engine&) {}

}  // namespace engine
