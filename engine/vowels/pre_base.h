// What the pre-base vowel keys e, i and E share: the shape tests with which
// they measure the consonant cluster before the caret. Their signs stand in
// front of that cluster although they are typed after it.
#pragma once
#include "engine/core/rules.h"

namespace engine::vowels {

// a, b: consecutive slots, a the farther from the caret. A consonant or half
// form followed by a conjunct tail, or a half form followed by a consonant.
rules::Cond IsConjunctPair(rules::Slot a, rules::Slot b);
// A conjunct pair followed by a conjunct tail or a b-phala.
rules::Cond IsConjunctTriple(rules::Slot a, rules::Slot b, rules::Slot c);

// The cluster ends in a phala glyph (so the base glyph is Prev2), or in the
// consonant after a 224. Inline: the key tables read them while they are built.
inline const rules::Cond EndsInPhala =
    rules::P1.in({89, 211, 212, 213, 227, 228, 255}) || rules::P2 == 224;
// The same, with a 224 one glyph farther back counted too (keys i and E).
inline const rules::Cond EndsInPhalaOr224At3 = EndsInPhala || rules::P3 == 224;

// A half form, a consonant and a closing tail, with a pre-base sign in front
// of them: the sign is this cluster's own, so the keys O and a write their
// vowel behind the cluster instead of a second sign or a plain a-sign.
inline const rules::Cond SignedHalfFormCluster = rules::P4.in(IsPreSign) &&
                                                 rules::P3.in(IsHalfForm) &&
                                                 rules::P2.in(IsConsonant) &&
                                                 rules::P1.in(IsClosingTail);
// A half form, a consonant and a closing tail (131 among them), with the mark
// 89 behind them.
inline const rules::Cond ClosedHalfFormClusterYa = rules::P4.in(IsHalfForm) &&
                                                   rules::P3.in(IsConsonant) &&
                                                   rules::P2.in(IsClosingTail) && rules::P1 == 89;
// That cluster with a sign in front of it at Prev5: the keys a and U write
// behind it as behind any signed cluster.
inline const rules::Cond SignedHalfFormClusterYa = rules::P5.in(IsPreSign) && ClosedHalfFormClusterYa;
// A half form, a consonant and a tail that closes their cluster (77, 161 and
// the like; not 131, 151 or 250, which the e key leaves out of it): one
// cluster, so a sign goes in front of all three glyphs, not between the half
// form and its consonant. The keys O and E add their own half-form test, by
// which 199 keeps the consonant after it out of its cluster.
inline const rules::Cond HalfFormCluster = rules::P3.in(IsHalfForm) &&
                                           rules::P2.in(IsConsonant) &&
                                           rules::P1.in(IsClosingTail) &&
                                           rules::P1.in(IsConjunctTail);
// A half form, a consonant and the tilde 131, which closes their cluster but
// is no conjunct tail (so the a key's splits, which read HalfFormCluster,
// leave it out). The keys O, E, e and i put their sign in front of all three,
// each with its own half-form test, as for HalfFormCluster.
inline const rules::Cond TildedHalfFormCluster = rules::P3.in(IsHalfForm) &&
                                                 rules::P2.in(IsConsonant) && rules::P1 == 131;

// The two-glyph cluster shapes at base slot j: B = Prev j is the last base
// glyph, F = Prev(j+1) the glyph before it, G = Prev(j+2).
// Rows A to C take F into the cluster or leave it out by the class of F
// (classes.h); D to F do the same for a closing tail.
rules::Cond TwoGlyphA(int j);  // B a consonant after an IsJoiningHalfForm glyph, 253 or 243
rules::Cond TwoGlyphB(int j);  // B and F both in IsTwoPartConjunct
rules::Cond TwoGlyphC(int j);  // B a consonant after an IsTwoPartConjunct glyph
rules::Cond TwoGlyphD(int j);  // B a consonant after an IsClosingTail glyph that follows a consonant G
rules::Cond TwoGlyphE(int j);  // B an IsClosingTail glyph after a consonant F
rules::Cond TwoGlyphF(int j);  // B a consonant after an IsClosingTail glyph

// None of the k glyphs before the caret is a word boundary: a cluster
// measured over them lies inside one word. The shapes whose tests leave a
// glyph inside the cluster open need it, or a space would count as part of
// the cluster and the sign would land in the previous word.
// Word boundary here is IsBoundaryNoW, the set by which these rows choose
// the word-initial sign (159, 111): 39 and 87 belong to the word, as they do
// for that choice. With IsBoundary, 32 224 39 211 + e would write nothing
// instead of 32 101 224 39 211.
rules::Cond ClusterInWord(int k);

// Either of two slots holds a cluster glyph: the cluster has conjunct parts.
rules::Cond HasConjunctGlyph(rules::Slot a, rules::Slot b);

// The four groups into which each key's last rows fall: the cluster ends in
// a phala glyph (base glyph Prev2) or not (base glyph Prev1), and the base
// glyph or the one before it is a cluster glyph or neither is.
struct ClusterGroups {
  rules::Cond phalaConj, phalaPlain, conj, plain;
};
ClusterGroups GroupsBy(const rules::Cond& endsInPhala);

}  // namespace engine::vowels
