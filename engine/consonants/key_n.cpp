// The keys n and N. n is 110 or, in the words that take it, 78. Behind a
// consonant it joins: the n-phala 200 or 254 or a tail glyph goes in after
// the consonant, or a joined glyph (202, 248) takes its place. Before it
// joins it tries some thirty fixed words, which take 78, keep 110 plain, let
// the key through unjoined or respell the end of the word; then
// NoJoinContext decides whether a join is allowed at all. N is 78, joined
// after 120, 72 and 78 in the document box only.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const Cond kJoins = Off(Flag::NoJoin);
// The consonants that take an n-phala from the class tests of rows 45 and 46.
const Cond kNPhalaBase = P1.in({103, 109, 112, 116, 83});

const RuleTable kKeyN{
    "KeyN",
    {
        Row(1, P1 == 252, Own({InsertAtCaret({78})})),
        DocRow(2, P1 == 118, Own({InsertAtCaret({78})})),
        Row(3, Word({86, 109, 227}), Own({Replace(1, 1, {114, 78})})),
        // The box types 110 behind the written glyphs.
        Row(4, Word({105, 99, 110, 116}) && On(Flag::OPending), {Replace(2, 2, {199, 187})}),
        Row(5, Ends({IsBoundary, IsBoundary, IsBoundary, 105, 98, 100, 89, 97}),
            Own({Replace(3, 3, {195, 97, 110})})),
        Row(6, Word({114, 109}) && kJoins, kPass),
        Row(7, Word({114, 109}) && On(Flag::OPending), Own({InsertAtCaret({78})})),
        Row(8, Word({86, 72, AnyOf(98, 66), 97}), {Replace(2, 2, {213, 97})}),
        Row(9, Word({98, 89, 97, 106}), Own({Replace(2, 2, {106, 110})})),
        Row(10, Word({98, 89, 97, 115}), {Replace(2, 2, {115})}),
        Row(11, Word({90, 199, 189}), Own({InsertAtCaret({78})})),
        Row(12, Word({116, 135, 81}), Own({InsertAtCaret({78})})),
        Row(13, Word({110, 97, 114, 97, 121}), Own({InsertAtCaret({78})})),
        Row(14, Ends({112, 85, 224}), Own({InsertAtCaret({78})})),
        Row(15, Word({115, 97, 109}), Own({InsertAtCaret({110})})),
        Row(16, Word({98, 100, 114, IsUSign, 110}), Own({InsertAtCaret({110})})),
        Row(17, Word({110, IsUSign, 114, IsUSign, 110}), Own({InsertAtCaret({110})})),
        Row(18, Word({AnyOf(107, 109, 115), 114}), Own({InsertAtCaret({78})})),
        Row(19, Word({115, 77, 114}), Own({InsertAtCaret({78})})),
        Row(20, Word({107, 97, 114}), Own({InsertAtCaret({78})})),
        Row(21, Word({106, 110, 103}), Own({InsertAtCaret({78})})),
        Row(22, Word({103, 78}), kPass),
        Row(23, Word({AnyOf(101, 159), 116, 109}), kPass),
        Row(24, Word({81}), Own({InsertAtCaret({78})})),
        Row(25, Ends({68, 97, 114}), Own({InsertAtCaret({78})})),
        Row(26, Word({98, 89, 97, 107, 114}), Own({InsertAtCaret({78})})),
        Row(27, Ends({98, 224}), Own({InsertAtCaret({78})})),
        // The 106 becomes 90 and the n-phala goes in behind the 116; text
        // after the caret keeps its place behind the 254.
        Row(28, kJoins && (P3.in(IsBoundary) || P3 == 65) && Ends({106, 116}),
            Own({Replace(2, 1, {90}), SelStartAt(1), InsertAtCaret({254}), Refresh()})),
        Row(29, Word({107, 109, 105, 98}), {Replace(3, 3, {105, 220})}),
        Row(30, Ends({86, 130, 97}), Own({Replace(2, 2, {110, 99, 97, 110})})),
        Row(31, Word({83, 97, 72}), kPass),
        Row(32, Word({116, 97, 115}), kPass),
        Row(33, Ends({112, IsRPhalaTail, 97}), Own({InsertAtCaret({78})})),
        GoOn(34, Ends({86, 112}), {Set(Flag::NoJoin)}),
        Row(35, Ends({AnyOf(101, 159), AnyOf(106, 90), 109}), kPass),
        GoOn(36, Always, {Call([](Ctx& c) { NoJoinContext(c.e); })}),
        DocRow(37, On(Flag::NoJoin) || P2.in(IsHalfForm), kPass),
        FindRow(37, On(Flag::NoJoin) || P3.in(IsOESign), kPass),
        Row(38, P1 == 81, Own({InsertAtCaret({254}), Refresh()})),
        Row(39, P1 == 120, Own({InsertAtCaret({151})})),
        Row(40, P1 == 110, Own({Replace(1, 1, {202})})),
        Row(41, P1 == 115, Own({Replace(1, 1, {248})})),
        Row(42, P1 == 78, Own({InsertAtCaret({200}), Refresh()})),
        Row(43, P1 == 72, Own({InsertAtCaret({161})})),
        DocRow(44, P1 == 71, Own({InsertAtCaret({200})})),
        Row(45, kNPhalaBase && P1.in(NPhalaClass200), Own({InsertAtCaret({200}), Refresh()})),
        Row(46, kNPhalaBase && P1.in(NPhalaClass254), Own({InsertAtCaret({254}), Refresh()})),
        // Every other glyph, 107 and 98 among them, gets a plain 110.
        Row(47, Always, Own({InsertAtCaret({110})})),
    }};

// The find boxes type N as 78 whatever stands before it.
const RuleTable kKeyShiftN{
    "KeyShiftN",
    {
        DocRow(1, kJoins && P1 == 120, Own({InsertAtCaret({151})})),
        DocRow(2, kJoins && P1 == 72, Own({InsertAtCaret({254})})),
        DocRow(3, kJoins && P1 == 78, Own({InsertAtCaret({200})})),
        Row(4, Always, kPass),
    }};

}  // namespace

void KeyN(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyN, e, keyAscii); }

void KeyShiftN(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyShiftN, e, keyAscii); }

}  // namespace engine
