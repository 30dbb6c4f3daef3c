// The keys l and L. l types 108; behind 108, 107 or 109 it makes the joined
// glyph (76, 163, 223), and behind 112, 103, 83, 80, 72 and a word-initial 98
// or 115 it writes an l-phala (229, 231). Word rows come first: they keep l
// plain inside fixed words or respell the word before it. L always writes 108.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// The consonants an l-phala follows; the find boxes count 115 among them
// wherever it stands, the document box only at a word start (row 35).
const Cell kPhalaBase = ByBox(AnyOf(112, 103, 83, 80, 72), AnyOf(115, 112, 103, 83, 80, 72));

const RuleTable kKeyL{
    "KeyL",
    {
        Row(1, Word({105, 98, 105, 115, 77}), {Swallow(), Replace(3, 3, {115, 105, 109, 108})}),
        Row(2, Word({98}) && Off(Flag::NoJoin), {Swallow(), InsertAtCaret({229})}),
        Row(3, Word({AnyOf(116, 112, 109), AnyOf(115, 83)}), {}),
        Row(4, Word({AnyOf(116, 109), AnyOf(117, 97), 115}), {}),
        Row(5, Word({AnyOf(98, 86), 107}), {}),
        Row(6, Word({AnyOf(98, 86), AnyOf(131, 97), 107}), {}),
        Row(7, Word({71, 97, 112}), {Swallow(), InsertAtCaret({108})}),
        Row(8, Word({133, 107}), {Swallow(), InsertAtCaret({108})}),
        Row(9, Word({AnyOf(107, 103, 72), 97, 109}), {Swallow(), InsertAtCaret({108})}),
        Row(10, Word({107, 109}), {Swallow(), InsertAtCaret({108})}),
        Row(11, Word({107, 109, 98}), {Replace(2, 2, {220})}),
        Row(12, Word({86, 109}), {Swallow(), InsertAtCaret({108})}),
        Row(13, Word({99, 97, 112}), {Swallow(), InsertAtCaret({108})}),
        Row(14, Word({83, 89, 97, 109}), {Swallow(), InsertAtCaret({108})}),
        Row(15, Word({105, 109, 108}), {}),
        // The 97 goes in at the caret behind the new 103: a step past it
        // would carry the 97 and the l over the character after the caret.
        DocRow(16, Ends({86, 233}), {Replace(1, 1, {108, 103}), InsertAtCaret({97})}),
        Row(17, Ends({AnyOf(159, 100, 75, 66, 74, 116), AnyOf(80, 75, 117, 153), 108}), {}),
        Row(18, Ends({AnyOf(86, 136), 103}), {}),
        Row(19, Ends({AnyOf(114, 108, 112, 70, 66, 67), 97, 103}), {}),
        Row(20, Word({AnyOf(110, 103, 68), 97, 109}), {}),
        DocRow(21, Word({159, 106, 167}), {Replace(2, 2, {90, 167})}),
        Row(22, Ends({98, 97, 130, 97}), {Swallow(), Replace(2, 2, {110, 99, 97, 108})}),
        Row(23, Word({75, 115}), {}),
        Row(24, Ends({84, 97, AnyOf(109, 107)}), {}),
        // Never reached: row 19 already passes every 108 97 103.
        Row(25, Word({108, 97, 103}), {}),
        Row(26, Word({86, 115}), {}),
        Row(27, Word({98, 108}), {}),
        Row(28, Word({99, 108}), {}),
        Row(29, Ends({115, 97, 109}), {}),
        GoOn(30, Ends({134, 115}), {Set(Flag::NoJoin)}),
        DocRow(31, On(Flag::NoJoin) || P2.in(IsHalfForm), {}),
        FindRow(31, On(Flag::NoJoin) || P3.in(IsOESign), {}),
        Row(32, P1 == 108, {Swallow(), Replace(1, 1, {76})}),
        Row(33, P1 == 107, {Swallow(), Replace(1, 1, {163})}),
        Row(34, P1 == 109, {Swallow(), Replace(1, 1, {223})}),
        DocRow(35, Word({115}), {Swallow(), InsertAtCaret({229}), Refresh()}),
        Row(36, P1.is(kPhalaBase) && P1.in(LPhalaClass229), {Swallow(), InsertAtCaret({229}), Refresh()}),
        Row(37, P1.is(kPhalaBase) && P1.in(LPhalaClass231), {Swallow(), InsertAtCaret({231}), Refresh()}),
        Row(38, Always, {}),
    }};

const RuleTable kKeyShiftL{"KeyShiftL", {Row(1, Always, {Swallow(), InsertAtCaret({108})})}};

}  // namespace

void KeyL(Engine& e, std::int16_t& k) { RunKey(kKeyL, e, k); }

void KeyShiftL(Engine& e, std::int16_t& k) { RunKey(kKeyShiftL, e, k); }

}  // namespace engine
