// The Zemvik key (backquote) and the tilde key, before their rule stages
// exist: neither character is ever typed.
#include "engine/core/handlers.h"

namespace engine {

void ZemvikKey(Engine&, std::int16_t& k) { k = 0; }
void TildeKey(Engine&, std::int16_t& k) { k = 0; }

}  // namespace engine
