// The key w: the b-phala behind a consonant (211, 212 or 255 by its class,
// 213 after 68 and 72), the conjunct with the b-phala where the consonant
// keys formed one already, a few conjunct glyphs in place of the consonant,
// and the vowel o (119) everywhere else: written by a row, or the typed key
// itself. At the text start it is 119 121, after 119 the glide, after a
// word-initial 86 the vowel 136.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const Cond kJoins = Off(Flag::NoJoin);

const Code kBPhala =
    ByClass(P1, {{BPhalaClass211, 211}, {BPhalaClass212, 212}, {BPhalaClass255, 255}});

const RuleTable kKeyW{
    "KeyW",
    {
        Row(1, Caret == 0, Own({InsertAtCaret({119, 121})})),
        Row(2, P1 == 119, Own({InsertAtCaret({121})})),
        Row(3, Word({105, 114, AnyOf(106, 100)}), kPass),
        Row(4, Word({86}), Own({InsertAtCaret({136})})),
        Row(5, kJoins && Ends({172, 99}), Own({Replace(2, 2, {99, 212})})),
        Row(6, kJoins && P1 == 177, Own({Replace(1, 1, {177, 212})})),
        Row(7, kJoins && Ends({78, 200}), Own({Replace(2, 2, {78, 255})})),
        Row(8, kJoins && Ends({110, 78}), Own({Replace(2, 2, {78, 255})})),
        Row(9, kJoins && P1 == 190, Own({Replace(1, 1, {84, 211})})),
        Row(10, kJoins && P1 == 192, Own({Replace(1, 1, {195})})),
        Row(11, kJoins && Ends({68, 68}), Own({Replace(2, 2, {68, 213})})),
        Row(12, kJoins && P1 == 202, Own({Replace(1, 1, {110, 211})})),
        Row(13, kJoins && P1 == 209, Own({Replace(1, 1, {112, 255})})),
        Row(14, kJoins && Ends({218, 109}), Own({Replace(2, 2, {220})})),
        Row(15, kJoins && P1 == 108, Own({InsertAtCaret({255}), Refresh()})),
        Row(16, kJoins && Ends({AnyOf(115, 83), 83}), Own({Replace(2, 2, {83, 255})})),
        // c o w at a word start: the split vowel 159 ... 79 around the c.
        Row(17, On(Flag::OPending) && P1 == 99 && (Len == 1 || P2.in(IsBoundaryNoW)),
            Own({InsertBeforeCluster(1, {159}, {79})})),
        DocRow(18, P3.in(IsOESign) && P2.in(IsHalfForm), Own({InsertAtCaret({119}), Refresh()})),
        // The find boxes type the key after an o- or e-sign two places back too.
        Row(19, On(Flag::NoJoin) || (InFindBox && P3.in(IsOESign)), kPass),
        Row(20, P1 == 187, Own({InsertAtCaret({212}), Refresh()})),
        Row(21, P1 == 100, Own({Replace(1, 1, {195})})),
        Row(22, P1 == 68, Own({InsertAtCaret({213})})),
        Row(23, P1 == 193, Own({Replace(1, 1, {191})})),
        Row(24, P1 == 109, Own({Replace(1, 1, {220})})),
        Row(25, P1.in({253, 243}), Own({Replace(1, 1, {247})})),
        // The document box reaches the same end after row 29.
        FindRow(After(25, 1), P1.notIn(IsConsonant), kPass),
        Row(26, P1 == 115, Own({Replace(1, 1, {247})})),
        Row(27, P1 == 72, Own({InsertAtCaret({213})})),
        Row(28, P1.in({185, 176, 112, 116, 107, 110, 106, 103, 84, 78, 83, 67}),
            Own({InsertAtCaret({kBPhala}), Refresh()})),
        Row(29, P1.in(IsConsonant), Own({InsertAtCaret({119})})),
        // Otherwise the box types 119.
    }};

}  // namespace

void KeyW(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  // The document box keeps IAfterCluster past a w.
  Do({Clear(Flag::NoAspirate), Clear(Flag::OFormPending), Clear(Flag::IPending),
      Clear(Flag::SkipNextA), If(InFindBox, {Clear(Flag::IAfterCluster)})},
     c);
  Run(kKeyW, c);
}

}  // namespace engine
