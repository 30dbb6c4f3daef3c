// The Zemvik key (backquote), before its rule stages exist: it is never typed.
#include "engine/core/handlers.h"

namespace engine {

void ZemvikKey(Engine&, std::int16_t& k) { k = 0; }

}  // namespace engine
