// The key u: the short-u sign behind the consonant or cluster, in the shape
// the consonant's class asks for (117, 153, or 155 after the r forms), in
// front of a trailing mark 89, or fused with the consonant; the independent
// u 136 where no consonant can carry it; and after a pending o the sign 101
// (159 at a word start) in front of the cluster with 79 behind it.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::ClusterInWord;
using vowels::HasConjunctGlyph;
using vowels::IsConjunctPair;

namespace {

Steps Insert(int code) { return {InsertAtCaret({code})}; }
Steps Repainted(int code) { return {InsertAtCaret({code}), Refresh()}; }
const Steps kVowel = Insert(136);

// The two-part sign around the last k glyphs: `sign` in front, 79 behind.
Steps Split(int k, Code sign) { return {InsertBeforeCluster(k, {std::move(sign)}, {79})}; }
// 159 when the cluster starts a word, else 101.
Code StartIf(Cond wordStart) { return Pick(std::move(wordStart), 159, 101); }
Code StartBy(Slot before) { return StartIf(before.in(IsBoundaryNoW)); }

// The sign in front of the mark 89 (or another last glyph); the caret goes
// back behind it.
Steps BeforeLast(int sign) { return {InsertBeforeCluster(1, {sign})}; }
Steps BeforeLastRepainted(int sign) { return {InsertBeforeCluster(1, {sign}), Refresh()}; }
// The base under the mark becomes its fused form; the caret goes back behind the mark.
Steps BaseBecomes(int fused) { return {Replace(2, 1, {fused}), CaretMove(1)}; }

const Cond kPending = On(Flag::OPending);
const Cond kClear = Off(Flag::OPending);
// With the mark 89: a conjunct glyph under it, or none.
const Cond kClusterBase = P1 == 89 && HasConjunctGlyph(P3, P2);
const Cond kPlainBase = P1 == 89 && !HasConjunctGlyph(P3, P2);
const Cond kConjunctEnd = HasConjunctGlyph(P2, P1);

const Cond kJoinedEnd = P4 == 224 && IsConjunctPair(P3, P2) && P1.in(IsConjunctTail);
const Cond kJoinedEndYa = P1 == 89 && P5 == 224 && IsConjunctPair(P4, P3) && P2.in(IsConjunctTail);
const Cond kPairEnd = IsConjunctPair(P3, P2) && P1.in(IsConjunctTail);
const Cond kPairEndYa = P1 == 89 && IsConjunctPair(P4, P3) && P2.in(IsConjunctTail);
const Cond kJoinedYa = P1 == 89 && P4 == 224 && (P3.in(IsHalfForm) || P2.in(IsConjunctTail));
// A two-glyph cluster; both its glyphs must lie in the word, or the split
// would put the sign into the word before (a half form may stand before a
// boundary: the u after that boundary is the independent one). This guard of
// rows 18 and 19, and those of rows 17a and 39, read IsBoundary, the set by
// which row 26 writes the independent u 136 after a word's end: a glyph after
// which this key starts a word is no part of a cluster before it.
const Cond kTwo = kPending && (P2.in(IsHalfForm) || P1.in(IsConjunctTail)) && P2.notIn(IsBoundary) &&
                  P1.notIn(IsBoundary);

const Cond kJoiningHalfAt3 = P3.in({243, 253}) || P3.in(IsJoiningHalfForm);
const Cond kJoiningHalfAt2 = P2.in({243, 253}) || P2.in(IsJoiningHalfForm);

const RuleTable kKeyU{
    "KeyU",
    {
        Row(1, On(Flag::ADropped), {InsertAtCaret({136}), Clear(Flag::ADropped)}),
        Row(2, P1 == 224, {Replace(1, 1, {114, 114, 155})}),

        // Clusters with a conjunct pair and a tail, joined or not.
        Row(3, kJoinedEnd && P5.in(IsPreSign), kVowel),
        Row(4, kJoinedEnd && kPending, Split(4, StartIf(Len == 4 || P5.in(IsBoundaryNoW)))),
        Row(5, kJoinedEnd, Repainted(117)),
        Row(6, kJoinedEndYa && P6.in(IsPreSign), kVowel),
        Row(7, kJoinedEndYa && kPending, Split(5, StartIf(Len == 5 || P6.in(IsBoundaryNoW)))),
        Row(8, kJoinedEndYa, Repainted(117)),
        Row(9, kPairEnd && P4.in(IsPreSign), kVowel),
        Row(10, kPairEnd && kPending, Split(3, StartIf(Len == 3 || P4.in(IsBoundaryNoW)))),
        Row(11, kPairEndYa && P5.in(IsPreSign), kVowel),
        Row(12, kPairEndYa && kPending, Split(4, StartIf(Len == 4 || P5.in(IsBoundaryNoW)))),
        Row(13, Ends({224, 114}) && P3.in(IsPreSign), kVowel),
        Row(14, P3 == 224 && (P2.in(IsHalfForm) || P1.in(IsConjunctTail)) && P4.in(IsPreSign), kVowel),
        Row(15, kJoinedYa && P5.in(IsPreSign), kVowel),
        // The shapes of rows 16, 30 and 40 leave a glyph open that may be a
        // boundary; the split must not reach into the word before it.
        Row(16, kJoinedYa && kPending && ClusterInWord(4), Split(4, 101)),
        Row(17, P3 == 224 && kPending && IsConjunctPair(P2, P1), Split(3, 101)),
        // A tail or the mark alone after a boundary is a cluster of its own.
        Row(After(17, 1), kPending && P2.in(IsBoundary) && (P1.in(IsConjunctTail) || P1 == 89),
            Split(1, StartBy(P2))),
        Row(18, kTwo && (Len == 2 || P3.in(IsBoundaryNoW)), Split(2, 159)),
        Row(19, kTwo && P1.notIn(IsVowelLetter), Split(2, 101)),

        // Words with forms of their own.
        DocRow(20, Word({105, 99, 110, 116, 97, 109}), {Replace(4, 4, {199, 187, 97, 109, 117})}),
        Row(21, Word({110, 97, 106, 114}), {Replace(3, 1, {}), CaretMove(2), InsertAtCaret({155})}),
        Row(22, P2 == 105 && P1.in({72, 83, 103}), kVowel),
        Row(23, Word({86, 83, 114}), {Replace(1, 1, {227, 155})}),
        Row(24, Word({98, 89, 107}), {InsertBeforeCluster(1, {97}, {153}), Refresh()}),
        Row(25, P1 == 10 || Caret == 0, kVowel),
        // The find boxes fuse these three also after a sign or a conjunct glyph.
        FindRow(After(25, 1), kClear && P1.in({103, 83, 72}),
                {Replace(1, 1, {ByClass(P1, {{Glyphs(103), 167}, {Glyphs(83), 236}, {Glyphs(72), 251}})})}),
        Row(26, P1.in(IsVowelLetter) || P1.in(IsPostSign) || P1.in(IsRPhala) || P1.in(IsBoundary) ||
                    P2.in(IsPreSign),
            kVowel),
        Row(27, kClear && P1.in(IsRPhalaTail) && P2.in(UKarClass155) && P3.notIn(IsPreSign), Insert(155)),
        Row(28, P1 == 132, {Replace(1, 1, {152, 117})}),
        Row(29, kClear && P1.in(UuKarClass156), Insert(155)),

        // After a pending o: the two-part sign around the cluster.
        Row(30, kClusterBase && kPending && P4.in(IsVowelLetter) && ClusterInWord(3), Split(3, 101)),
        Row(31, kClusterBase && kPending && (P4.in(IsPreSign) || P2.in(IsPostSign)), Insert(139)),
        Row(32, kClusterBase && kPending && P2.in(IsConsonant) && kJoiningHalfAt3,
            Split(3, StartBy(P4))),
        Row(33, kClusterBase && kPending && P3.in(IsTwoPartConjunct) && P2.in(IsTwoPartConjunct),
            Split(3, StartBy(P4))),
        Row(34, kClusterBase && kPending && P3.in(IsTwoPartConjunct) && P2.in(IsConsonant),
            Split(2, StartBy(P4))),
        Row(35, kClusterBase && kPending && P4.in(IsConsonant) && P3.in(IsClosingTail) &&
                    P2.in(IsConsonant),
            Split(2, StartBy(P5))),
        Row(36, kClusterBase && kPending && P3.in(IsConsonant) && P2.in(IsClosingTail),
            Split(3, StartBy(P4))),
        Row(37, kClusterBase && kPending, {}),
        Row(38, P1 == 89 && kPending && (P2.in(IsPreSign) || P2.in(IsPostSign)), Insert(139)),
        Row(39, P1 == 89 && kPending && P2.notIn(IsBoundary), Split(2, StartBy(P3))),
        Row(40, kPending && kConjunctEnd && P3.in(IsVowelLetter) && ClusterInWord(2), Split(2, 101)),
        Row(41, kPending && kConjunctEnd && (P3.in(IsPreSign) || P1.in(IsPostSign)), Insert(139)),
        Row(42, kPending && kConjunctEnd && P1.in(IsConsonant) && kJoiningHalfAt2,
            Split(2, StartBy(P3))),
        Row(43, kPending && kConjunctEnd && P2.in(IsTwoPartConjunct) && P1.in(IsTwoPartConjunct),
            Split(2, StartBy(P3))),
        Row(44, kPending && kConjunctEnd && P2.in(IsTwoPartConjunct) && P1.in(IsConsonant),
            Split(1, StartBy(P3))),
        Row(45, kPending && kConjunctEnd && P3.in(IsConsonant) && P2.in(IsClosingTail) &&
                    P1.in(IsConsonant),
            Split(1, 101)),
        Row(46, kPending && kConjunctEnd && P2.in(IsConsonant) && P1.in(IsClosingTail),
            Split(2, StartBy(P3))),
        Row(47, kPending && kConjunctEnd, {}),
        // Around a single consonant the sign settles the o.
        Row(48, kPending && P1.in(IsConsonant) && (Len == 1 || P2.in(IsBoundaryNoW)),
            {InsertBeforeCluster(1, {159}, {79}), Clear(Flag::OPending)}),
        Row(49, kPending && P1.in(IsConsonant), {InsertBeforeCluster(1, {101}, {79}), Clear(Flag::OPending)}),

        // The u-sign behind or inside the cluster.
        Row(50, kClusterBase && (P2.in(IsVowelLetter) || P2.in(IsPostSign) || P4.in(IsPreSign)), kVowel),
        Row(51, kClusterBase && P2 == 187, {Replace(2, 1, {188}), Refresh(), CaretMove(1)}),
        Row(52, kClusterBase && P2.in(UKarClass117), BeforeLastRepainted(117)),
        Row(53, kClusterBase && P2.in(UKarClass153), BeforeLastRepainted(153)),
        Row(54, kClusterBase, BeforeLastRepainted(117)),
        Row(55, P1 == 89 && (P2.in(IsPostSign) || P3.in(IsPreSign)), kVowel),
        Row(56, P1 == 89 && P2 == 114, BeforeLast(155)),
        Row(57, P1 == 89 && P2 == 72, BaseBecomes(251)),
        Row(58, P1 == 89 && P2 == 83, BaseBecomes(236)),
        Row(59, P1 == 89 && P2 == 103, BaseBecomes(167)),
        Row(60, P1 == 89, BeforeLastRepainted(117)),
        DocRow(61, kConjunctEnd && (P3.in(IsPreSign) || P1.in(IsPostSign) || P1.in(IsPreSign)), kVowel),
        FindRow(61,
                kConjunctEnd && (P3.in(IsPreSign) || P1.in(IsPostSign) || P1.in(IsPreSign) ||
                                 P2.in(IsPostSign)),
                kVowel),
        Row(62, kConjunctEnd && Ends({120, 151}), BeforeLastRepainted(117)),
        Row(63, kConjunctEnd && Ends({185, 161}), Repainted(153)),
        Row(64, kConjunctEnd && P1 == 187, {Replace(1, 1, {188}), Refresh()}),
        Row(65, kConjunctEnd && P1.in(UKarClass117), Repainted(117)),
        Row(66, kConjunctEnd && P1.in(UKarClass153), Repainted(153)),
        Row(67, kConjunctEnd, Repainted(117)),
        Row(68, P1 == 72, {Replace(1, 1, {251})}),
        Row(69, P1 == 83, {Replace(1, 1, {236})}),
        Row(70, P1 == 103, {Replace(1, 1, {167})}),
        Row(71, P1.in(IsConsonant) && P1.in(UKarClass117), Repainted(117)),
        Row(72, P1.in(IsConsonant) && P1.in(UKarClass153), Repainted(153)),
        Row(73, P1.in(IsConsonant), Repainted(117)),
        // The default.
        Row(74, Always, {}),
    }};

}  // namespace

void KeyU(Engine& e) {
  Ctx c(e);
  Do({Set(Flag::NoJoin), Clear(Flag::NoAspirate), Clear(Flag::OFormPending), Clear(Flag::IPending),
      Clear(Flag::SkipNextA),
      If(On(Flag::ModeToggled), {Clear(Flag::ModeToggled), Clear(Flag::OPending)})},
     c);
  Run(kKeyU, c);
}

}  // namespace engine
