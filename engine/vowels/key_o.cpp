// The key o: after a consonant it writes nothing and leaves OPending, so that
// the next vowel key completes a sign around the cluster; where the o cannot
// be the consonant's inherent vowel it writes the independent o 119. It also
// resolves a 224 or a 132 before the caret and respells a few short words.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::HasConjunctGlyph;
using vowels::IsConjunctTriple;

namespace {

// The o confirms the syllable: it stays pending and the next key must not join.
Steps Pending(Steps edit = {}) {
  edit.push_back(Set(Flag::OPending));
  edit.push_back(Set(Flag::NoJoin));
  return edit;
}
// The word rewrites: in the find boxes they leave NoJoin alone.
Steps Rewritten(Steps edit) {
  edit.push_back(Set(Flag::OPending));
  edit.push_back(If(InDocBox, {Set(Flag::NoJoin)}));
  return edit;
}

const Steps kVowel = {InsertAtCaret({119})};

const Cond kClusterBase = P1 == 89 && HasConjunctGlyph(P3, P2);
const Cond kConjunctEnd = HasConjunctGlyph(P2, P1);

const RuleTable kKeyO{
    "KeyO",
    {
        Row(1, On(Flag::OPending), Pending(kVowel)),
        DocRow(2, P1 == 10 || Caret == 0, Pending(kVowel)),
        FindRow(2, P1 == 10, Pending(kVowel)),
        Row(3, Len == 1 && P1.in(IsConsonant), Pending()),
        Row(4, P1.in(IsRPhala), {InsertAtCaret({119}), Set(Flag::NoJoin)}),
        Row(5, On(Flag::ADropped), {InsertAtCaret({119}), Clear(Flag::ADropped)}),
        Row(6, P1 == 224, {Replace(1, 1, {114, 114}), Set(Flag::OPending)}),

        // A cluster that carries a sign already, or was typed unjoined.
        Row(7, P5.in(IsPreSign) && P4 == 224 && IsConjunctTriple(P3, P2, P1), kVowel),
        Row(8, P1 == 89 && P6.in(IsPreSign) && P5 == 224 && IsConjunctTriple(P4, P3, P2), kVowel),
        Row(9, P4.in(IsPreSign) && IsConjunctTriple(P3, P2, P1), kVowel),
        Row(10, P1 == 89 && P5.in(IsPreSign) && IsConjunctTriple(P4, P3, P2), kVowel),
        Row(11, P1 == 89 && P2.in({85, 117, 153, 154}), kVowel),
        Row(12, P1 == 89 && P4 == 224 && P5.in(IsPreSign) && (P2.in(IsConjunctTail) || P3.in(IsHalfForm)),
            kVowel),
        Row(13, On(Flag::NoJoin) && P1.in({227, 228}) && P2.in(IsConsonant) && P3.in(IsHalfForm), kVowel),
        Row(14, On(Flag::NoJoin) && P3 == 224 && P2.in(IsConsonant) && P1.in({77, 211, 212, 213, 255}),
            kVowel),
        Row(15, On(Flag::NoJoin) && P3.in(IsBoundary) && (P2.in(IsHalfForm) || P1.in(IsConjunctTail)),
            kVowel),
        Row(16, P4.in(IsPreSign) && P3 == 224 && (P2.in(IsHalfForm) || P1.in(IsConjunctTail)), kVowel),

        // Words with forms of their own.
        Row(17, Word({86, 110, 99}), Rewritten({Replace(2, 2, {130})})),
        // In the find boxes this one writes no flag at all.
        Row(18, Word({106, 97, 98}),
            {Replace(3, 1, {90}), CaretMove(2), If(InDocBox, Pending())}),
        Row(19, Word({106, 116}), Rewritten({Replace(2, 1, {90}), CaretMove(1)})),
        Row(20, Word({109, 110, 116}), Rewritten({Replace(2, 2, {199, 187})})),
        Row(21, Word({86, 83, 114}), Rewritten({Replace(1, 1, {227})})),
        Row(22, Word({103, 110}), Rewritten({Replace(1, 1, {78})})),
        Row(23, Word({105, AnyOf(99, 107), 199, 187}), Rewritten({Replace(2, 2, {110, 116})})),
        Row(24, Word({98, 89, 97, 132}), Rewritten({Replace(2, 2, {152})})),
        Row(25, Ends({86, 109, 114}), Rewritten({Replace(1, 1, {227}), Refresh()})),

        Row(26, P1 == 87, {InsertAtCaret({119}), Set(Flag::OPending)}),
        Row(27, P1 == 132, {Replace(1, 1, {152}), Set(Flag::OPending)}),
        Row(28, P1.in(IsVowelLetter) || P1.in(IsPostSign) || P1.in(IsBoundary) || P2.in(IsPreSign),
            Pending(kVowel)),
        // The inherent vowel of a cluster or a consonant, unless a sign is
        // already in front of it.
        Row(29, kClusterBase && P4.in(IsPreSign), Pending(kVowel)),
        Row(30, kClusterBase, Pending()),
        Row(31, P1 == 89 && P3.in(IsPreSign), Pending(kVowel)),
        Row(32, P1 == 89, Pending()),
        Row(33, kConjunctEnd && P3.in(IsPreSign), Pending(kVowel)),
        Row(34, kConjunctEnd, Pending()),
        Row(35, P1.in(IsConsonant), Pending()),
        // The default.
        Row(36, Always, {}),
    }};

}  // namespace

void KeyO(Engine& e) {
  Ctx c(e);
  // NoJoin is left for rules 13 to 15, which read it as the key before left it.
  Do({Clear(Flag::NoAspirate), Clear(Flag::OFormPending), If(InDocBox, {Clear(Flag::IPending)}),
      Clear(Flag::SkipNextA),
      If(On(Flag::ModeToggled), {Clear(Flag::ModeToggled), Clear(Flag::OPending)})},
     c);
  Run(kKeyO, c);
}

}  // namespace engine
