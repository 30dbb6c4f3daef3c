// The key a: the a-sign 97 behind the consonant or cluster before the caret,
// the independent a 86 where no consonant can carry it, the glide 121 97 after
// a vowel or a sign, and after a pending o the o-sign around the cluster (101,
// or 159 at a word start, in front of it; 97 121 97 behind it).
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::HasConjunctGlyph;
using vowels::IsConjunctPair;

namespace {

const Steps kGlide = {InsertAtCaret({121, 97})};
const Steps kSign = {InsertAtCaret({97})};
// The plain a-sign whose second a writes nothing.
const Steps kSignOnce = {InsertAtCaret({97}), Set(Flag::SkipNextA)};

// The o-sign around the last k glyphs: `sign` in front, 97 121 97 behind.
Steps Split(int k, Code sign) { return {InsertBeforeCluster(k, {std::move(sign)}, {97, 121, 97})}; }
// 159 when the slot in front of the cluster starts a word, else 101.
Code StartBy(Slot before) { return Pick(before.in(IsBoundaryNoW), 159, 101); }

const Cond kPending = On(Flag::OPending);
const Cond kRPhalaTailAt1 = P1.in({227, 228});
const Cond kRPhalaTailAt2 = P2.in({227, 228});

// 224, a conjunct pair and a b-phala.
const Cond kJoinedEnd = P4 == 224 && IsConjunctPair(P3, P2) && P1.in(IsClusterEnd);
// The same with the mark 89 behind it.
const Cond kJoinedEndYa = P5 == 224 && IsConjunctPair(P4, P3) && P2.in(IsClusterEnd) && P1 == 89;
const Cond kPairEnd = IsConjunctPair(P3, P2) && P1.in(IsClusterEnd);
const Cond kPairEndYa = IsConjunctPair(P4, P3) && P2.in(IsClusterEnd) && P1 == 89;
const Cond kJoinedPairYa = P4 == 224 && IsConjunctPair(P3, P2) && P1 == 89;
// A half form, a consonant and an r-phala form, with or without the mark.
const Cond kRPhalaCluster = kRPhalaTailAt1 && P3.in(IsHalfForm) && P2.in(IsConsonant);
const Cond kRPhalaClusterYa = kRPhalaTailAt2 && P1 == 89 && P4.in(IsHalfForm) && P3.in(IsConsonant);
// A consonant or half form and a conjunct tail.
const Cond kTailPairAt2 = (P3.in(IsConsonant) || P3.in(IsHalfForm)) && P2.in(IsConjunctTail);
// A cluster of three: a half form, a consonant and the mark, or a tail pair and
// one glyph more. A consonant after the tail starts a cluster of its own (row
// 66), and a vowel letter after it is none (the glide of row 34a).
const Cond kThree = kPending && ((P1 == 89 && P3.in(IsHalfForm) && P2.in(IsConsonant)) ||
                                 (kTailPairAt2 && P1.notIn(IsConsonant)));
const Cond kJoinedPair = P3 == 224 && IsConjunctPair(P2, P1);
// A half form, a consonant and a tail that closes their cluster, with the
// mark behind them: one cluster, as without the mark. As in HalfFormCluster,
// the tail must be a conjunct tail, which keeps the tilde 131 out.
const Cond kHalfFormClusterYa = vowels::ClosedHalfFormClusterYa && P2.in(IsConjunctTail);
// A half form, a consonant, a tail that closes their cluster and the tilde.
const Cond kTildedTailCluster = P4.in(IsHalfForm) && P3.in(IsConsonant) && P2.in(IsClosingTail) &&
                                P2.in(IsConjunctTail) && P1 == 131;
// The joiner 224 right in front of a cluster, with no sign in front of it:
// the o-sign goes in front of the 224, as row 12a puts it.
Cond JoinedBefore(Slot joiner, Slot before) { return joiner == 224 && before.notIn(IsPreSign); }
// A two-glyph cluster; its first glyph must lie in the word, or the split
// would put the sign into the word before. These guards (rows 40a, 41, 43)
// read IsBoundary, the set by which row 2 starts a new word with 86: a glyph
// after which this key starts a word is no part of a cluster before it.
const Cond kTwo = kPending && (P2.in(IsHalfForm) || P1.in(IsConjunctTail));

const RuleTable kKeyA{
    "KeyA",
    {
        Row(1, P1.in(IsPreSign), {}),
        Row(2, Caret == 0 || P1.in(IsBoundary), {InsertAtCaret({86})}),
        Row(3, P1 == 72 && P2.notIn(IsPreSign), kSign),
        Row(4, On(Flag::SkipNextA), {Clear(Flag::SkipNextA)}),
        Row(5, Len == 1 && P1.in({136, 134}), {InsertAtCaret({86})}),
        Row(6, P1 == 134 && On(Flag::IAfterCluster), {InsertAtCaret({121, 97}), Clear(Flag::IAfterCluster)}),
        Row(7, P1 == 136 && P2.in(IsBoundary), kGlide),
        // The glide the key i wrote becomes 134 121 97; where a y wrote it
        // behind the i's 134 already, the a-sign goes behind it alone.
        Row(8, P1 == 121 && On(Flag::IAfterCluster),
            {If(P2 == 134, kSign, {Replace(1, 1, {134, 121, 97})}), Clear(Flag::IAfterCluster)}),
        Row(9, P1 == 89 && P2.in(IsUSign), kGlide),
        Row(10, P1 == 224, {Replace(1, 1, {114, 114, 97})}),
        Row(11, P1 == 79, kGlide),

        // Clusters: after a pending o the split, after a sign the glide,
        // else the a-sign. The key e leaves the o pending: a split where its
        // sign stands in front of the cluster would write a second sign
        // (rows 23, 31 and 66 ask that none stands there).
        Row(12, kJoinedEnd && kPending, Split(4, 101)),
        // Rows 12a and 13a: rows 12 and 13 for the other tails that close a
        // half form's cluster.
        Row(After(12, 1),
            kPending && P4 == 224 && vowels::HalfFormCluster && P5.notIn(IsPreSign),
            Split(4, 101)),
        Row(13, kJoinedEnd && P5.in(IsPreSign), kGlide),
        Row(After(13, 1), P4 == 224 && vowels::HalfFormCluster && P5.in(IsPreSign), kGlide),
        Row(14, kJoinedEnd, kSign),
        Row(15, kJoinedEndYa && kPending, Split(5, 101)),
        Row(16, kJoinedEndYa && P6.in(IsPreSign), kGlide),
        Row(17, kJoinedEndYa, kSign),
        // With a pending o too, a sign in front of the cluster is its own:
        // row 20's glide, not a second sign in front of it.
        Row(After(17, 1), kPairEnd && kPending && P4.in(IsPreSign), kGlide),
        Row(18, kPairEnd && kPending && P4.in(IsBoundaryNoW), Split(3, 159)),
        Row(19, kPairEnd && kPending, Split(3, 101)),
        Row(20, kPairEnd && P4.in(IsPreSign), kGlide),
        Row(21, kPairEnd, kSign),
        Row(22, kPairEndYa && kPending && P5.in(IsBoundaryNoW), Split(4, 159)),
        Row(23, kPairEndYa && kPending && P5.notIn(IsPreSign), Split(4, 101)),
        Row(24, kPairEndYa && P5.in(IsPreSign), kGlide),
        Row(25, kPairEndYa, kSign),
        Row(26, kJoinedPairYa && P5.in(IsPreSign), kGlide),
        Row(27, kJoinedPairYa && Off(Flag::OPending), kSign),
        Row(28, kJoinedPairYa, Split(4, 101)),
        Row(29, kRPhalaTailAt2 && P1 == 89 && P5.in(IsPreSign) && P4.in(IsHalfForm) && P3.in(IsConsonant),
            kGlide),
        Row(30, kRPhalaCluster && kPending && P4.in(IsBoundaryNoW), Split(3, 159)),
        Row(31, kRPhalaCluster && kPending && P4.notIn(IsPreSign), Split(3, 101)),
        Row(32, kRPhalaCluster && P4.in(IsPreSign), kGlide),
        Row(33, kRPhalaClusterYa && kPending && P5.in(IsBoundaryNoW), Split(4, 159)),
        Row(34, kRPhalaClusterYa && kPending, Split(4, 101)),
        Row(After(34, 1), kPending && kTailPairAt2 && P1.in(IsVowelLetter), kGlide),
        // The half form in front of the consonant, its tail and the mark is
        // part of their cluster: the sign goes in front of all four, or where
        // a sign stands there already, the glide behind them.
        Row(After(34, 2), kPending && kHalfFormClusterYa && P5.in(IsPreSign), kGlide),
        Row(After(34, 3), kPending && kHalfFormClusterYa && P5.in(IsBoundaryNoW), Split(4, 159)),
        // A joiner 224 in front of the four: the sign goes in front of it too.
        Row(After(34, 4), kPending && kHalfFormClusterYa,
            {If(JoinedBefore(P5, P6), Split(5, 101), Split(4, 101))}),
        Row(35, kThree && P4.in(IsBoundaryNoW), Split(3, 159)),
        // A half form in front of the consonant, its closing tail and the
        // tilde is part of their cluster: the sign goes in front of all four,
        // 159 or 101 chosen as in rows 34c and 34d.
        Row(36, kThree,
            {If(kTildedTailCluster && P5.notIn(IsPreSign), Split(4, StartBy(P5)), Split(3, 101))}),
        Row(37, P1.in({227, 228, 89}) && P2.in(IsConsonant) && kPending && P3.in(IsBoundaryNoW),
            Split(2, 159)),
        // A joiner 224 in front of the consonant: the sign goes in front of it.
        Row(38, P1.in({227, 228, 89}) && P2.in(IsConsonant) && kPending,
            {If(JoinedBefore(P3, P4), Split(3, 101), Split(2, 101))}),
        Row(39, kJoinedPair && P4.in(IsPreSign), kGlide),
        Row(40, kJoinedPair && kPending, Split(3, 101)),
        // A conjunct tail right after a boundary is a cluster of its own.
        Row(After(40, 1), kPending && P2.in(IsBoundary) && P1.in(IsConjunctTail),
            Split(1, StartBy(P2))),
        Row(41, kTwo && P2.notIn(IsBoundary) && P3.in(IsBoundaryNoW), Split(2, 159)),
        Row(42, P1.in({77, 211, 212, 213, 255}) && P3 == 224 && P2.in(IsConsonant), kGlide),
        // A half form, a consonant and a tail are one cluster, as in rows 18
        // and 19: the sign goes in front of all three, or where a sign stands
        // there already, the glide behind them.
        Row(After(42, 1), kPending && P4.in(IsPreSign) && vowels::HalfFormCluster, kGlide),
        Row(After(42, 2), kPending && vowels::HalfFormCluster && P4.in(IsBoundaryNoW),
            Split(3, 159)),
        Row(After(42, 3), kPending && vowels::HalfFormCluster, Split(3, 101)),
        Row(43, kTwo && P2.notIn(IsBoundary) && P1.notIn(IsVowelLetter), Split(2, 101)),
        Row(44, P2 == 224 && P1.in(IsConsonant) && kPending, Split(2, 101)),
        Row(45, P2 == 224 && P1.in(IsConsonant) && P3.in(IsPreSign), kGlide),
        Row(46, P2 == 224 && P1.in(IsConsonant), kSign),

        // Words with forms of their own.
        Row(47, Word({65, 76}), {Replace(2, 1, {86}), CaretMove(1), InsertAtCaret({97})}),
        Row(48, Word({134, 110, 101, 83}), {InsertAtCaret({86})}),
        Row(49, Word({98, 89, 97, 132}), {Replace(2, 2, {152, 97})}),
        Row(50, Word({AnyOf(111, 69), 115}), {Replace(2, 2, {115, 89, 97})}),
        Row(51, Word({106, 81}), {Replace(2, 1, {90}), CaretMove(1), InsertAtCaret({77, 97})}),
        Row(52, Word({86, 136}), kGlide),
        // The dispatcher has turned the 135 into 116 already; the window
        // still shows the 135.
        Row(53, Word({116, 105, 82, 135}), {Replace(1, 1, {116, 97})}),
        Row(54, Word({106, 84}), {Replace(2, 1, {90}), CaretMove(1), InsertAtCaret({97})}),
        Row(55, Ends({65, 112, 115, 114}), {Replace(3, 1, {204}), CaretMove(2), InsertAtCaret({97})}),
        Row(56, Word({106, 97, 116, 110}), {Replace(4, 1, {90}), CaretMove(3), InsertAtCaret({97})}),
        Row(57, Word({98, 89, 75, 89}), {InsertBeforeCluster(2, {97}, {97})}),
        Row(58, Word({115, 80, 70, 119}), {InsertAtCaret({121, 89, 97})}),
        Row(59, Word({133, 81}), {Replace(1, 1, {107, 75, 97})}),
        Row(60, Ends({98, 89, 121}), {Replace(1, 1, {97, 121, 97})}),
        Row(61, Ends({86, 131}), {}),
        Row(62, Word({68, 97, 107}), {Replace(3, 1, {122}), CaretMove(2), InsertAtCaret({97})}),
        Row(63, P2.in(IsBoundary) && P1 == 134, kGlide),
        Row(64, P1 == 119, kGlide),

        // A single consonant, vowels and signs, and the plain cases.
        Row(65, kPending && P2.in(IsBoundaryNoW), Split(1, 159)),
        Row(66, kPending && P1.in(IsConsonant) && P2.notIn(IsPreSign), Split(1, 101)),
        Row(67, P1.in(IsVowelLetter) && (P2 == 97 || P2.in(IsPreSign)) && P3.in(IsConsonant), kGlide),
        Row(68, P1.in(IsPostSign) || P1.in(IsRPhala), kGlide),
        Row(69, P1.in(IsVowelLetter) && (P2.in(IsPostSign) || P2.in(IsConsonant)), kGlide),
        Row(70, P1.in(IsVowelLetter), {InsertAtCaret({86})}),
        Row(71, P1 == 132, {Replace(1, 1, {152, 97})}),
        // A sign in front of a half form, a consonant and a closing tail is
        // the cluster's own, the mark behind them too (row 78 without it).
        Row(72, P1 == 89 && HasConjunctGlyph(P3, P2) &&
                    (P4.in(IsPreSign) || vowels::SignedHalfFormClusterYa),
            kGlide),
        Row(73, P1 == 89 && HasConjunctGlyph(P3, P2), kSignOnce),
        Row(74, P1 == 89 && P3.in(IsPreSign), kGlide),
        Row(75, P1 == 89 && P3.in(IsVowelLetter), kSign),
        Row(76, P1 == 89 && Off(Flag::OPending), kSignOnce),
        Row(77, P1 == 89, kGlide),
        // A sign in front of a half form, a consonant and a closing tail is
        // the cluster's own: the glide, not a plain a-sign on a signed cluster.
        // So is a sign right in front of a lone conjunct glyph (row 80's test,
        // which row 79 would take first).
        Row(78,
            HasConjunctGlyph(P2, P1) &&
                (P3.in(IsPreSign) || P2.in(IsPreSign) || vowels::SignedHalfFormCluster),
            kGlide),
        Row(79, HasConjunctGlyph(P2, P1), kSignOnce),
        Row(80, P2.in(IsPreSign), kGlide),
        Row(81, Off(Flag::OPending), kSignOnce),
        Row(82, Always, kGlide),
    }};

// The key A writes its letter wherever the caret stands, but not behind a
// pre-base sign unless a line was just begun.
const RuleTable kKeyShiftA{
    "KeyShiftA",
    {
        Row(1, P1 == 10 || Caret == 0, {InsertAtCaret({65})}),
        Row(2, On(Flag::AfterEnter), {InsertAtCaret({65}), Clear(Flag::AfterEnter)}),
        Row(3, P1.in(IsPreSign), {}),
        // The default.
        Row(4, Always, {InsertAtCaret({65})}),
    }};

}  // namespace

void KeyA(Engine& e) {
  Ctx c(e);
  Do({Set(Flag::NoJoin), Clear(Flag::NoAspirate), Clear(Flag::OFormPending), Clear(Flag::IPending)}, c);
  Run(kKeyA, c);
}

void KeyShiftA(Engine& e) {
  Ctx c(e);
  Do({Clear(Flag::NoAspirate), Set(Flag::NoJoin), Clear(Flag::OFormPending), Clear(Flag::IPending)}, c);
  Run(kKeyShiftA, c);
}

}  // namespace engine
