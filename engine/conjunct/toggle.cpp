// ConjunctToggle: "^" and F2 switch the glyphs before the caret between the
// split and the fused form of a cluster by trying the tables in a fixed order.
#include "engine/conjunct/tables.h"
#include "engine/core/handlers.h"

namespace engine {

// The caller has refilled the window. A table that changes nothing leaves
// the text as it was, so every table sees the same window; the last table's
// answer ends the chain either way.
void ConjunctToggle(Engine& e) {
  for (const conjunct::ConjunctTable* table : kToggleChain) {
    rules::Ctx c(e);
    if (table->Run(c)) return;
  }
}

}  // namespace engine
