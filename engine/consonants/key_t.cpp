// The keys t and T. t writes 116; it writes the word-final 135 in fixed
// words, keeps itself plain or respells in others, and last joins with the
// glyph before the caret (after 108, and while NoJoin is set, it never does).
// T writes 84, and joins 116 into 190 and 110 into 199 249.
#include "engine/consonants/kt_words.h"
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;
using consonants::Becomes;
using consonants::DropThenWrite;
using consonants::KtPlainAfterAenK;
using consonants::KtPlainAfterTyaK;
using consonants::KtPlainWords;
using consonants::Writes;

namespace {

// The word-final t in place of the key.
const Steps kFinalT = Writes({135});
const Cond kJoins = Off(Flag::NoJoin);

const RuleTable kKeyT{
    "KeyT",
    {
        // In a find box the k of this word is joined by row 66.
        DocRow(1, Ends({AnyOf(75, 97), 105, 110, 107}), kPass),
        Row(2, Word({AnyOf(101, 159), 106, 89, 97}), kFinalT),
        // The 106 of the word start becomes 90, then the k before the caret
        // joins: two edits, the second one place behind the first.
        Row(3, Word({106, IsUSign, 107}) && kJoins,
            {Replace(3, 1, {90}), Replace(-1, 1, {185, 161}), Swallow()}),
        Row(4, Word({AnyOf(106, 90), 107, IsRPhala}),
            {If(P3 == 106, {Replace(3, 1, {90}), CaretMove(2)}), InsertAtCaret({135}), Swallow()}),
        Row(5, Word({105, 110, 107, 70}), kPass),
        Row(6, Word({86, 101, 114, 107}), kPass),
        Row(7, Word({98, AnyOf(117, 153), 89}), kFinalT),
        Row(8, Word({109, 72}), kFinalT),
        Row(9, Word({98, 226, 72}), kFinalT),
        Row(10, Word({106, 103}), kFinalT),
        Row(11, Word({83, 114}), kFinalT),
        Row(12, Word({107, 212, 105, 99}), kFinalT),
        Row(13, Word({107, 100, 97, 105, 99}), kFinalT),
        Row(14, P1 == 135 && kJoins, Becomes({185})),
        Row(15, Word({116, 135, 81, 78, 97}), kFinalT),
        Row(16, Word({99, 97, 112}), Writes({116})),
        Row(17, Word({AnyOf(101, 159), AnyOf(106, 107, 116), 109, 110}), kPass),
        Row(18, Word({110, 121, 110}), kPass),
        Row(19, Word({AnyOf(101, 159), 110, 97, 110}), Writes({116})),
        Row(20, Word({AnyOf(101, 159), 107, 97, AnyOf(110, 78)}), kPass),
        Row(21, Word({110, 116, IsUSign, 110}), Writes({116})),
        Row(22, Word({110, IsUSign, 116, 110}), Writes({116})),
        Row(23, Word({103, 97, 110}), kPass),
        Row(24, Word({112, IsUSign, 114, 97, 110}), Writes({116})),
        Row(25, Word({112, IsUSign, 114, 97, 116, 110}), Writes({116})),
        Row(26, Word({65, 224, 84, 97}), kFinalT),
        Row(27, Word({72, 102, 97}), kFinalT),
        Row(28, Word({65, 107, 115, 77, 97}), kFinalT),
        Row(29, Word({105, 98, 100, AnyOf(117, 153), 89}), kFinalT),
        Row(30, Word({116, 105, 82}), kFinalT),
        Rows{KtPlainWords, 31},
        Row(41, Word({133, 109, 110}), kPass),
        Row(42, Word({109, 110}), kPass),
        // The conjunct 232 splits into 108 107, and the key goes in behind
        // the a-sign where the caret stood.
        Row(43, Ends({107, 232, 97}), {Replace(2, 1, {108, 107}), CaretMove(1)}),
        Row(44, Word({AnyOf(84, 112), 97, 107}), kPass),
        Row(45, Word({109, 97, 110}), kPass),
        Row(46, Ends({86, 70}), kPass),
        Row(47, Word({133, 101, 107, 107}), kPass),
        Row(48, Ends({100, 117, 101, 121, 107}), kPass),
        Rows{KtPlainAfterTyaK, 49},
        Row(50, Word({106, 97, 110}), kPass),
        Rows{KtPlainAfterAenK, 51},

        Row(52, Ends({98, 224, 78, 115, 80}), Writes({70})),
        // 97 goes in before the 116, and the rows below, still reading the
        // window as it came, join the 116 or let the key go in.
        GoOn(53, Ends({98, 89, 116}), {InsertBeforeCluster(1, {97})}),
        // The 97 before the 115 goes; the rows below join the 115 or let the
        // key go in.
        GoOn(54, Ends({98, 89, 97, 115}), {Replace(2, 1, {}), CaretMove(1)}),
        // The tail after a half form, whatever NoJoin says.
        Row(55, P1.in({199, 243}), {InsertAtCaret({187}), Refresh(), Swallow()}),
        Row(56, Ends({98, 89, 97}), Becomes({116})),
        Row(57, Word({115, 80}), Writes({70})),
        Row(58, Word({136, 135}), DropThenWrite({185})),
        Row(59, Ends({112, IsRPhalaTail, 97, 78}) && kJoins, DropThenWrite({199, 187})),
        Row(60, Ends({105, AnyOf(100, 116), 110}), kPass),
        Row(61, Ends({107, 101, 121, 107}), kPass),
        Row(62, P1 == 110 && (P2 == 236 || (P3 == 83 && P2.in(IsUSignShort))), kPass),
        Row(63, Ends({133, 107}), kPass),
        Row(64, P1 == 108, kPass),
        Row(65, On(Flag::NoJoin), kPass),
        Row(66, P1 == 107, DropThenWrite({185, 161})),
        Row(67, P1 == 116, DropThenWrite({185})),
        Row(68, P1 == 70 && P2.notIn(IsConjunctGlyph), DropThenWrite({180})),
        DocRow(69, P1 == 112 && P2.notIn(IsHalfForm), DropThenWrite({208})),
        FindRow(69, P1 == 112, DropThenWrite({208})),
        Row(70, P1 == 110, DropThenWrite({199, 187})),
        Row(71, P1 == 78, DropThenWrite({207, 70})),
        Row(72, P1 == 120, DropThenWrite({241})),
        Row(73, P1 == 115, DropThenWrite({243, 187})),
        Row(74, Always, kPass),
    }};

const RuleTable kKeyShiftT{
    "KeyShiftT",
    {
        Row(1, On(Flag::NoJoin), kPass),
        Row(2, P1 == 116, DropThenWrite({190})),
        Row(3, P1 == 110, DropThenWrite({199, 249})),
        Row(4, Always, kPass),
    }};

}  // namespace

void KeyT(Engine& e, std::int16_t& k) {
  Ctx c(e, &k);
  // In the document box an i typed while o was pending stays pending past a t.
  Do({Clear(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::OFormPending),
      Clear(Flag::SkipNextA), If(InFindBox, {Clear(Flag::IPending)})},
     c);
  Run(kKeyT, c);
}

void KeyShiftT(Engine& e, std::int16_t& k) { RunKey(kKeyShiftT, e, k); }

}  // namespace engine
