// The keys s and S. s types 115; it joins with the glyph before the caret in
// a few contexts (110 -> 198 115, 116 -> 135 115, 112 -> 204 115) and turns a
// 107 into 164, except in the words of rows 13 to 16. S respells one word.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// Prev1 becomes the two codes; the key is swallowed.
Steps Into(CodeList codes) { return {Swallow(), Replace(1, 1, std::move(codes))}; }

const Cond kJoins = Off(Flag::NoJoin);

const RuleTable kKeyS{
    "KeyS",
    {
        Row(1, Word({98, 89}), {InsertAtCaret({97})}),
        Row(2, P2.in({121, 115, 108, 80}) && P1 == 110 && kJoins, Into({198, 115})),
        Row(3, P3.in({210, 89}) && P2 == 97 && P1 == 110 && kJoins, Into({198, 115})),
        Row(4, Word({105, 99, 105, 107, 116}) && kJoins, Into({135, 115})),
        Row(5, Word({98, 116}) && kJoins, Into({135, 115})),
        Row(6, Word({115, 116}) && kJoins, Into({135, 115})),
        Row(7, Word({116, 116}) && kJoins, Into({135, 115})),
        Row(8, Word({72, 97, 115}), {Swallow()}),
        Row(9, Word({105, 112, IsRPhalaTail, 110}), Into({198, 115})),
        Row(10, Word({136, 116}) && kJoins, Into({135, 115})),
        Row(11, Word({105, 108, 112}), Into({204, 115})),
        Row(12, Word({137, 112}), Into({204, 115})),
        GoOn(13, Word({109, 107}), {Set(Flag::NoJoin)}),
        GoOn(14, Word({109, 97, 107}), {Set(Flag::NoJoin)}),
        Row(15, On(Flag::NoJoin), {}),
        Row(16, Ends({133, 107}), {}),
        Row(17, P1 == 107, Into({164})),
        Row(18, Always, {}),
    }};

const RuleTable kKeyShiftS{
    "KeyShiftS", {Row(1, Word({99, 108, 105, 108}), {Swallow(), Replace(3, 3, {105, 76, 83})})}};

}  // namespace

void KeyS(Engine& e, std::int16_t& k) { RunKey(kKeyS, e, k); }

void KeyShiftS(Engine& e, std::int16_t& k) { RunKey(kKeyShiftS, e, k); }

}  // namespace engine
