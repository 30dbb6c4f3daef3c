// The keys b, B, v and V. b types 98; behind 100, 98 or 109 it writes 195,
// 98 213 or 220 in place of that glyph, behind 103 it appends 255, and word
// rows come first. B types 66, joined with 100 or 109 (196, 221). v writes 66
// itself, joined with 98, 100 or 109 (147, 196, 221), and turns the 109 of an
// M into 252. V always writes 66.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// The two word rows b and v share (b rows 12 and 13, v rows 2 and 1).
const Cond kWordIb72 = Word({105, 98, 72});
const Cond kWordIb136 = Word({105, 98, 136});
const Steps kIb72 = {InsertAtCaret({213})};
const Steps kIb136 = {Replace(1, 1, {72, 213})};

const RuleTable kKeyB{
    "KeyB",
    {
        // A test ahead of the rules.
        GoOn(0, Ends({108, 97, 103}), {Set(Flag::NoJoin)}),
        Row(1, Word({84, 97, 109}), {}),
        Row(2, Word({107, 109}), Own({InsertAtCaret({98})})),
        Row(3, Word({112, 105, 235, 99, 109}), {}),
        Row(4, Word({112, 227, 84, 109}), {}),
        Row(5, Word({112, 130, 109}), {}),
        Row(6, Word({115, 208, 109}), {}),
        Row(7, Word({65, 241, 109}), {}),
        Row(8, Word({110, 98, 109}), {}),
        Row(9, Word({100, 83, 109}), {}),
        Row(10, Word({65, 116, 101, 121}), {Replace(2, 2, {133})}),
        Row(11, Ends({98, 89, 97}), Own({Replace(1, 1, {98})})),
        Row(12, kWordIb72, Own(kIb72)),
        Row(13, kWordIb136, Own(kIb136)),
        Row(14, Word({AnyOf(159, 101), 115, 97, 109}), {}),
        Row(15, Word({AnyOf(159, 101), 114, 97, 98}), {}),
        Row(16, On(Flag::MPending) && P1 == 109, Own({Replace(1, 1, {220})})),
        Row(17, On(Flag::NoJoin) || Caret < 2, {}),
        Row(18, P1 == 103, Own({InsertAtCaret({255}), Refresh()})),
        Row(19, P1 == 100, Own({Replace(1, 1, {195})})),
        Row(20, P1 == 98, Own({Replace(1, 1, {98, 213})})),
        Row(21, P1 == 109, Own({Replace(1, 1, {220})})),
        Row(22, Always, {}),
    }};

const RuleTable kKeyShiftB{
    "KeyShiftB",
    {
        Row(1, On(Flag::NoJoin), {}),
        Row(2, P1 == 100, Own({Replace(1, 1, {196})})),
        Row(3, P1 == 109, Own({Replace(1, 1, {221})})),
        Row(4, Always, {}),
    }};

const RuleTable kKeyV{
    "KeyV",
    {
        Row(1, kWordIb136, Own(kIb136)),
        Row(2, kWordIb72, Own(kIb72)),
        Row(3, On(Flag::MPending) && P1 == 109,
            Own({Replace(1, 1, {252}), Clear(Flag::MPending)})),
        Row(4, On(Flag::NoJoin), Own({InsertAtCaret({66})})),
        Row(5, P1 == 98, Own({Replace(1, 1, {147})})),
        Row(6, P1 == 100, Own({Replace(1, 1, {196})})),
        Row(7, P1 == 109, Own({Replace(1, 1, {221})})),
        Row(8, Always, Own({InsertAtCaret({66})})),
    }};

const RuleTable kKeyShiftV{"KeyShiftV", {Row(1, Always, Own({InsertAtCaret({66})}))}};

}  // namespace

void KeyB(Engine& e, std::int16_t& k) { RunKey(kKeyB, e, k); }
void KeyShiftB(Engine& e, std::int16_t& k) { RunKey(kKeyShiftB, e, k); }
void KeyV(Engine& e, std::int16_t& k) { RunKey(kKeyV, e, k); }
void KeyShiftV(Engine& e, std::int16_t& k) { RunKey(kKeyShiftV, e, k); }

}  // namespace engine
