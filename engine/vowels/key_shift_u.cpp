// The key U: the long-u sign behind the consonant or cluster, in the shape
// the consonant's class asks for (85, 154, or 156 after the r forms), in
// front of a trailing mark 89 or fused with 132; the independent long u 140
// where no consonant can carry it, and the short 136 after a pending o.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::HasConjunctGlyph;

namespace {

Steps Insert(int code) { return {InsertAtCaret({code})}; }
Steps Repainted(int code) { return {InsertAtCaret({code}), Refresh()}; }
const Steps kVowel = Insert(140);
// The sign in front of the mark 89; the caret goes back behind the mark.
Steps BeforeMark(int sign) { return {InsertBeforeCluster(1, {sign})}; }
Steps BeforeMarkRepainted(int sign) { return {InsertBeforeCluster(1, {sign}), Refresh()}; }

const Cond kPlainBase = P1 == 89 && !HasConjunctGlyph(P3, P2);
const Cond kClusterBase = P1 == 89 && HasConjunctGlyph(P3, P2);
const Cond kConjunctEnd = HasConjunctGlyph(P2, P1);
const Cond kRPhalaYa = P2.in({227, 228}) && P1 == 89 && P3.in(IsConsonant) && P4.in(IsHalfForm);

const RuleTable kKeyShiftU{
    "KeyShiftU",
    {
        Row(1, P1 == 10 || Caret == 0, kVowel),
        // A pending a ends only when the key is no line start.
        GoOn(0, Always, {Clear(Flag::SkipNextA)}),
        Row(2, On(Flag::AfterEnter), {InsertAtCaret({140}), Clear(Flag::AfterEnter)}),
        Row(3, On(Flag::OPending), Insert(136)),
        Row(4, P1.in({227, 228}) && P2.in(IsConsonant) && P3.in(IsHalfForm) && P4.in(IsPreSign), kVowel),
        Row(5, P3 == 224 && (P2.in(IsHalfForm) || P1.in(IsConjunctTail)) && P4.in(IsPreSign), kVowel),
        Row(6, kRPhalaYa && P5.in(IsPreSign), kVowel),
        Row(7, kRPhalaYa, Repainted(85)),
        Row(8, P1 == 89 && P4 == 224 && (P3.in(IsConjunctTail) || P2.in(IsHalfForm)) && P5.in(IsPreSign),
            kVowel),
        Row(9, Word({86, 83, 114}), {Replace(1, 1, {227, 156})}),
        Row(10, P1 == 97, kVowel),
        Row(11, P1.in(IsVowelLetter) || P1.in(IsPostSign) || P1.in(IsRPhala) || P1.in(IsBoundary) ||
                    P2.in(IsPreSign),
            kVowel),
        Row(12, P1 == 132, {Replace(1, 1, {152, 85})}),
        Row(13, P1.in(UuKarClass156), Insert(156)),

        // The mark 89: the sign goes in front of it.
        Row(14, kPlainBase && (P2.in(IsPostSign) || P3.in(IsPreSign)), kVowel),
        Row(15, kPlainBase && P2 == 114, BeforeMark(156)),
        Row(16, kPlainBase && P2.in(UuKarClass85), BeforeMarkRepainted(85)),
        Row(17, kPlainBase && P2.in(UuKarClass154), BeforeMarkRepainted(154)),
        Row(18, kPlainBase, BeforeMarkRepainted(85)),
        // A sign in front of a half form, a consonant and a closing tail is
        // the cluster's own, with the mark behind them or without it (rule 26).
        Row(19, kClusterBase && (P2.in(IsVowelLetter) || P2.in(IsPostSign) || P4.in(IsPreSign) ||
                                 vowels::SignedHalfFormClusterYa),
            kVowel),
        Row(20, kClusterBase && P2 == 187, BeforeMarkRepainted(85)),
        Row(21, kClusterBase && P2.in(UuKarClass85), BeforeMarkRepainted(85)),
        Row(22, kClusterBase && P2.in(UuKarClass154), BeforeMarkRepainted(154)),
        Row(23, kClusterBase, BeforeMarkRepainted(85)),

        // Conjunct ends and single consonants.
        Row(24, kConjunctEnd && (P2.in(IsPostSign) || P2.in(IsVowelLetter) || P1.in(IsPreSign)), kVowel),
        Row(25, kConjunctEnd && P1.in(IsRPhalaTail) && P2.in(UKarClass155) && P3.notIn(IsPreSign), Insert(156)),
        Row(26, kConjunctEnd && (P3.in(IsPreSign) || vowels::SignedHalfFormCluster), kVowel),
        Row(27, kConjunctEnd && P2 == 114, Insert(156)),
        Row(28, kConjunctEnd && P1.in(IsRPhalaTail) && P2.in(UuKarClass85), Repainted(85)),
        Row(29, kConjunctEnd && P1.in(IsRPhalaTail) && P2.in(UuKarClass154), Repainted(154)),
        Row(30, kConjunctEnd && P1.in(UuKarClass85), Repainted(85)),
        Row(31, kConjunctEnd && P1.in(UuKarClass154), Repainted(154)),
        Row(32, kConjunctEnd, Repainted(85)),
        Row(33, P1.in(UuKarClass85), Repainted(85)),
        Row(34, P1.in(UuKarClass154), Repainted(154)),
        // The default.
        Row(35, Always, {}),
    }};

}  // namespace

void KeyShiftU(Engine& e) {
  Ctx c(e);
  // A find box ends a pending a at once, a line start included.
  Do({Clear(Flag::NoAspirate), Set(Flag::NoJoin), Clear(Flag::OFormPending), Clear(Flag::IPending),
      If(InFindBox, {Clear(Flag::SkipNextA)})},
     c);
  Run(kKeyShiftU, c);
}

}  // namespace engine
