// The Zemvik key's alternate-form stage (document box).
#include "engine/core/handlers.h"
#include "engine/zemvik/zemvik.h"

namespace engine {

void ZemvikAltRules(Engine&) {}

}  // namespace engine
