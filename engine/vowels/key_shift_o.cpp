// The key O: the two-part sign around the cluster before the caret (101, or
// 159 at a word start, in front of it; 97 behind it), or the independent O
// 139 where no consonant can carry it. Whatever it writes, it leaves
// OFormPending for the Zemvik key, which also runs this handler, without a
// key, to turn an o that confirmed the inherent vowel into O.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::ClusterInWord;
using vowels::HasConjunctGlyph;
using vowels::IsConjunctPair;

namespace {

const Steps kVowel = {InsertAtCaret({139})};

// The sign around the last k glyphs: `sign` in front, 97 behind.
Steps Split(int k, Code sign) { return {InsertBeforeCluster(k, {std::move(sign)}, {97})}; }

// T: the cluster ends in a tail glyph, or a joiner stands among its last glyphs.
const Cond kTailEnd = vowels::EndsInPhalaOr224At3;
// E: the tail end with a conjunct glyph before it; F: a conjunct end. A 131
// at the place named does not count.
const Cond kE = kTailEnd && HasConjunctGlyph(P3, P2) && P3 != 131;
const Cond kF = HasConjunctGlyph(P2, P1) && P2 != 131;

const Cond kJoinedEnd = P4 == 224 && IsConjunctPair(P3, P2) && P1.in(IsConjunctTail);
const Cond kJoinedEndYa = P5 == 224 && IsConjunctPair(P4, P3) && P2.in(IsConjunctTail) && P1 == 89;
const Cond kPairEndYa = IsConjunctPair(P4, P3) && P2.in(IsConjunctTail) && P1 == 89;
const Cond kRPhalaYa = P1 == 89 && P2.in({227, 228}) && P3.in(IsConsonant) && P4.in(IsHalfForm);
const Cond kJoinedYa = P1 == 89 && P4 == 224 && (P2.in(IsConjunctTail) || P3.in(IsHalfForm));
const Cond kJoinedPair = P3 == 224 && IsConjunctPair(P2, P1);

const Cond kJoiningHalfAt3 = P3.in(IsJoiningHalfForm) || P3.in({243, 253});
const Cond kJoiningHalfAt2 = P2.in(IsJoiningHalfForm) || P2.in({243, 253});
// A half form that takes the consonant after it, that consonant and a tail
// or the tilde.
const Cond kHalfFormCluster =
    (vowels::HalfFormCluster || vowels::TildedHalfFormCluster) && kJoiningHalfAt3;

const RuleTable kKeyShiftO{
    "KeyShiftO",
    {
        Row(1, Caret == 0 || P1 == 10, kVowel),
        Row(2, P1.in(IsPreSign), {}),
        Row(3, P1.in(IsBoundary) || P1.in(IsVowelLetter), kVowel),
        DocRow(4, Ends({115, 97, 199, 187, 212, 110}), {Replace(1, 1, {101, 110, 97})}),
        Row(5, P1 == 89 && P3.in(IsPreSign), kVowel),
        Row(6, P2 == 224 && P1.in(IsConsonant) && P3.in(IsPreSign), kVowel),

        // Clusters: a pre-base sign in front takes 139, else the split.
        Row(7, kJoinedEnd && P5.in(IsPreSign), kVowel),
        Row(8, kJoinedEnd, Split(4, 101)),
        Row(9, kJoinedEndYa && P6.in(IsPreSign), kVowel),
        Row(10, kJoinedEndYa, Split(5, 101)),
        Row(11, kPairEndYa && P5.in(IsPreSign), kVowel),
        Row(12, kPairEndYa && P5.in(IsBoundaryNoW), Split(4, 159)),
        Row(13, kPairEndYa, Split(4, 101)),
        // Rows 11 to 13 take every window of rows 14 to 16 first (227 and 228
        // are conjunct tails), with the same edits.
        Row(14, kRPhalaYa && P5.in(IsPreSign), kVowel),
        Row(15, kRPhalaYa && (Len == 4 || P5.in(IsBoundaryNoW)), Split(4, 159)),
        Row(16, kRPhalaYa, Split(4, 101)),
        Row(17, kJoinedYa && P5.in(IsPreSign), kVowel),
        // The shape leaves the glyph before the tail open; it may be a
        // boundary, and the split must not reach into the word before it.
        Row(18, kJoinedYa && ClusterInWord(4), Split(4, 101)),
        Row(19, kJoinedPair && P4.in(IsPreSign), kVowel),
        Row(20, kJoinedPair, Split(3, 101)),
        Row(21, P1 == 132, {Replace(1, 1, {101, 152, 97})}),
        // The conjunct glyph 250 is a boundary too: no sign goes in front of it.
        FindRow(After(21, 1),
                P3 == 224 && ((P2.in(IsConjunctGlyph) && P1.in(IsConjunctGlyph)) ||
                              (P2.in(IsConsonant) && P1.in(IsClosingTail)) ||
                              (P2.in(IsJoiningHalfForm) && P1.in(IsConsonant))) &&
                    ClusterInWord(3),
                Split(3, 101)),
        // Row 20 takes every window of this row first, with the same edit.
        Row(22, Ends({224, 68, 213}), Split(3, 101)),
        Row(23, P3 == 198 && P2 == 70 && P1.in({227, 228}), Split(3, 101)),
        Row(24, P1.in(IsRPhala), kVowel),
        Row(25, Len == 1 || P2.in(IsBoundaryNoW), Split(1, 159)),
        DocRow(26, P3 == 224 && P2.in(IsConsonant) && P1.in(IsConsonant), Split(1, 101)),
        FindRow(26, P3 == 224 && P2.in(IsConsonant) && P1.in(IsConsonant), Split(1, 159)),

        // The tail end with a conjunct glyph before it.
        // Its shape leaves a glyph open that may be a boundary, as in row 18.
        Row(27, kE && P4.in(IsVowelLetter) && ClusterInWord(3), Split(3, 101)),
        Row(28, kE && P2 == 224 && P1.in(IsConsonant) && P3.in(IsBoundaryNoW), Split(2, 159)),
        Row(29, kE && P2 == 224 && P1.in(IsConsonant), Split(2, 101)),
        Row(30, (kE && P2.in(IsPostSign)) || (kE && P4.in(IsPreSign)), kVowel),
        Row(31, kE && P2.in(IsConsonant) && kJoiningHalfAt3 && P4.in(IsBoundaryNoW), Split(3, 159)),
        Row(32, kE && P2.in(IsConsonant) && kJoiningHalfAt3, Split(3, 101)),
        Row(33, kE && P3.in(IsTwoPartConjunct) && P2.in(IsTwoPartConjunct) && P4.in(IsBoundaryNoW), Split(3, 159)),
        Row(34, kE && P3.in(IsTwoPartConjunct) && P2.in(IsTwoPartConjunct), Split(3, 101)),
        Row(35, kE && P3.in(IsTwoPartConjunct) && P2.in(IsConsonant) && P4.in(IsBoundaryNoW), Split(2, 159)),
        Row(36, kE && P3.in(IsTwoPartConjunct) && P2.in(IsConsonant), Split(2, 101)),
        Row(37, kE && P4.in(IsConsonant) && P3.in(IsClosingTail) && P2.in(IsConsonant) &&
                    P5.in(IsBoundaryNoW),
            Split(2, 159)),
        Row(38, kE && P4.in(IsConsonant) && P3.in(IsClosingTail) && P2.in(IsConsonant), Split(2, 101)),
        Row(39, kE && P3.in(IsConsonant) && P2.in(IsClosingTail) && P4.in(IsBoundaryNoW), Split(3, 159)),
        Row(40, kE && P3.in(IsConsonant) && P2.in(IsClosingTail), Split(3, 101)),
        Row(41, kE, {}),

        // The tail end alone.
        // A sign already in front of the two glyphs (at Prev3) takes 139
        // behind them, as at Prev2.
        Row(42, kTailEnd && (P2.in(IsPreSign) || P2.in(IsPostSign) || P3.in(IsPreSign)), kVowel),
        Row(43, kTailEnd && P3.in(IsBoundaryNoW), Split(2, 159)),
        Row(44, kTailEnd, Split(2, 101)),

        // A conjunct end.
        Row(45, kF && P3.in(IsVowelLetter), Split(2, 101)),
        // A sign already in front of a half form, a consonant and a closing
        // tail takes 139 behind them; row 55 would split them with a second sign.
        Row(46,
            (kF && P1.in(IsPostSign)) || (kF && P3.in(IsPreSign)) ||
                (kF && vowels::SignedHalfFormCluster),
            kVowel),
        Row(47, kF && kJoiningHalfAt2 && P1.in(IsConsonant) && P3.in(IsBoundaryNoW), Split(2, 159)),
        Row(48, kF && kJoiningHalfAt2 && P1.in(IsConsonant), Split(2, 101)),
        Row(49, kF && P2.in(IsTwoPartConjunct) && P1.in(IsTwoPartConjunct) && P3.in(IsBoundaryNoW), Split(2, 159)),
        Row(50, kF && P2.in(IsTwoPartConjunct) && P1.in(IsTwoPartConjunct), Split(2, 101)),
        Row(51, kF && P2.in(IsTwoPartConjunct) && P1.in(IsConsonant) && P3.in(IsBoundaryNoW), Split(1, 159)),
        Row(52, kF && P2.in(IsTwoPartConjunct) && P1.in(IsConsonant), Split(1, 101)),
        Row(53, kF && P3.in(IsConsonant) && P2.in(IsClosingTail) && P1.in(IsConsonant), Split(1, 101)),
        Row(54, kF && P2.in(IsConsonant) && P1.in(IsClosingTail) && P3.in(IsBoundaryNoW), Split(2, 159)),
        // A half form in front of the consonant and its tail is part of their
        // cluster: the sign goes in front of it, as rows 31 and 32 put it for
        // the tails of the tail end, not between it and its consonant.
        Row(After(54, 1), kF && kHalfFormCluster && P4.in(IsBoundaryNoW), Split(3, 159)),
        Row(After(54, 2), kF && kHalfFormCluster, Split(3, 101)),
        Row(55, kF && P2.in(IsConsonant) && P1.in(IsClosingTail), Split(2, 101)),
        Row(56, kF, {}),

        Row(57, P1.in(IsPostSign) || P2.in(IsPreSign), kVowel),
        Row(58, P1.in(IsConsonant), Split(1, 101)),
        Row(59, Always, {}),
    }};

}  // namespace

void KeyShiftO(Engine& e) {
  Ctx c(e);
  Do({Clear(Flag::NoAspirate), Set(Flag::NoJoin), Set(Flag::OFormPending),
      If(InDocBox, {Clear(Flag::IPending)}), Clear(Flag::SkipNextA),
      If(On(Flag::ModeToggled), {Clear(Flag::ModeToggled), Clear(Flag::OPending)})},
     c);
  Run(kKeyShiftO, c);
}

}  // namespace engine
