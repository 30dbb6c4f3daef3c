// ReorderISign: an i typed after a pending o was the second half of the
// E-sign. The i before the caret goes, and the sign 111 (at a word start) or
// 69 (inside a word) is written in front of the consonant cluster of one to
// three glyphs that stood before the i. The tilde and Zemvik keys run it.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// The k glyphs in front of the i hold no boundary. The rows test only the
// last glyphs of the cluster, so its first can be a space, a line break or a
// mark (or the text start, which reads as a space): the sign would join the
// previous word or fall before the text, and the i would be lost.
// Boundary here is IsBoundary, the set by which the rows below find the word
// start that gives 111: a 39 or 87 that would give the sign its word-initial
// form in front of it is not taken into the cluster either. The tilde key
// runs the same rows.
Cond ClusterInOneWord(int k) {
  Cond clear = P2.notIn(IsBoundary);
  for (int j = 3; j <= k + 1; ++j) clear = clear && Prev(j).notIn(IsBoundary);
  return clear;
}

// Delete the i, write the sign in front of the k glyphs before it; the caret
// ends where it stood. Every row ends the pending i and forbids the next join.
Steps Reorder(int k, int sign) {
  return {If(ClusterInOneWord(k), {Replace(1, 1, {}), InsertBeforeCluster(k, {sign})}),
          Clear(Flag::IPending), Set(Flag::NoJoin)};
}

const Cond kTailAndYa = P2 == 89 && P3.in(IsConjunctTail);

const RuleTable kReorderISign{
    "ReorderISign",
    {
        Row(1, P5.in(IsBoundary) && (P4.in(IsHalfForm) || kTailAndYa), Reorder(3, 111)),
        Row(2, P4.in(IsHalfForm) || kTailAndYa, Reorder(3, 69)),
        Row(3, P2 == 89 && P3.in(IsConsonant) && P4.in(IsBoundary), Reorder(2, 111)),
        Row(4, P2 == 89 && P3.in(IsConsonant), Reorder(2, 69)),
        Row(5, P2.in(IsConjunctTail) && P3.in(IsHalfForm) && P4.in(IsBoundary), Reorder(2, 111)),
        Row(6, P2.in(IsConjunctTail) && P3.in(IsHalfForm), Reorder(2, 69)),
        Row(7, P4.in(IsBoundary) && (P3.in(IsHalfForm) || P2.in(IsConjunctTail)), Reorder(2, 111)),
        Row(8, P3.in(IsHalfForm) || P2.in(IsConjunctTail), Reorder(2, 69)),
        Row(9, P2.in(IsConsonant) && P3.in(IsBoundary), Reorder(1, 111)),
        Row(10, P2.in(IsConsonant), Reorder(1, 69)),
        Row(11, Always, {Clear(Flag::IPending), Set(Flag::NoJoin)}),
    }};

}  // namespace

void ReorderISign(Engine& e) {
  Ctx c(e);
  Run(kReorderISign, c);
}

}  // namespace engine
