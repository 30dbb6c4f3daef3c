// The key i: the i-sign 105 in front of the cluster before the caret (it has
// no word-initial form), the independent vowel 134, the glide 121, and the
// forms that resolve a 224 before the caret.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;
using vowels::ClusterInWord;
using vowels::IsConjunctPair;
using vowels::IsConjunctTriple;

namespace {

// The flags of most rows: the i settles any pending o, and the next key must
// not join with the cluster.
Steps Settled(Steps edit) {
  edit.push_back(Clear(Flag::OPending));
  edit.push_back(Set(Flag::NoJoin));
  return edit;
}

Step Sign(int k) { return InsertBeforeCluster(k, {105}); }

// The r-phala that replaces a 224 after Prev2.
const Code kRPhala = ByClass(P2, {{RPhalaClass225, 225}, {RPhalaClass226, 226}});

const Cond kTriple3 = P4 == 224 && IsConjunctTriple(P3, P2, P1);
const Cond kTriple4Ya = P5 == 224 && IsConjunctTriple(P4, P3, P2) && P1 == 89;
const Cond kTriple = IsConjunctTriple(P3, P2, P1);
// Rows that write only at the caret need no word test; the rows that put a
// sign in front of the cluster do, or it could land in the previous word.
const Cond k224Ya = P4 == 224 && P1 == 89 && (P2.in(IsConjunctTail) || P3.in(IsHalfForm));
const Cond kPhalaYa = P1 == 89 && P2.in({228, 227}) && P3.in(IsConsonant) && P4.in(IsHalfForm);
const Cond k224 = P3 == 224 && (P1.in(IsConjunctTail) || P2.in(IsHalfForm));

// A 224 two glyphs back ends a phala cluster only inside the word: after a
// space the consonant before the caret starts a cluster of its own. The test
// reads IsBoundary, the set by which row 1 starts a word: with IsBoundaryNoW,
// 224 39 107 + i would write nothing, where the sign goes before the 107.
const auto [kPhalaConj, kPhalaPlain, kConj, kPlain] =
    vowels::GroupsBy(vowels::EndsInPhala || (P3 == 224 && P2.notIn(IsBoundary)));
// A half form that takes the consonant after it, that consonant and the tilde.
const Cond kTildedCluster = vowels::TildedHalfFormCluster && vowels::TwoGlyphA(2);

const RuleTable kKeyI{
    "KeyI",
    {
        Row(1, P1.in(IsBoundary) || Caret == 0, Settled({InsertAtCaret({134})})),
        Row(2, On(Flag::ADropped), {InsertAtCaret({121}), Clear(Flag::ADropped)}),
        Row(3, Ends({115, 109}) && On(Flag::OPending), Settled({InsertAtCaret({121})})),
        Row(4, Word({110, 97}), {InsertAtCaret({134})}),
        Row(5, Ends({121, 97}), {InsertAtCaret({134})}),
        DocRow(6, Ends({115, 97, 199, 187, 212, 110}), {Replace(1, 1, {105, 110}), Set(Flag::NoJoin)}),
        Row(7, Word({105, 72, 228, 100}) && On(Flag::OPending),
            Settled({Replace(4, 4, {72, 156, 100, 121})})),
        Row(8, On(Flag::OPending), {InsertAtCaret({134})}),
        Row(9, P1.in(IsConsonant) && P2.in(IsPreSign), {InsertAtCaret({134}), Set(Flag::NoJoin)}),
        Row(10, (P1.in(IsConjunctTail) || P2.in(IsHalfForm)) && P3.in(IsPreSign),
            {InsertAtCaret({134}), Set(Flag::IAfterCluster)}),
        Row(11, kTriple3 && P5.in(IsPreSign), {InsertAtCaret({134})}),
        Row(12, kTriple3, {Sign(4)}),
        Row(13, kTriple4Ya && P6.in(IsPreSign), {InsertAtCaret({134})}),
        Row(14, kTriple4Ya, {Sign(5)}),
        Row(15, kTriple && P4.in(IsPreSign), {InsertAtCaret({134})}),
        Row(16, kTriple, {Sign(3)}),
        Row(17, k224Ya && P5.in(IsPreSign), {InsertAtCaret({134}), Set(Flag::IAfterCluster)}),
        Row(18, k224Ya && ClusterInWord(4), {Sign(4)}),
        Row(19, P3.in({111, 69}) && P2.in(IsConsonant) && P1 == 89,
            {InsertAtCaret({134}), Set(Flag::IAfterCluster)}),
        Row(20, P4.in({111, 69}) && IsConjunctPair(P3, P2) && P1 == 89, {InsertAtCaret({134})}),
        Row(21, IsConjunctTriple(P4, P3, P2) && P1 == 89 && Off(Flag::NoJoin),
            {Sign(4), Set(Flag::NoJoin)}),
        Row(22, kPhalaYa && P5.in(IsPreSign), {InsertAtCaret({134}), Set(Flag::IAfterCluster)}),
        Row(23, kPhalaYa, {Sign(4)}),
        Row(24, k224 && P4.in(IsPreSign), {InsertAtCaret({134}), Set(Flag::IAfterCluster)}),
        Row(25, k224 && ClusterInWord(3), {Sign(3)}),
        Row(26, P1 == 118 && On(Flag::NoJoin), Settled({InsertAtCaret({134})})),
        Row(27, Word({110, 97, 220}), Settled({Replace(1, 1, {109, 105, 98})})),
        FindRow(After(27, 1), Word({106, 230, 100}), Settled({Replace(2, 2, {108, 105, 100})})),
        Row(28, Ends({98, 89, 97}) && On(Flag::NoJoin), Settled({Replace(1, 1, {121})})),
        Row(29, P1 == 89 && On(Flag::NoJoin), Settled({InsertAtCaret({134})})),
        DocRow(30, Ends({115, 100, 224}), Settled({Replace(1, 1, {kRPhala})})),
        DocRow(31, Ends({115, 77, 224}), {Replace(1, 1, {226})}),
        Row(32, Word({86, 83, 224}), Settled({Replace(1, 1, {kRPhala})})),
        // The 114 becomes the r-phala 227 behind the 83; the new pair needs a
        // repaint of the document box (a find box repaints itself).
        Row(33, Word({86, 83, 114}),
            Settled({Replace(1, 1, {}), InsertBeforeCluster(1, {105}, {227}), Refresh()})),
        Row(34, P3.in(IsConsonant) && P2 == 131 && P1.in(IsUSignShort), Settled({InsertAtCaret({134})})),
        DocRow(35, P2.in({195, 185, 109}) && P1 == 224, Settled({Replace(1, 1, {kRPhala})})),
        FindRow(35, P2 == 109 && P1 == 224, Settled({Replace(1, 1, {kRPhala})})),
        DocRow(36, Ends({185, 161, 224}), Settled({Replace(1, 1, {kRPhala})})),
        Row(37, P1 == 224, Settled({Replace(1, 1, {118})})),
        Row(38, P1 == 121 && On(Flag::NoJoin), Settled({InsertAtCaret({134})})),
        Row(39, P1 == 118, Settled({})),
        Row(40, P1.in(IsVowelLetter), Settled({InsertAtCaret({134})})),
        Row(41, P4.in(IsBoundary) && P3 == 112 && P2.in(IsRPhalaTail) && P1 == 110,
            Settled({Replace(1, 1, {78, 121})})),
        Row(42, Word({66, 97}), Settled({InsertAtCaret({134})})),
        Row(43, Word({115, 98, 97}), Settled({InsertAtCaret({134})})),
        Row(44, P1.in(IsRPhala), Settled({})),
        Row(45, On(Flag::AfterEnter), Settled({Clear(Flag::AfterEnter)})),
        Row(46, P2 == 105, Settled({InsertAtCaret({134})})),
        Row(47, P2 == 101 || P1 == 97, Settled({InsertAtCaret({121}), Set(Flag::IAfterCluster)})),
        Row(48, P1 == 132, Settled({Replace(1, 1, {105, 152})})),
        Row(49, Ends({72, 156}), Settled({})),
        Row(50, P3 == 224 && P2.in(IsConsonant) && P1.in(IsConsonant), Settled({Sign(1)})),

        // The cluster ends in a phala glyph: the base glyph is Prev2.
        Row(51, kPhalaConj && P3.in(IsConsonant) && P2 == 131, Settled({Sign(3)})),
        Row(52, kPhalaConj && P1.in(IsConsonant) && P2 == 224 && P3.in(IsPreSign),
            Settled({InsertAtCaret({134})})),
        Row(53, kPhalaConj && P1.in(IsConsonant) && P2 == 224, Settled({Sign(2)})),
        Row(54, kPhalaConj && P2.in(IsPostSign), Settled({InsertAtCaret({121})})),
        Row(55, kPhalaConj && P4.in({105, 69, 101}), Settled({InsertAtCaret({121})})),
        Row(56, kPhalaConj && vowels::TwoGlyphA(2), Settled({Sign(3)})),
        Row(57, kPhalaConj && vowels::TwoGlyphB(2), Settled({Sign(3)})),
        Row(58, kPhalaConj && vowels::TwoGlyphC(2), Settled({Sign(2)})),
        Row(59, kPhalaConj && vowels::TwoGlyphD(2), Settled({Sign(2)})),
        Row(60, kPhalaConj && vowels::TwoGlyphE(2) && ClusterInWord(3), Settled({Sign(3)})),
        Row(61, kPhalaConj, Settled({})),
        // A phala glyph right after a boundary is a cluster of its own; row 63
        // would reach across the boundary into the previous word.
        Row(After(61, 1), kPhalaPlain && P2.in(IsBoundaryNoW), Settled({Sign(1)})),
        Row(62, kPhalaPlain && (P3.in({101, 105}) || P2.in(IsPostSign)), Settled({InsertAtCaret({121})})),
        Row(63, kPhalaPlain, Settled({Sign(2)})),

        // No phala ending: the base glyph is Prev1.
        Row(64, kConj && P1.in(IsConsonant) && P2 == 131, Settled({Sign(1)})),
        Row(65, kConj && P1.in(IsPostSign), Settled({InsertAtCaret({121})})),
        Row(66, kConj && P3.in({105, 69, 101}), Settled({InsertAtCaret({121})})),
        Row(67, kConj && vowels::TwoGlyphA(1), Settled({Sign(2)})),
        Row(68, kConj && vowels::TwoGlyphB(1), Settled({Sign(2)})),
        Row(69, kConj && vowels::TwoGlyphC(1), Settled({Sign(1)})),
        Row(70, kConj && vowels::TwoGlyphD(1), Settled({Sign(1)})),
        // A word-start sign in front of a consonant and its closing tail is
        // theirs: the vowel 134 behind them, as row 66 puts the glide behind
        // the other signs. IAfterCluster is not set, or a y and an a after
        // it would write a second 134.
        Row(After(70, 1), kConj && vowels::TwoGlyphE(1) && P3.in({111, 159}),
            Settled({InsertAtCaret({134})})),
        // A half form that takes the consonant after it belongs to the
        // cluster of that consonant and the tilde: a sign in front of all
        // three is theirs, so the vowel 134 goes behind them, as row 10 writes
        // it behind a half form's cluster that has its sign; else the sign
        // goes in front of the three.
        Row(After(70, 2), kConj && kTildedCluster && P4.in(IsPreSign), Settled({InsertAtCaret({134})})),
        Row(After(70, 3), kConj && kTildedCluster, Settled({Sign(3)})),
        Row(71, kConj && vowels::TwoGlyphE(1), Settled({Sign(2)})),
        Row(72, kConj, Settled({})),
        Row(73, kPlain && P2.in(IsPreSign), Settled({InsertAtCaret({121})})),
        Row(74, kPlain && (P1.in(IsVowelLetter) || P1.in(IsPostSign)), Settled({InsertAtCaret({134})})),
        Row(75, kPlain && P1.in(IsConsonant), Settled({Sign(1)})),
        Row(76, Always, {}),
    }};

}  // namespace

void KeyI(Engine& e) {
  Ctx c(e);
  // OPending is read for IPending before a toggled mode clears it.
  Do({Clear(Flag::NoAspirate), Clear(Flag::OFormPending), If(On(Flag::OPending), {Set(Flag::IPending)}),
      Clear(Flag::SkipNextA),
      If(On(Flag::ModeToggled), {Set(Flag::NoJoin), Clear(Flag::ModeToggled), Clear(Flag::OPending)})},
     c);
  Run(kKeyI, c);
}

}  // namespace engine
