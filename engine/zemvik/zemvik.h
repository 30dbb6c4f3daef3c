// The Zemvik key's rule stages. In the document box the first stage
// (zemvik_key.cpp) runs the cluster stage and then the alternate-form stage,
// both on the window the first stage read and on the key's one Ctx, so that a
// mark of the cluster stage reaches the alternate-form stage; the find boxes
// run one list of their own, ZemvikFindRules. The two lists share the row shapes
// and the blocks of alternate-form rows declared here.
#pragma once
#include "engine/core/rules.h"

namespace engine {

// The cluster stage: false when one of its rows ended the key, so that the
// alternate-form stage does not run. Both run on the Ctx of the key.
bool ZemvikClusterRules(rules::Ctx& key);
void ZemvikAltRules(rules::Ctx& key);
// The find boxes' list, after the key's own upkeep.
void ZemvikFindRules(Engine& e);

// The consonants whose u-sign forms cycle (the alternate-form stage tests the
// glyph before an r-phala with it), and the three that fuse with a u-sign.
inline constexpr GlyphSet kUKarToggle = Glyphs(68, 75, 83, 84, 98, 103, 112, 115);
inline constexpr GlyphSet kHogosho = Glyphs(72, 83, 103);

namespace zemvik {

// The group tests of the cluster rows, shared by both boxes' lists. A triple
// is a conjunct triple (IsConjunctTriple, pre_base.h): a consonant or half
// form and a tail, or a half form and a consonant, then a tail or cluster end.
rules::Cond Joined3();        // 224 and a triple on the last three
rules::Cond Joined3Ya();      // 224, a triple, then 89
rules::Cond JoinedHalf();     // 224, a half form, a consonant or tail
rules::Cond Triple();         // a triple on the last three, no r-phala last
rules::Cond TripleYa();       // a three-glyph cluster and 89
rules::Cond RPhalaYa();       // a half form, a consonant, 227 or 228, 89
rules::Cond JoinedYa();       // 224 … 89 with a half form or a tail inside
rules::Cond JoinedPairO();    // 224 and a pair, with OPending
rules::Cond RPhalaEnd();      // a half form, a consonant, 227 or 228
rules::Cond JoinedSignPair(); // 224 with a cluster glyph after it and a sign in front

// The sign in front of the k-glyph cluster becomes s; the caret returns.
rules::Steps Upgrade(int k, int s);
// The i-sign in front of the k-glyph cluster goes; 73 is written behind it.
rules::Steps MoveISign(int k);
// s in front of the last k glyphs, t behind them.
rules::Steps Split(int k, rules::Code s, int t);
// The upgrade rows that go on with the E-sign already in front of the cluster
// (rows 1, 4, 22 and 23 of the cluster stage, rows 5, 8, 25 and 26 of the
// find boxes' list; not the other upgrade rows) mark the cluster as signed. The later
// rows of the same key then write no second vowel to it: no O-form split,
// and no hand-over to the E, I or O key.
rules::Steps MarkSigned();
rules::Cond Signed();
// The sign for an O-form split around k glyphs: 159 at a word start or
// when the text is exactly the cluster, else 101.
rules::Code SplitSign(int k);

// Blocks of alternate-form rows that the find boxes' list holds as well,
// under their own numbers there. Each keeps the document row ids.
const std::vector<rules::Rule>& AltRows1To2();
const std::vector<rules::Rule>& AltRows6To14();
const std::vector<rules::Rule>& AltRows15To16();
const std::vector<rules::Rule>& AltRows17To22();
const std::vector<rules::Rule>& AltRow26();
const std::vector<rules::Rule>& AltRows27To31();
const std::vector<rules::Rule>& AltRows37To42();
const std::vector<rules::Rule>& AltRows45To51();
const std::vector<rules::Rule>& AltRows60To67();
const std::vector<rules::Rule>& AltRows68To79();
const std::vector<rules::Rule>& AltRows86To90();
const std::vector<rules::Rule>& AltRows93To103();

}  // namespace zemvik
}  // namespace engine
