// The key E: the sign 69 (111 at a word start) in front of the cluster before
// the caret, and the independent vowel 138 where no cluster takes the sign.
// The Zemvik key also runs it, after deleting an e-sign and refilling the
// window, to turn that e into E.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::ClusterInWord;
using vowels::EndsInPhalaOr224At3;
using vowels::IsConjunctTriple;

namespace {

const Steps kVowel = {InsertAtCaret({138})};

// The sign in front of the k glyphs before the caret: 111 when the slot `by`
// is a word boundary, else 69.
Step SignBy(int k, Slot by) { return InsertBeforeCluster(k, {Pick(by.in(IsBoundaryNoW), 111, 69)}); }
Step Sign(int k, int sign) { return InsertBeforeCluster(k, {sign}); }

// A pending o, or a sign already before the cluster at `before`: 138 at the
// caret instead of the edit.
Step Guard(Slot before, Step edit) {
  return If(On(Flag::OPending) || before.in(IsPreSign), kVowel, {std::move(edit)});
}

const auto [kPhalaConj, kPhalaPlain, kConj, kPlain] = vowels::GroupsBy(EndsInPhalaOr224At3);

// A half form that takes the consonant after it (row a at base slot 2), that
// consonant and a tail or the tilde.
const Cond kHalfFormCluster =
    (vowels::HalfFormCluster || vowels::TildedHalfFormCluster) && vowels::TwoGlyphA(2);

const RuleTable kKeyShiftE{
    "KeyShiftE",
    {
        Row(1, P1.in(IsPreSign), {}),
        Row(2, P1 == 10 || Caret == 0 || P1.in(IsBoundary), kVowel),
        Row(3, P4 == 224 && IsConjunctTriple(P3, P2, P1), {Guard(P5, Sign(4, 69))}),
        Row(4, P5 == 224 && IsConjunctTriple(P4, P3, P2) && P1 == 89, {Guard(P6, Sign(5, 69))}),
        Row(5, IsConjunctTriple(P4, P3, P2) && P1 == 89, {Guard(P5, SignBy(4, P5))}),
        Row(6, P3 == 224 && P2.in(IsHalfForm) && (P1.in(IsConjunctTail) || P1.in(IsConsonant)),
            {Guard(P4, Sign(3, 111))}),
        Row(7, P2 == 224 && P1.in(IsConsonant), {Guard(P3, Sign(2, 111))}),
        Row(8, On(Flag::OPending), kVowel),
        // The sign branch needs the cluster inside the word; 138 at the caret does not.
        Row(9, P4 == 224 && P1 == 89 && (P2.in(IsConjunctTail) || P3.in(IsHalfForm)) &&
                   (P5.in(IsPreSign) || ClusterInWord(4)),
            {If(P5.in(IsPreSign), kVowel, {Sign(4, 69)})}),
        Row(10, P3 == 224 && (P1.in(IsConjunctTail) || P2.in(IsHalfForm)) && P4.in(IsPreSign),
            kVowel),
        // The slots are tested crosswise to rule 10.
        Row(11, P3 == 224 && (P2.in(IsConjunctTail) || P1.in(IsHalfForm)) && ClusterInWord(3) &&
                    P4.notIn(IsPreSign),
            {Sign(3, 69)}),
        Row(12, P1.in({97, 79}), kVowel),
        Row(13, P1 == 138, kVowel),
        // Whatever glyph stands before the caret, it starts a word here.
        Row(14, P2.in(IsBoundaryNoW) || Len == 1, {Sign(1, 111)}),
        // A toggled mode is settled only by the calls that get this far.
        GoOn(0, On(Flag::ModeToggled), {Clear(Flag::ModeToggled), Clear(Flag::OPending)}),
        Row(15, P1.in(IsVowelLetter) || P1.in(IsRPhala), kVowel),
        Row(16, P1 == 132, {Replace(1, 1, {69, 152})}),

        // The cluster ends in a phala glyph: the base glyph is Prev2.
        Row(17, kPhalaConj && (P4.in(IsPreSign) || P2.in(IsPostSign)), kVowel),
        Row(18, kPhalaConj && P1.in(IsConsonant), {Sign(1, 69)}),
        Row(19, kPhalaConj && vowels::TwoGlyphA(2), {SignBy(3, P4)}),
        Row(20, kPhalaConj && vowels::TwoGlyphB(2), {SignBy(3, P4)}),
        Row(21, kPhalaConj && vowels::TwoGlyphC(2), {SignBy(2, P4)}),
        Row(22, kPhalaConj && vowels::TwoGlyphD(2), {SignBy(2, P5)}),
        Row(23, kPhalaConj && vowels::TwoGlyphE(2), {SignBy(3, P4)}),
        Row(24, kPhalaConj && vowels::TwoGlyphF(2), {SignBy(2, P4)}),
        Row(25, kPhalaConj, {}),
        Row(26, kPhalaPlain && (P3.in(IsPreSign) || P2.in(IsPostSign)), kVowel),
        Row(27, kPhalaPlain, {SignBy(2, P3)}),

        // No phala ending: the base glyph is Prev1.
        // A sign in front of a half form, a consonant and a tail is that
        // cluster's own, whatever the half form: 138 behind it, no second
        // sign inside it, as the O key's guard gives.
        Row(28, kConj && (P1.in(IsPostSign) || P3.in(IsPreSign) ||
                          vowels::SignedHalfFormCluster),
            kVowel),
        Row(29, kConj && vowels::TwoGlyphA(1), {SignBy(2, P3)}),
        Row(30, kConj && vowels::TwoGlyphB(1), {SignBy(2, P3)}),
        Row(31, kConj && vowels::TwoGlyphC(1), {SignBy(1, P3)}),
        Row(32, kConj && vowels::TwoGlyphD(1), {SignBy(1, P4)}),
        // The half form in front of the consonant and its tail belongs to
        // their cluster, as in rule 19: the sign goes in front of all three.
        Row(After(32, 1), kConj && kHalfFormCluster, {SignBy(3, P4)}),
        Row(33, kConj && vowels::TwoGlyphE(1), {SignBy(2, P3)}),
        Row(34, kConj && vowels::TwoGlyphF(1), {SignBy(1, P3)}),
        Row(35, kConj, {}),
        Row(36, kPlain && P2.in(IsPreSign), kVowel),
        Row(37, kPlain && P1 == 73, kVowel),
        // A word start was taken by rule 14.
        // A consonant that carries its u-sign (251, 155 and the like) takes
        // no sign: rule 39.
        Row(38, kPlain && P1.in(IsConsonant) && P1.notIn(IsPostSign), {Sign(1, 69)}),
        Row(39, Always, {}),
    }};

}  // namespace

void KeyShiftE(Engine& e) {
  Ctx c(e);
  Do({Set(Flag::NoJoin), Clear(Flag::NoAspirate), Clear(Flag::OFormPending), Clear(Flag::IPending),
      Clear(Flag::SkipNextA)},
     c);
  Run(kKeyShiftE, c);
}

}  // namespace engine
