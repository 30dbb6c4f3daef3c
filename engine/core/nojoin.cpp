// NoJoinContext: the contexts before the caret in which the keys n and r must
// not join with what stands there. Every test is made; each that holds sets
// NoJoin, and nothing here clears it.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const RuleTable kNoJoinContext{
    "NoJoinContext",
    {
        GoOn(1, P1 == 107 && P2 == 97 && P3 == 102, {Set(Flag::NoJoin)}),
        GoOn(2, P1 == 109 && P3 == 107 && P2 == 97, {Set(Flag::NoJoin)}),
        GoOn(3, P2 == 97 && P3 == 106 && P1 == 80, {Set(Flag::NoJoin)}),
        GoOn(4, P1 == 109 && P2 == 97 && P3 == 106, {Set(Flag::NoJoin)}),
        GoOn(5, P3.in(IsBoundary) && P2.in({115, 98}) && P1 == 100, {Set(Flag::NoJoin)}),
        GoOn(6, P4.in(IsBoundary) && P1 == 100 && P3 == 107 && P2 == 97, {Set(Flag::NoJoin)}),
        GoOn(7, P3.in(IsBoundary) && P2.in({134, 133, 116, 65}) && P1 == 109, {Set(Flag::NoJoin)}),
        GoOn(8, P3.in(IsBoundary) && P1 == 106 && P2 == 110, {Set(Flag::NoJoin)}),
        GoOn(9, P4.in(IsBoundary) && P1 == 106 && P3 == 110 && P2 == 97, {Set(Flag::NoJoin)}),
        GoOn(10, P1 == 109 && P2 == 86, {Set(Flag::NoJoin)}),
        GoOn(11, P1.in({228, 227}), {Set(Flag::NoJoin)}),
        GoOn(12, Caret == 0, {Set(Flag::NoJoin)}),
        GoOn(13, P1.in(IsBoundary) || P1.in(IsRPhalaTail), {Set(Flag::NoJoin)}),
    }};

}  // namespace

void NoJoinContext(Engine& e) {
  Ctx c(e);
  Run(kNoJoinContext, c);
}

}  // namespace engine
