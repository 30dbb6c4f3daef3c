// The tilde key: never typed itself. It writes 131, turns a 131 before the
// caret into the tilde 126 and back, and writes nothing after 175. While an i
// typed after a pending o stands before the caret it reorders that i into
// the E-sign instead.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const RuleTable kTildeKey{
    "TildeKey",
    {
        // The reordering, ahead of the rules.
        Row(0, On(Flag::IPending) && P2 != 119, {Call([](Ctx& c) { ReorderISign(c.e); })}),
        Row(1, P1 == 131, {Replace(1, 1, {126})}),
        Row(2, P1 == 126, {Replace(1, 1, {131}), Refresh()}),
        Row(3, P1 != 175, {InsertAtCaret({131}), Refresh(), Clear(Flag::IPending)}),
        Row(4, P1 == 175, {Clear(Flag::IPending)}),
    }};

}  // namespace

void TildeKey(Engine& e, std::int16_t& k) {
  Ctx c(e, &k);
  // IPending outlives Backspace, Space, Enter, Tab and Esc; it still means
  // something only while the i it was set for stands before the caret, or the
  // reordering would delete whatever stands there now.
  Do({Clear(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::OFormPending),
      Clear(Flag::SkipNextA), Swallow(),
      If(On(Flag::IPending) && P1.notIn({137, 134, 121}), {Clear(Flag::IPending)})},
     c);
  Run(kTildeKey, c);
}

}  // namespace engine
