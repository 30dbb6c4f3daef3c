// The key e: the e-sign 101 (159 at a word start) in front of the cluster
// before the caret, 101 121 after a vowel or a cluster that has a sign
// already, the long i 73 for a second e, and the independent vowel 133.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::ClusterInWord;
using vowels::EndsInPhala;
using vowels::HasConjunctGlyph;
using vowels::IsConjunctPair;
using vowels::IsConjunctTriple;

namespace {

// 101 121 at the caret: the sign in front of the glide.
Steps Glide() { return {InsertAtCaret({101, 121})}; }

// A second e: the e-sign j places back goes, and 73 lands behind the cluster.
Steps LongI(int j) { return {Replace(j, 1, {}), CaretMove(j - 1), InsertAtCaret({73})}; }

// The sign in front of the k glyphs before the caret: 159 when the slot `by`
// is a word boundary, else 101.
Steps SignBy(int k, Slot by) { return {InsertBeforeCluster(k, {Pick(by.in(IsBoundaryNoW), 159, 101)})}; }
Steps Sign(int k) { return {InsertBeforeCluster(k, {101})}; }

const Cond kTriple3 = P4 == 224 && IsConjunctTriple(P3, P2, P1);
const Cond kTriple4Ya = P5 == 224 && P1 == 89 && IsConjunctTriple(P4, P3, P2);
// A triple ending in 227 or 228 is left to the phala rows in the find boxes.
const Cond kTriple = IsConjunctTriple(P3, P2, P1) && (InDocBox || P1.notIn(IsRPhalaTail));
const Cond kTripleYa = P1 == 89 && IsConjunctTriple(P4, P3, P2);
// Rows that write only at the caret need no word test; the rows that put a
// sign in front of the cluster do, or it could land in the previous word.
const Cond k224Ya = P1 == 89 && P4 == 224 && (P2.in(IsConjunctTail) || P3.in(IsHalfForm));
const Cond k224 = P3 == 224 && (P1.in(IsConjunctTail) || P2.in(IsHalfForm));

// The find boxes count a 224 at Prev3 as a phala ending too.
const Cond kPhala = EndsInPhala || (InFindBox && P3 == 224);
const auto [kPhalaConj, kPhalaPlain, kConj, kPlain] = vowels::GroupsBy(kPhala);
// A half form that takes the consonant after it, that consonant and the tilde.
const Cond kTildedCluster = vowels::TildedHalfFormCluster && vowels::TwoGlyphA(2);

const RuleTable kKeyE{
    "KeyE",
    {
        // Flags, vowels and the glyph 224.
        Row(1, On(Flag::ADropped), {InsertAtCaret({101, 121}), Clear(Flag::ADropped)}),
        Row(2, P1 == 121 && On(Flag::IAfterCluster),
            {Replace(1, 1, {134, 101, 121}), Clear(Flag::IAfterCluster)}),
        Row(3, Len == 1 && P1.in(IsVowelLetter), {InsertAtCaret({133})}),
        Row(4, P1 == 134 && P2.in(IsBoundary), Glide()),
        Row(5, P1 == 134 && (P2.in(IsConsonant) || P2.in(IsHalfForm)), Glide()),
        Row(6, P1 == 134 && P2.in(IsPostSign) && (P3.in(IsConsonant) || P3.in(IsConjunctGlyph)),
            Glide()),
        Row(7, P1 == 89 && P2.in(IsUSign), Glide()),
        Row(8, P1 == 224, {Replace(1, 1, {114, 101, 114})}),
        Row(9, P3.in({111, 69}) && (P2.in(IsHalfForm) || P1.in(IsConjunctTail)), Glide()),

        // Clusters with a 224 or a conjunct tail.
        Row(10, kTriple3 && P5 == 101, LongI(5)),
        Row(11, kTriple3 && (P5.in(IsPreSign) || On(Flag::OPending)), Glide()),
        Row(12, kTriple3, Sign(4)),
        Row(13, kTriple4Ya && P6 == 101, LongI(6)),
        Row(14, kTriple4Ya && (On(Flag::OPending) || P6.in(IsPreSign)), Glide()),
        Row(15, kTriple4Ya, Sign(5)),
        Row(16, kTriple && P4.in({101, 159}), LongI(4)),
        Row(17, kTriple && P4.in(IsPreSign), Glide()),
        Row(18, kTriple, SignBy(3, P4)),
        Row(19, P1 == 89 && P2.in(IsConsonant) && P3.in({111, 69}), Glide()),
        Row(20, P1 == 89 && IsConjunctPair(P3, P2) && P4.in({111, 69}), Glide()),
        Row(21, kTripleYa && P5.in({101, 159}), LongI(5)),
        Row(22, kTripleYa && P5.in(IsPreSign), Glide()),
        Row(23, kTripleYa, SignBy(4, P5)),
        Row(24, k224Ya && ClusterInWord(4) && P5 == 101, LongI(5)),
        Row(25, k224Ya && (P5.in(IsPreSign) || On(Flag::OPending)), Glide()),
        Row(26, k224Ya && ClusterInWord(4), Sign(4)),
        Row(27, P2 == 224 && P1.in(IsConsonant) && P3.in({111, 69, 105}), Glide()),
        Row(28, k224 && ClusterInWord(3) && P4 == 101, LongI(4)),
        Row(29, k224 && P4.in(IsPreSign), Glide()),
        Row(30, k224 && ClusterInWord(3), Sign(3)),

        // Word forms, word starts, vowels and the plain signs.
        Row(31, P1 == 118, {InsertAtCaret({133}), Clear(Flag::OPending)}),
        Row(32, Word({106, 81}), {Replace(2, 1, {90, 101}), CaretMove(1), InsertAtCaret({77})}),
        Row(33, Word({72, 230, 100}), {Replace(2, 2, {108, 101, 100})}),
        Row(34, Word({106, 220}), {Replace(1, 1, {109, 101, 98})}),
        Row(35, Word({110, 97, 220}), {Replace(1, 1, {109, 101, 98})}),
        Row(36, Word({104, 97, 185, 161}),
            {Replace(2, 2, {107, 116}), InsertBeforeCluster(1, {101})}),
        Row(37, Word({104, 97, 163}), {Replace(1, 1, {107, 101, 108})}),
        FindRow(After(37, 1), Word({106, 84}), {Replace(2, 1, {90, 101}), CaretMove(1)}),
        FindRow(After(37, 2), Word({65, 116}), {InsertAtCaret({133})}),
        Row(38, Word({119}), Glide()),
        Row(39, P3.in(IsBoundary) && P2.in({111, 69}) && P1 == 115, {InsertAtCaret({121})}),
        Row(40, P4 == 105 && P3.in({107, 99}) && Ends({199, 187}),
            {Replace(2, 2, {110, 101, 116})}),
        Row(41, Ends({86, 199, 187}), {Replace(2, 2, {110, 101, 116})}),
        Row(42, P1 == 10 || Caret == 0, {InsertAtCaret({133})}),
        Row(43, Len == 1 && On(Flag::OPending) && P1.in(IsConsonant), Glide()),
        Row(44, On(Flag::OPending) && HasConjunctGlyph(P1, P2) && (P3.in(IsBoundary) || Len == 2),
            Glide()),
        // A lone glyph that ends a word (IsBoundary: 39 too) or a lone sign
        // takes no sign in front of it: the later rows treat it as they do
        // after a space.
        Row(45, Len == 1 && P1.notIn(IsBoundary) && P1.notIn(IsPreSign),
            {InsertBeforeCluster(1, {159})}),
        Row(46, P1.in(IsRPhalaTail) && P2.in(IsConsonant) && (Len == 2 || P3.in(IsBoundaryNoW)),
            {InsertBeforeCluster(2, {159})}),
        Row(47, On(Flag::OPending) && HasConjunctGlyph(P1, P2), Glide()),
        Row(48, P1 == 119, Glide()),
        Row(49, P1 == 73, Glide()),
        Row(50, P1 == 79, Glide()),
        Row(51, P1.in(IsVowelLetter) || P1.in(IsBoundary) || P1.in(IsRPhala), {InsertAtCaret({133})}),
        Row(52, P1.in(IsPostSign), Glide()),
        Row(53, P2 == 105, Glide()),
        Row(54, P1 == 132, {Replace(1, 1, {101, 152})}),
        Row(55, P2.in({159, 101}), LongI(2)),
        FindRow(After(55, 1), P3.in({207, 198}) && P2 == 70 && P1 == 228 && P4 == 101, LongI(4)),
        FindRow(After(55, 2), P1 == 89 && P3 == 224 && ClusterInWord(3) && P4 == 101, LongI(4)),
        FindRow(After(55, 3), P1 == 89 && P3 == 224 && ClusterInWord(3), Sign(3)),
        Row(56, P2 == 224 && P3 == 101, LongI(3)),
        FindRow(After(56, 1), P2 == 224, {Replace(2, 1, {101, 224}), CaretMove(1)}),
        FindRow(After(56, 2), P3.in({207, 198}) && P2 == 70 && P1 == 228, Sign(3)),
        DocRow(57, P1 == 89 && On(Flag::OPending), Glide()),

        // The cluster ends in a phala glyph: the base glyph is Prev2.
        DocRow(58, kPhala && P1.in(IsConsonant), Sign(2)),
        FindRow(58, kPhala && P3 == 224, Sign(1)),
        Row(59, kPhalaConj && P4.in({69, 105}), Glide()),
        Row(60, kPhalaConj && P4.in({101, 159}) && ClusterInWord(3), LongI(4)),
        Row(61, kPhalaConj && vowels::TwoGlyphA(2), SignBy(3, P4)),
        Row(62, kPhalaConj && vowels::TwoGlyphB(2), SignBy(3, P4)),
        Row(63, kPhalaConj && vowels::TwoGlyphC(2), SignBy(2, P4)),
        Row(64, kPhalaConj && vowels::TwoGlyphD(2), Sign(2)),
        Row(65, kPhalaConj && vowels::TwoGlyphE(2) && ClusterInWord(3), SignBy(3, P4)),
        Row(66, kPhalaConj && vowels::TwoGlyphF(2), SignBy(2, P4)),
        Row(67, kPhalaConj, {}),
        // A phala glyph right after a boundary is a cluster of its own; the
        // rows below would reach across the boundary into the previous word.
        Row(After(67, 1), kPhalaPlain && P2.in(IsBoundaryNoW), {InsertBeforeCluster(1, {159})}),
        Row(68, kPhalaPlain && P3.in({101, 159}), LongI(3)),
        Row(69, kPhalaPlain && P3 == 105, Glide()),
        Row(70, kPhalaPlain && P2.in(IsPostSign), Glide()),
        Row(71, kPhalaPlain, SignBy(2, P3)),

        // No phala ending: the base glyph is Prev1.
        Row(72, kConj && P3.in({69, 105}), Glide()),
        Row(73, kConj && P3.in({101, 159}) && ClusterInWord(2), LongI(3)),
        Row(74, kConj && vowels::TwoGlyphA(1), SignBy(2, P3)),
        Row(75, kConj && vowels::TwoGlyphB(1), SignBy(2, P3)),
        Row(76, kConj && vowels::TwoGlyphC(1), SignBy(1, P3)),
        Row(77, kConj && vowels::TwoGlyphD(1), Sign(1)),
        // A half form that takes the consonant after it belongs to the
        // cluster of that consonant and the tilde: a sign in front of all
        // three is theirs (as in rows 72 and 73), else the sign goes there.
        Row(After(77, 1), kConj && kTildedCluster && P4.in({69, 105, 111}), Glide()),
        Row(After(77, 2), kConj && kTildedCluster && P4.in({101, 159}), LongI(4)),
        Row(After(77, 3), kConj && kTildedCluster, SignBy(3, P4)),
        Row(78, kConj && vowels::TwoGlyphE(1), SignBy(2, P3)),
        Row(79, kConj && vowels::TwoGlyphF(1), SignBy(1, P3)),
        Row(80, kConj, {}),
        Row(81, kPlain && P2.in(IsPreSign), Glide()),
        Row(82, kPlain && P1.in(IsConsonant) && On(Flag::OPending), Glide()),
        Row(83, kPlain && P1.in(IsConsonant) && (P2.in(IsBoundaryNoW) || Caret == 1),
            {InsertBeforeCluster(1, {159})}),
        Row(84, kPlain && P1.in(IsConsonant), Sign(1)),
        Row(85, Always, {}),
    }};

}  // namespace

void KeyE(Engine& e) {
  Ctx c(e);
  Do({Set(Flag::NoJoin), Clear(Flag::NoAspirate), Clear(Flag::OFormPending),
      Clear(Flag::IPending), Clear(Flag::SkipNextA),
      If(On(Flag::ModeToggled), {Clear(Flag::ModeToggled), Clear(Flag::OPending)})},
     c);
  Run(kKeyE, c);
}

}  // namespace engine
