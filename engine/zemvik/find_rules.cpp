// The Zemvik key in the find boxes: one list of its own, smaller than the
// document box's three stages. Its first rows hold the i forms, the i
// reordering and the cluster rows, then the first two-glyph cycles; the
// second part (from row 101) the cycles, the u-signs, the dropped a-sign and
// the e, i and o typed again as E, I and O.
//
// Rows 5 to 38 form groups as in the document box's cluster stage; a row that
// goes on names the row it continues with (GoTo). Every other row ends the
// key, and so does the group of rows 11 to 16 when none of its rows holds
// (row 16a). Rows that equal rows of the document box's alternate-form stage
// are its blocks, under this list's numbers.
#include "engine/core/handlers.h"
#include "engine/zemvik/zemvik.h"

namespace engine {

using namespace rules;
using namespace zemvik;

namespace {

const Steps kNoJoin = {Set(Flag::NoJoin)};
Steps Then(RowId row) { return {GoTo(row)}; }
// A split row on a cluster whose sign this key has written already writes
// nothing, and the list goes on with the rows after the cluster rows.
Steps SplitOrSkipClusterRows(Steps split) { return {If(Signed(), Then(39), std::move(split))}; }
Steps One(CodeList codes) { return {Replace(1, 1, std::move(codes))}; }
Steps Two(CodeList codes) { return {Replace(2, 2, std::move(codes))}; }

const Cond kNJ = Off(Flag::NoJoin);
const Cond kOP = On(Flag::OPending);

const RuleTable kZemvikFindRules{
    "ZemvikFindRules",
    {
        Row(1, P1 == 121 && kNJ && P2.notIn(IsPreSign), One({134})),
        Row(2, P1 == 134, One({137})),
        Row(3, P1 == 121 && P2.notIn(IsPreSign), One({134}) + Steps{Clear(Flag::IAfterCluster)}),
        Row(4, On(Flag::IPending) && P2 != 119, {Call([](Ctx& c) { ReorderISign(c.e); })}),

        Row(5, Joined3() && P5 == 101, Upgrade(4, 69) + kNoJoin + MarkSigned() + Then(8)),
        Row(6, Joined3() && P5 == 105, MoveISign(4)),
        Row(7, Joined3() && kOP, Split(4, 101, 79)),
        Row(8, Joined3Ya() && P6 == 101, Upgrade(5, 69) + kNoJoin + MarkSigned() + Then(11)),
        // No i-sign move goes on: a later row would still test the old window
        // and write over the 73 just written, or delete the 224 with it.
        Row(9, Joined3Ya() && P6 == 105, MoveISign(5)),
        Row(10, Joined3Ya() && kOP, Split(5, 101, 79)),
        Row(11, JoinedHalf() && P4 == 159, Upgrade(3, 111) + kNoJoin),
        Row(12, JoinedHalf() && P4 == 101, Upgrade(3, 69) + kNoJoin),
        Row(13, JoinedHalf() && P4 == 105, MoveISign(3)),
        Row(14, JoinedHalf() && kOP, Split(3, SplitSign(3), 79)),
        Row(15, JoinedHalf() && P2 == 199 && P1 == 187, Two({198, 70})),
        Row(16, JoinedHalf() && P2 == 198 && P1 == 100, Two({184})),
        Row(After(16, 1), JoinedHalf(), {}),
        Row(17, Triple() && P4 == 159, Upgrade(3, 111) + kNoJoin + Then(21)),
        Row(18, Triple() && P4 == 101, Upgrade(3, 69) + kNoJoin + Then(21)),
        Row(19, Triple() && P4 == 105, MoveISign(3)),
        Row(20, Triple() && kOP, SplitOrSkipClusterRows(Split(3, SplitSign(3), 79))),
        Row(21, TripleYa() && P5 == 159, Upgrade(4, 111) + kNoJoin + Then(25)),
        Row(22, TripleYa() && P5 == 101, Upgrade(4, 69) + kNoJoin + Then(25)),
        Row(23, TripleYa() && P5 == 105, MoveISign(4)),
        Row(24, TripleYa() && kOP, SplitOrSkipClusterRows(Split(4, SplitSign(4), 79))),
        Row(25, RPhalaYa() && P5 == 159, Upgrade(4, 111) + kNoJoin + MarkSigned() + Then(28)),
        Row(26, RPhalaYa() && P5 == 101, Upgrade(4, 69) + kNoJoin + MarkSigned() + Then(28)),
        Row(27, RPhalaYa() && P5 == 105, MoveISign(4)),
        // Its split ends the key with either sign: the O key handler would
        // write a second sign inside the cluster.
        Row(28, RPhalaYa() && kOP, SplitOrSkipClusterRows(Split(4, SplitSign(4), 97))),
        // A sign already in front of the cluster is left to the next rows: no
        // second sign is split around it.
        Row(29, JoinedYa() && kOP && P5.notIn(IsPreSign), Split(4, 101, 97)),
        Row(30, JoinedYa() && P5.in(IsPreSign) && P5 == 105, MoveISign(4)),
        Row(31, JoinedYa() && P5.in(IsPreSign) && P5 == 101, Upgrade(4, 69) + kNoJoin),
        // As row 29: a sign in front of the cluster is left to rows 37 and 38.
        Row(32, JoinedPairO() && P4.notIn(IsPreSign), Split(3, 101, 97)),
        Row(33, RPhalaEnd() && P4 == 101, Upgrade(3, 69) + kNoJoin + Then(36)),
        Row(34, RPhalaEnd() && P4 == 159, Upgrade(3, 111) + kNoJoin + Then(36)),
        Row(35, RPhalaEnd() && P4 == 105, MoveISign(3)),
        Row(36, P3 == 101 && P2 == 224 && P1.in(IsConsonant), Upgrade(2, 69) + kNoJoin),
        Row(37, JoinedSignPair() && P4 == 105, MoveISign(3)),
        Row(38, JoinedSignPair() && P4 == 101, Upgrade(3, 69) + kNoJoin),

        Row(39, P1 == 164 && kNJ, One({81})),
        Rows{AltRows1To2, 40},
        Row(42, P1.in({227, 228}) && kNJ, One({82})),
        Rows{AltRows6To14, 43},
        Row(52, P1 == 202 && kNJ, One({110, 78})),
        Rows{AltRows15To16, 53},
        Row(55, P1 == 175 && kNJ, One({148})),
        Row(56, P1 == 148 && kNJ, One({175})),
        Rows{AltRows17To22, 57},
        Row(63, P2 == 115 && P1 == 77 && kNJ, Two({253, 109}) + Then(66)),
        Row(64, P2 == 253 && P1 == 109 && kNJ, Two({238, 109}) + Then(66)),
        Row(65, P2 == 238 && P1 == 109 && kNJ, Two({115, 77})),
        Rows{AltRow26, 66},

        Rows{AltRows27To31, 101},
        Row(106, P1 == 251 && On(Flag::NoJoin), One({72, 85})),
        Row(107, P1 == 236 && On(Flag::NoJoin), One({83, 85})),
        Row(108, P1 == 167 && On(Flag::NoJoin), One({103, 85})),
        Rows{AltRows37To42, 109},
        Row(115, P1 == 133, One({138}) + Then(117)),
        Row(116, P1 == 138, One({133})),
        Rows{AltRows45To51, 117},
        Row(124, P1 == 155, One({156})),
        Row(125, P1 == 136, One({140})),
        Row(126, P1 == 140, One({136})),
        Rows{AltRows60To67, 127},
        Row(135, Ends({106, 133, 151}), {Replace(3, 3, {175})}),
        Row(136, Ends({99, 133, 151}), {Replace(3, 1, {172}), CaretMove(2)}),
        Row(137, Ends({120, 133, 151}), {Replace(2, 1, {}), CaretMove(1)}),
        Rows{AltRows68To79, 138},
        Row(150, P2 == 238 && P1 == 187, Two({241})),
        Rows{AltRows86To90, 151},
        Row(156, P2 == 230 && P1 == 100, Two({234})),
        Rows{AltRows93To103, 157},
        // 78 becomes 133 151; then, on the window read again, 99 before it
        // becomes 172, 106 133 151 becomes 175, and after 120 the 133 goes.
        Row(168, P1 == 78,
            {Replace(1, 1, {133, 151}), Refill(),
             If(P3 == 99, {Replace(3, 1, {172}), CaretMove(2)},
                {If(P3 == 106, {Replace(3, 3, {175})},
                    {If(P3 == 120, {Replace(2, 1, {}), CaretMove(1)})})})}),
        Row(169, P2 == 199 && P1 == 187, Two({198, 70})),
    }};

}  // namespace

void ZemvikFindRules(Engine& e) {
  Ctx c(e);
  Run(kZemvikFindRules, c);
}

}  // namespace engine
