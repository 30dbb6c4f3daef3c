/*
 * Defines the cluster-shape tests that the vowel key tables combine. Each function only builds a
 * Cond out of slot tests, and that Cond reads the text only later, when a table evaluates it.
 */
#include "engine/vowels/pre_base.h"

namespace engine::vowels {

using namespace rules;

Cond IsConjunctPair(Slot a, Slot b) {
  return (b.in(IsConjunctTail) && (a.in(IsHalfForm) || a.in(IsConsonant))) ||
         (b.in(IsConsonant) && a.in(IsHalfForm));
}

Cond IsConjunctTriple(Slot a, Slot b, Slot c) {
  return (c.in(IsClusterEnd) || c.in(IsConjunctTail)) && IsConjunctPair(a, b);
}

Cond TwoGlyphA(int j) {
  return Prev(j).in(IsConsonant) &&
         (Prev(j + 1).in(IsJoiningHalfForm) || Prev(j + 1).in({253, 243}));
}
Cond TwoGlyphB(int j) { return Prev(j + 1).in(IsTwoPartConjunct) && Prev(j).in(IsTwoPartConjunct); }
Cond TwoGlyphC(int j) { return Prev(j).in(IsConsonant) && Prev(j + 1).in(IsTwoPartConjunct); }
Cond TwoGlyphD(int j) {
  return Prev(j).in(IsConsonant) && Prev(j + 1).in(IsClosingTail) && Prev(j + 2).in(IsConsonant);
}
Cond TwoGlyphE(int j) { return Prev(j + 1).in(IsConsonant) && Prev(j).in(IsClosingTail); }
Cond TwoGlyphF(int j) { return Prev(j).in(IsConsonant) && Prev(j + 1).in(IsClosingTail); }

// Checks Prev1 through Prev k each time it is evaluated. With k = 3 and a space at Prev2, it
// fails. A k below 1 always holds.
Cond ClusterInWord(int k) {
  return Cond([k](const Ctx& c) {
    for (int j = 1; j <= k; ++j)
      if (IsBoundaryNoW(c.P(j))) return false;
    return true;
  });
}

Cond HasConjunctGlyph(Slot a, Slot b) { return a.in(IsConjunctGlyph) || b.in(IsConjunctGlyph); }

// The phala groups test Prev2 and Prev3, and the others test Prev1 and Prev2. Each group splits on
// phala and on HasConjunctGlyph, so exactly one of the four holds in any context.
ClusterGroups GroupsBy(const Cond& phala) {
  return {phala && HasConjunctGlyph(P2, P3), phala && !HasConjunctGlyph(P2, P3),
          !phala && HasConjunctGlyph(P1, P2), !phala && !HasConjunctGlyph(P1, P2)};
}

}  // namespace engine::vowels
