// The keys j and J. Each joins the glyph before the caret into a conjunct
// (176, 177, 178, 179, 214). j stays plain in a few words and while NoJoin
// is set, and writes 90 in two words after 224 (the find boxes have a third
// word for 90). J joins under NoJoin too but stays plain while o is
// pending, and is always written by the handler.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const RuleTable kKeyJ{
    "KeyJ",
    {
        Row(1, (P3.in(IsBoundary) || P3 == 115) && Ends({85, 224}), Own({InsertAtCaret({90})})),
        Row(2, (P3.in(IsBoundary) || P3 == 65) && Ends({112, 224}), Own({InsertAtCaret({90})})),
        DocRow(3, Word({AnyOf(106, 90), 106, 110}), kPass),
        FindRow(3, Word({90, 84, 97}), Own({InsertAtCaret({90})})),
        // The 97 before the 110 goes.
        Row(4, Word({98, 89, 97, 110}), Own({Replace(2, 2, {178})})),
        Row(5, Ends({133, 151}), Own({Replace(2, 2, {178})})),
        Row(6, On(Flag::NoJoin), kPass),
        Row(7, Ends({86, 112, 110}), kPass),
        Row(8, P1 == 106, Own({Replace(1, 1, {176})})),
        Row(9, P1 == 98, Own({Replace(1, 1, {214})})),
        Row(10, P1.in({110, 78}), Own({Replace(1, 1, {178})})),
        Row(11, Always, kPass),
    }};

const RuleTable kKeyShiftJ{
    "KeyShiftJ",
    {
        Row(1, Ends({133, 151}), Own({Replace(2, 2, {179})})),
        Row(2, On(Flag::OPending), Own({InsertAtCaret({74})})),
        Row(3, P1 == 106, Own({Replace(1, 1, {177})})),
        Row(4, P1 == 110, Own({Replace(1, 1, {179})})),
        Row(5, Always, Own({InsertAtCaret({74})})),
    }};

}  // namespace

void KeyJ(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyJ, e, keyAscii); }

void KeyShiftJ(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyShiftJ, e, keyAscii); }

}  // namespace engine
