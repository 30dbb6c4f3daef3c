// The find boxes' Zemvik list.
#include "engine/core/handlers.h"
#include "engine/zemvik/zemvik.h"

namespace engine {

void zemvik_Char(Engine&) {}

}  // namespace engine
