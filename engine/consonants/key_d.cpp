// The keys d and D. d joins the glyph before the caret into a conjunct
// (100, 104, 78, 110, 98 and 103 each have theirs) unless NoJoin is set;
// after 108 it joins into 230 100 only in two words and stays plain
// otherwise. Nine words keep d plain, two respell. D joins 103, 100 and 110
// unless NoJoin is set. The same lists serve every box.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const RuleTable kKeyD{
    "KeyD",
    {
        Row(1, Ends({IsBoundary, IsBoundary, IsBoundary, 105, 98, 100}), Own({InsertAtCaret({89})})),
        Row(2, Word({98, 89, 97, 112}), Own({Replace(2, 2, {112, 100})})),
        Row(3, P3 != 105 && Ends({106, 110}), kPass),
        Row(4, Word({105, AnyOf(116, 100), 110}), kPass),
        Row(5, Word({AnyOf(159, 101), 108, 110}), kPass),
        Row(6, Word({AnyOf(159, 101), 98, 97, 110}), kPass),
        Row(7, Word({103, 108}) && Off(Flag::OPending), Own({Replace(1, 1, {230, 100})})),
        Row(8, Word({72, 108}), Own({Replace(1, 1, {230, 100})})),
        Row(9, P1 == 108, kPass),
        Row(10, Word({106, 97, 105, 109, 110}), kPass),
        Row(11, Word({AnyOf(159, 101), 100, 97, 107, 97, 110}), kPass),
        Row(12, Ends({115, 97, 98}), kPass),
        Row(13, Word({115, 98}), kPass),
        Row(14, Word({86, 98}), kPass),
        Row(15, On(Flag::NoJoin), kPass),
        Row(16, P1 == 100, Own({Replace(1, 1, {192})})),
        Row(17, P1 == 104, Own({Replace(1, 1, {181})})),
        Row(18, P1 == 78, Own({Replace(1, 1, {168})})),
        Row(19, P1 == 110, Own({Replace(1, 1, {198, 100})})),
        Row(20, P1 == 98, Own({Replace(1, 1, {215})})),
        Row(21, P1 == 103, Own({Replace(1, 1, {166, 100})})),
        Row(22, Always, kPass),
    }};

const RuleTable kKeyShiftD{
    "KeyShiftD",
    {
        Row(1, On(Flag::NoJoin), kPass),
        Row(2, P1 == 103, Own({Replace(1, 1, {169})})),
        Row(3, P1 == 100, Own({Replace(1, 1, {193})})),
        Row(4, P1 == 110, Own({Replace(1, 1, {201})})),
        Row(5, Always, kPass),
    }};

}  // namespace

void KeyD(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyD, e, keyAscii); }

void KeyShiftD(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyShiftD, e, keyAscii); }

}  // namespace engine
