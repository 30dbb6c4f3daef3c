// The keys r and R. After a consonant r writes the r-phala: a fused glyph in
// place of the consonant, or the mark 227 or 228 behind it by the
// consonant's class; a second r turns those into the consonant with the
// separate mark 225 or 226, and a third is swallowed. r after r is the
// joiner 224 inside a word and the vowel 118 at its start. About twenty word
// rows keep the r plain or respell the word before it. R is always 118.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const Cond kJoins = Off(Flag::NoJoin);
// A pre-base o- or e-sign in Prev3 stops the find boxes' joins.
const Cond kNoOEInFind = InDocBox || P3.notIn(IsOESign);

// The separate r-phala mark that follows the consonant in Prev2.
const Code kMarkByPrev2 = ByClass(P2, {{RPhalaClass225, 225}, {RPhalaClass226, 226}});

// The fused r-phala glyphs split into their consonant and the mark.
const Code kBaseOfFused = ByClass(
    P1, {{Glyphs(197), 100}, {Glyphs(210), 80}, {Glyphs(217), 66}, {Glyphs(186), 116},
         {Glyphs(222), 221}, {Glyphs(173), 196}});

const RuleTable kKeyR{
    "KeyR",
    {
        // The box types 114 behind what the row writes.
        Row(1, P1 == 224, {Replace(1, 1, {114, 250, 114, 250})}),
        Row(2, Word({AnyOf(112, 98), 97, 115}), kPass),
        Row(3, Word({98, 89, 97, 114}), Own({Replace(2, 2, {224})})),
        Row(4, Ends({199, 187}) && On(Flag::OPending), kPass),
        Row(5, Word({68, 97, 109}), Own({InsertAtCaret({114})})),
        Row(6, Word({106, 97, 101, 100}),
            Own({Replace(4, 1, {90}), SelStartAt(3), InsertAtCaret({114})})),
        Row(7, kJoins && Word({106, 97, 116}),
            Own({Replace(3, 1, {90}), SelStartAt(1), SelLength(1), SelText({186})})),
        Row(8, kJoins && Word({106, 199, 187}),
            Own({Replace(3, 1, {90}), SelStartAt(1), SelLength(1), SelText({189})})),
        Row(9, Word({106, IsUSign, 185, 161, 97, 81}),
            Own({Replace(6, 1, {90}), SelStartAt(5), InsertAtCaret({114})})),
        Row(10, Word({AnyOf(159, 101), 115, 97, 116, 115, 97, 101, 72}),
            Own({Replace(5, 1, {135}), SelStartAt(4), InsertAtCaret({114})})),
        Row(11, Word({86, 83}), kPass),
        Row(12, Word({99, 97, 107}), kPass),
        Row(13, kJoins && Word({109, 110, 116}), Own({Replace(2, 2, {199, 189})})),
        Row(14, Word({98, 89, 107}), Own({InsertBeforeCluster(1, {97}, {114})})),
        Row(15, Word({105, 107, 98}), kPass),
        Row(16, Word({115, 97, 98}), kPass),
        Row(17, Word({AnyOf(115, 110, 83), 97, AnyOf(115, 80)}), kPass),
        Row(18, kJoins && P3.notIn(IsPreSign) && Ends({72, 228}), Own({Replace(1, 1, {156})})),
        // The 185 becomes 180; the later rows still read the glyphs as the key found them.
        GoOn(19, Ends({99, 185, 103}), {Replace(2, 1, {180}), SelStartAt(1)}),
        Row(20, Word({AnyOf(159, 101), 116, 97, 109}), kPass),
        DocRow(21, Ends({185, 161}), kPass),
        DocRow(22, kJoins && P4.in(IsOIESign) && P3.in(IsHalfForm) && P2.in(IsConsonant) &&
                       P1.in(IsRPhalaTail),
               kPass),
        // A second r after 227 or 228: the separate mark of the consonant's
        // class, or none when it has no class.
        Row(23, kJoins && P3.notIn(IsPreSign) && P1.in(IsRPhalaTail) && (InDocBox || P4.notIn(IsOIESign)),
            Own({Replace(1, 1, {}), InsertAtCaret({kMarkByPrev2}),
                 If(P2.in(RPhalaClass225 | RPhalaClass226), {Refresh()})})),
        Row(24, kJoins && P1 == 171, Own({InsertAtCaret({226}), Refresh()})),
        Row(25, kJoins && Ends({77, 114}), Own({Replace(2, 2, {77, Pick(InDocBox, 224, 226)})})),
        Row(26, kJoins && P3.notIn(IsPreSign) && Ends({186, 161}), Own({Replace(2, 2, {107, 225})})),
        Row(27, kJoins && P1 == 189 && (InFindBox || P3.notIn(IsOESign)),
            Own({Replace(1, 1, {187, 226}), Refresh()})),
        // A third r is swallowed.
        Row(28, kJoins && P1.in(IsRPhala), Own({})),
        Row(29, kJoins && P1 == 114 && P2.in(IsBoundary), Own({Replace(1, 1, {118})})),
        Row(30, kJoins && P1 == 240, Own({Replace(1, 1, {239, 225})})),
        Row(31, kJoins && P1 == 245, Own({Replace(1, 1, {244, 225})})),
        FindRow(After(31, 1), kJoins && Ends({185, 161}), Own({InsertAtCaret({228})})),
        Row(32, kJoins && P2.notIn(IsPreSign) && P1.in(IsRLigature) && kNoOEInFind,
            Own({If(P1 == 217 && P2 == 100, {Replace(2, 2, {196, 226})},
                    {Replace(1, 1, {kBaseOfFused, Pick(P1 == 210, 225, 226)})})})),
        Row(33, Word({136, 116}), kPass),
        GoOn(34, Always, {Call([](Ctx& c) { NoJoinContext(c.e); })}),
        DocRow(35, P3.in(IsOESign) && P2.in(IsHalfForm), Own({InsertAtCaret({114})})),
        Row(36, On(Flag::NoJoin), Own({InsertAtCaret({114})})),
        Row(37, P1 == 77 || P1.in(IsPostSign), Own({InsertAtCaret({114})})),
        // r r inside a word.
        Row(38, P1 == 114, Own({Replace(1, 1, {224})})),
        Row(39, P1 == 66, Own({Replace(1, 1, {217})})),
        Row(40, P1 == 116, Own({Replace(1, 1, {186})})),
        Row(41, P1 == 221, Own({Replace(1, 1, {222})})),
        Row(42, P1 == 196, Own({Replace(1, 1, {100, 217})})),
        Row(43, P1 == 244, Own({Replace(1, 1, {245})})),
        Row(44, P1 == 239, Own({Replace(1, 1, {240})})),
        Row(45, P1 == 100 && kNoOEInFind, Own({Replace(1, 1, {197})})),
        Row(46, P1 == 107, Own({Replace(1, 1, {186, 161})})),
        Row(47, P1 == 80 && kNoOEInFind, Own({Replace(1, 1, {210})})),
        Row(48, Ends({199, 187}) && kNoOEInFind, Own({Replace(1, 1, {189}), Refresh()})),
        Row(49, Ends({243, 187}) && kNoOEInFind, Own({Replace(1, 1, {189}), Refresh()})),
        Row(50, P1.in(RPhalaClass227) && kNoOEInFind, Own({InsertAtCaret({227}), Refresh()})),
        Row(51, P1.in(RPhalaClass228) && kNoOEInFind, Own({InsertAtCaret({228}), Refresh()})),
        // Otherwise the box types 114.
    }};

const RuleTable kKeyShiftR{
    "KeyShiftR",
    {
        Row(1, Always, Own({InsertAtCaret({118})})),
    }};

}  // namespace

void KeyR(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  Do({Clear(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::IPending),
      Clear(Flag::OFormPending), Clear(Flag::SkipNextA)},
     c);
  Run(kKeyR, c);
}

void KeyShiftR(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  // The document box leaves SkipNextA to the next a.
  Do({Clear(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::IPending),
      Clear(Flag::OFormPending), If(InFindBox, {Clear(Flag::SkipNextA)})},
     c);
  Run(kKeyShiftR, c);
}

}  // namespace engine
