// The Zemvik key's cluster stage (document box): a sign in front of a
// consonant cluster is upgraded (e to E), an i-sign is moved behind the
// cluster as the long-i sign, a pending o becomes the split O-form around it;
// then a chain of consonant and conjunct rewrites.
//
// Rows 1 to 35 form thirteen groups: a row's condition is its group's test
// and its own. A row that goes on continues with the first row of the next
// group, or the row it names (GoTo); the later rows still test the window as
// it was before the edit. Row 13a closes the group of rows 7 to 13, which
// ends the stage even when none of its rows holds.
#include "engine/core/handlers.h"
#include "engine/vowels/pre_base.h"
#include "engine/zemvik/zemvik.h"

namespace engine {

using namespace rules;

namespace zemvik {

using vowels::IsConjunctTriple;

Cond Joined3() { return P4 == 224 && IsConjunctTriple(P3, P2, P1); }
Cond Joined3Ya() { return P5 == 224 && P1 == 89 && IsConjunctTriple(P4, P3, P2); }
Cond JoinedHalf() {
  return P3 == 224 && P2.in(IsHalfForm) && (P1.in(IsConsonant) || P1.in(IsConjunctTail));
}
Cond Triple() { return IsConjunctTriple(P3, P2, P1) && P1.notIn(IsRPhalaTail); }
Cond TripleYa() {
  return P1 == 89 && (P2.in(IsConjunctTail) || P2.in(IsClusterEnd)) &&
         ((P4.in(IsHalfForm) && P3.in(IsConsonant) && P2.notIn(IsRPhalaTail)) ||
          ((P4.in(IsConsonant) || P4.in(IsHalfForm)) && P3.in(IsConjunctTail)));
}
Cond RPhalaYa() {
  return P2.in({227, 228}) && P1 == 89 && P4.in(IsHalfForm) && P3.in(IsConsonant);
}
// Either inner glyph is left open by the test: it may be a space, and the
// sign in front would then land in the word before it.
Cond JoinedYa() {
  return P4 == 224 && P1 == 89 && (P3.in(IsHalfForm) || P2.in(IsConjunctTail)) &&
         vowels::ClusterInWord(4);
}
Cond JoinedPairO() {
  return P3 == 224 && On(Flag::OPending) &&
         ((P2.in(IsHalfForm) && P1.in(IsConjunctTail)) ||
          (P2.in(IsConsonant) && P1.in(IsConjunctTail)) ||
          (P2.in(IsHalfForm) && P1.in(IsConsonant)));
}
Cond RPhalaEnd() { return P1.in({227, 228}) && P3.in(IsHalfForm) && P2.in(IsConsonant); }
// As JoinedYa: one of the two glyphs after the 224 is left open.
Cond JoinedSignPair() {
  return P3 == 224 && P4.in(IsPreSign) && (P2.in(IsConjunctGlyph) || P1.in(IsConjunctGlyph)) &&
         vowels::ClusterInWord(3);
}

Steps Upgrade(int k, int s) { return {Replace(k + 1, 1, {s}), CaretMove(k)}; }
Steps MoveISign(int k) { return {Replace(k + 1, 1, {}), CaretMove(k), InsertAtCaret({73})}; }
Steps Split(int k, Code s, int t) { return {InsertBeforeCluster(k, {std::move(s)}, {t})}; }
constexpr int kSignedCluster = 0;  // the key's mark (see rules::Mark)
Steps MarkSigned() { return {Mark(kSignedCluster)}; }
Cond Signed() { return Marked(kSignedCluster); }

Code SplitSign(int k) { return Pick(Len == k || Prev(k + 1).in(IsBoundaryNoW), 159, 101); }

}  // namespace zemvik

namespace {

using namespace zemvik;

const Steps kNoJoin = {Set(Flag::NoJoin)};
// The row ends the key: a later row would still test the old window and edit
// the text this row has just written. After an O-form split it would write a
// second sign inside the cluster; after an i-sign move it would write over the
// 73 just written, or (re-typing the old sign as I) delete the 224 with it.
const Steps kEnd = {EndKey()};
Steps Then(RowId row) { return {GoTo(row)}; }
// A split row on a cluster whose sign this key has written already writes
// nothing, and the stage ends there (the alternate-form stage still runs).
Steps SplitOrEndStage(Steps split) { return {If(!Signed(), std::move(split))}; }

const Cond kNJ = Off(Flag::NoJoin);
const Cond kOP = On(Flag::OPending);

// P2 P1 or P1 replaced by the codes given.
Steps Two(CodeList codes) { return {Replace(2, 2, std::move(codes))}; }
Steps One(CodeList codes) { return {Replace(1, 1, std::move(codes))}; }

const RuleTable kZemvikClusterRules{
    "ZemvikClusterRules",
    {
        Row(1, Joined3() && P5 == 101, Upgrade(4, 69) + kNoJoin + MarkSigned() + Then(4)),
        Row(2, Joined3() && P5 == 105, MoveISign(4) + kEnd),
        Row(3, Joined3() && kOP, Split(4, 101, 79) + kEnd),
        Row(4, Joined3Ya() && P6 == 101, Upgrade(5, 69) + kNoJoin + MarkSigned() + Then(7)),
        Row(5, Joined3Ya() && P6 == 105, MoveISign(5) + kEnd),
        Row(6, Joined3Ya() && kOP, Split(5, 101, 79) + kEnd),
        Row(7, JoinedHalf() && P4 == 159, Upgrade(3, 111) + kNoJoin),
        Row(8, JoinedHalf() && P4 == 101, Upgrade(3, 69) + kNoJoin),
        Row(9, JoinedHalf() && P4 == 105, MoveISign(3) + kEnd),
        Row(10, JoinedHalf() && kOP, Split(3, SplitSign(3), 79) + kEnd),
        // These three end the key: the alternate-form stage still sees the old
        // pair, and its row for that pair would replace the 224 together with
        // the glyph just written.
        Row(11, JoinedHalf() && P2 == 199 && P1 == 187, Two({198, 70}) + kEnd),
        Row(12, JoinedHalf() && P2 == 243 && P1 == 187, Two({246}) + kEnd),
        Row(13, JoinedHalf() && P2 == 198 && P1 == 100, Two({184}) + kEnd),
        Row(After(13, 1), JoinedHalf(), {}),
        Row(14, Triple() && P4 == 159, Upgrade(3, 111) + kNoJoin + Then(18)),
        Row(15, Triple() && P4 == 101, Upgrade(3, 69) + kNoJoin + Then(18)),
        Row(16, Triple() && P4 == 105, MoveISign(3) + kEnd),
        Row(17, Triple() && kOP, SplitOrEndStage(Split(3, SplitSign(3), 79) + kEnd)),
        Row(18, TripleYa() && P5 == 159, Upgrade(4, 111) + kNoJoin + Then(22)),
        Row(19, TripleYa() && P5 == 101, Upgrade(4, 69) + kNoJoin + Then(22)),
        Row(20, TripleYa() && P5 == 105, MoveISign(4) + kEnd),
        Row(21, TripleYa() && kOP, SplitOrEndStage(Split(4, SplitSign(4), 79) + kEnd)),
        Row(22, RPhalaYa() && P5 == 159, Upgrade(4, 111) + kNoJoin + MarkSigned() + Then(25)),
        Row(23, RPhalaYa() && P5 == 101, Upgrade(4, 69) + kNoJoin + MarkSigned() + Then(25)),
        Row(24, RPhalaYa() && P5 == 105, MoveISign(4) + kEnd),
        Row(25, RPhalaYa() && kOP, SplitOrEndStage(Split(4, SplitSign(4), 97) + kEnd)),
        // A sign already in front of the cluster is left to the next rows
        // (and a pending o to the O key): no second sign is split around it.
        Row(26, JoinedYa() && kOP && P5.notIn(IsPreSign), Split(4, 101, 97) + kEnd),
        Row(27, JoinedYa() && P5.in(IsPreSign) && P5 == 105, MoveISign(4) + kEnd),
        Row(28, JoinedYa() && P5.in(IsPreSign) && P5 == 101, Upgrade(4, 69) + kNoJoin),
        // As row 26: a sign in front of the cluster is left to rows 34 and 35.
        Row(29, JoinedPairO() && P4.notIn(IsPreSign), Split(3, 101, 97) + kEnd),
        Row(30, RPhalaEnd() && P4 == 101, Upgrade(3, 69) + kNoJoin + Then(33)),
        Row(31, RPhalaEnd() && P4 == 159, Upgrade(3, 111) + kNoJoin + Then(33)),
        Row(32, RPhalaEnd() && P4 == 105, MoveISign(3) + kEnd),
        Row(33, P3 == 101 && P2 == 224 && P1.in(IsConsonant), Upgrade(2, 69) + kNoJoin),
        Row(34, JoinedSignPair() && P4 == 105, MoveISign(3) + kEnd),
        Row(35, JoinedSignPair() && P4 == 101, Upgrade(3, 69) + kNoJoin),

        // The consonant chain: a conjunct and its consonant with the ya-phala 89.
        Row(36, P1 == 164 && kNJ, One({81})),
        Row(37, P1 == 113 && kNJ, One({107, 89})),
        Row(38, P2 == 75 && P1 == 75 && kNJ, Two({75, 89})),
        Row(39, P1 == 175 && kNJ, One({103, 89})),
        Row(40, P2 == 103 && P1 == 89 && kNJ, Two({148})),
        Row(41, P1 == 148 && kNJ, One({175})),
        Row(42, P2 == 71 && P1 == 71 && kNJ, Two({71, 89})),
        Row(43, P2 == 172 && P1 == 99 && kNJ, Two({99, 89})),
        Row(44, P2.in({172, 67}) && P1 == 67 && kNJ, Two({67, 89})),
        Row(45, Ends({115, 97, 72, 97, 176}), One({90, 89})),
        Row(46, P1 == 176 && kNJ, One({106, 89})),
        Row(47, P1 == 177 && kNJ, One({74, 89})),
        Row(48, P2 == 74 && P1 == 74, Two({74, 89})),
        Row(49, P1 == 180 && kNJ, One({70, 89})),
        Row(50, P2.in({102, 70}) && P1 == 102 && kNJ, Two({102, 89})),
        Row(51, P1 == 181 && kNJ, One({104, 89})),
        Row(52, P2.in({122, 104}) && P1 == 122 && kNJ, Two({122, 89})),
        Row(53, P2 == 78 && P1 == 200 && kNJ, Two({78, 89})),
        Row(54, P2 == 110 && P1 == 78 && kNJ, Two({78, 89})),
        Row(55, P1 == 185 && kNJ, One({116, 89})),
        Row(56, P1 == 190 && kNJ, One({84, 89})),
        Row(57, P1 == 192 && kNJ, One({100, 89})),
        Row(58, P1 == 193 && kNJ, One({68, 89})),
        Row(59, P2 == 68 && P1 == 68 && kNJ, Two({68, 89})),
        Row(60, P1 == 202 && kNJ, One({110, 89})),
        Row(61, P1 == 209 && kNJ, One({112, 89})),
        Row(62, P2.in({112, 80}) && P1 == 80 && kNJ, Two({80, 89})),
        Row(63, P2 == 98 && P1 == 213 && kNJ, Two({98, 89})),
        Row(64, P1 == 147 && kNJ, One({66, 89})),
        Row(65, P2 == 218 && P1 == 109 && kNJ, Two({109, 89})),
        Row(66, P1 == 76 && kNJ, One({108, 89})),
        Row(67, P2 == 108 && P1 == 108 && kNJ, Two({108, 89})),
        Row(68, P2 == 115 && P1 == 115 && kNJ && P3.notIn(IsPreSign), Two({115, 89})),
        Row(69, P2.in({115, 83}) && P1 == 83 && kNJ && P3.notIn(IsPreSign), Two({83, 89})),
        Row(70, P2 == 116 && P1 == 89 && kNJ, Two({116, 77}) + Then(73)),
        Row(71, P2 == 116 && P1 == 77 && kNJ, Two({185, 212}) + Then(73)),
        Row(72, P2 == 185 && P1 == 212 && kNJ, Two({185}) + Then(73)),
        Row(73, P2 == 100 && P1 == 89 && kNJ, Two({100, 77}) + Then(76)),
        Row(74, P2 == 100 && P1 == 77 && kNJ, Two({195}) + Then(76)),
        Row(75, P1 == 195 && kNJ, One({192}) + Then(76)),
        Row(76, P2 == 110 && P1 == 89 && kNJ, Two({110, 211}) + Then(78)),
        Row(77, P2 == 110 && P1 == 211 && kNJ, Two({202}) + Then(78)),
        Row(78, P2 == 115 && P1 == 89 && kNJ, Two({120, 89}) + Then(80)),
        Row(79, P2 == 120 && P1 == 89 && kNJ, Two({115, 77}) + Then(80)),
        Row(80, P2 == 83 && P1 == 89 && kNJ, Two({83, 77})),
        Row(81, P2 == 83 && P1 == 77 && kNJ, Two({83, 255})),
        Row(82, P2 == 83 && P1 == 255 && kNJ, Two({115, 83})),
    }};

}  // namespace

bool ZemvikClusterRules(Ctx& key) {
  Run(kZemvikClusterRules, key);
  return !key.keyEnded;
}

}  // namespace engine
