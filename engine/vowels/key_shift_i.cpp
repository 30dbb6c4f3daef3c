// The key I: the long-i sign 73 behind the consonant or cluster, the
// independent long i 137 at a word start and after a vowel letter, the short
// 134 after the a-sign, after a cluster that has a pre-base sign and after a
// pending o; a repeated I cycles 73, 134 and 137. The Zemvik key also runs
// this handler, without a key, to turn an i just typed into I.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// Most rows settle a pending o, and the next key must not join.
Steps Settled(Steps edit) {
  edit.push_back(Clear(Flag::OPending));
  edit.push_back(Set(Flag::NoJoin));
  return edit;
}
// The same, and the keys a, e and y learn that 134 followed a cluster.
Steps SettledAfterCluster(Steps edit) {
  edit = Settled(std::move(edit));
  edit.push_back(Set(Flag::IAfterCluster));
  return edit;
}
Steps Insert(int code) { return {InsertAtCaret({code})}; }

const Cond kTailOrHalf = P1.in(IsConjunctTail) || P2.in(IsHalfForm);

const RuleTable kKeyShiftI{
    "KeyShiftI",
    {
        Row(1, Caret == 0 || P1 == 10 || P1.in(IsBoundary), Settled(Insert(137))),
        Row(2, P1 == 97, Settled(Insert(134))),

        // A pre-base sign in front of the cluster: the short 134.
        Row(3, P2.in({227, 228, 161}) && P1 == 89 && P3.in(IsConsonant) && P4.in(IsPreSign),
            Settled(Insert(134))),
        Row(4, P1.in({227, 228, 161, 131}) && P2.in(IsConsonant) && P3.in(IsPreSign),
            Settled(Insert(134))),
        Row(5, kTailOrHalf && P3.in(IsPreSign), Settled(Insert(134))),
        Row(6, P1 == 89 && P2.in(IsPostSign), Insert(134)),
        Row(7, P1 == 89 && P2.in(IsConsonant) && P3.in(IsPreSign), Insert(134)),
        Row(8, P1 == 89 && (P3.in(IsHalfForm) || P2.in(IsConjunctTail)) && P4.in(IsPreSign), Insert(134)),
        Row(9, P1 == 89 && P4.in(IsPreSign) &&
                   ((P3.in(IsConsonant) && P2.in(IsHalfForm)) ||
                    (P3.in(IsHalfForm) && P2.in(IsConjunctTail)) ||
                    (P3.in(IsHalfForm) && P2.in(IsConsonant))),
            Insert(134)),
        Row(10, (P1.in({227, 228}) || P1.in(IsClusterEnd)) && (P2.in(IsConjunctTail) || P2.in(IsConsonant)) &&
                    (P3.in(IsConsonant) || P3.in(IsHalfForm)) && P4.in(IsPreSign),
            SettledAfterCluster(Insert(134))),
        Row(11, P1 == 89 && (P2.in({227, 228}) || P2.in(IsClusterEnd)) &&
                    (P3.in(IsConjunctTail) || P3.in(IsConsonant)) &&
                    (P4.in(IsConsonant) || P4.in(IsHalfForm)) && P5.in(IsPreSign),
            SettledAfterCluster(Insert(134))),
        Row(12, P3 == 224 && kTailOrHalf && P4.in(IsPreSign), SettledAfterCluster(Insert(134))),
        Row(13, P4 == 224 && P1 == 89 && (P3.in(IsHalfForm) || P2.in(IsConjunctTail)) && P5.in(IsPreSign),
            SettledAfterCluster(Insert(134))),

        Row(14, Ends({108, 81}), Settled({InsertAtCaret({77, 73})})),
        Row(15, P2.in(IsPreSign), Settled(Insert(134))),
        // A repeated I cycles the glyph before the caret.
        Row(16, P1 == 73, Settled({Replace(1, 1, {134})})),
        Row(17, P1 == 134 && P2.in(IsBoundary), Settled(Insert(137))),
        Row(18, P1 == 134 && P2.notIn(IsVowelLetter), Settled({Replace(1, 1, {137})})),
        Row(19, P1 == 137 && P2.notIn(IsBoundary) && P2.notIn(IsVowelLetter), Settled({Replace(1, 1, {134})})),
        Row(20, Off(Flag::NoJoin) && P2.notIn(IsBoundary) && P2.notIn(IsPostSign), Settled(Insert(73))),
        Row(21, P1.in(IsVowelLetter), Settled(Insert(137))),
        Row(22, P1 == 132, Settled({Replace(1, 1, {152, 73})})),
        Row(23, Off(Flag::NoJoin), Settled(Insert(73))),

        // Reached only with NoJoin set.
        Row(24, P1.in(IsConjunctGlyph) || P2.in(IsConjunctGlyph), Settled(Insert(134))),
        DocRow(25, P1 == 89 && On(Flag::OPending), Insert(134)),
        DocRow(26, P1 == 89 && P3.in(IsConjunctGlyph) && P4.in(IsPreSign), Settled(Insert(134))),
        FindRow(26, P1 == 89 && P3.in(IsConjunctGlyph) && P4.in(IsPreSign), Settled(Insert(137))),
        Row(27, P1 == 89 && P3.in(IsConjunctGlyph), Settled(Insert(73))),
        Row(28, P1 == 89 && P3.in(IsPreSign), Settled(Insert(137))),
        Row(29, P1 == 89, Settled(Insert(73))),
        Row(30, P1.in(IsPostSign), Settled(Insert(134))),
        Row(31, P1.in(IsConsonant), Settled(Insert(134))),
        // The default.
        Row(32, Always, {}),
    }};

}  // namespace

void KeyShiftI(Engine& e) {
  Ctx c(e);
  Do({Clear(Flag::NoAspirate), Clear(Flag::OFormPending), Clear(Flag::IPending), Clear(Flag::SkipNextA),
      If(On(Flag::ModeToggled), {Clear(Flag::ModeToggled), Clear(Flag::OPending), Set(Flag::NoJoin)})},
     c);
  Run(kKeyShiftI, c);
}

}  // namespace engine
