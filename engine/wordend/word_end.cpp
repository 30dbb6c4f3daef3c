// Word-end corrections. The first list reads the word before the caret
// afresh; the second runs only when the first changed nothing.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {
const RuleTable kWordEndList1{"WordEndList1", {}};
const RuleTable kWordEndList2{"WordEndList2", {}};
}  // namespace

void WordEndRules(Engine& e) {
  e.Refill();
  Ctx c(e);
  if (Run(kWordEndList1, c)) return;
  Run(kWordEndList2, c);
}

}  // namespace engine
