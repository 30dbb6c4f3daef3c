// The keys y and Y. After a consonant y writes the ya-phala 89; after a
// vowel, a post-base sign, a boundary glyph other than a space, or a
// consonant that a pre-base sign or a pending o already settled, the glide
// 121; after a space, a line break or a Tab the vowel 134. The conjuncts the
// other consonant keys form on their own give way to one consonant and the
// ya-phala. Y is always the glide 121. Both always swallow the key.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine {

using namespace rules;

namespace {

const Cond kJoins = Off(Flag::NoJoin);

// The glide when the cluster has its pre-base sign or the o is pending, else the ya-phala.
Steps PhalaOrGlide(const Cond& hasSign) {
  return {InsertAtCaret({Pick(hasSign || On(Flag::OPending), 121, 89)})};
}
// The same, the sign looked for in one slot.
Steps PhalaOrGlide(Slot sign) { return PhalaOrGlide(sign.in(IsPreSign)); }
Steps Glide() { return {InsertAtCaret({121})}; }
// One consonant and the ya-phala in place of the last k glyphs.
Steps Undo(int k, int consonant) { return {Replace(k, k, {consonant, 89})}; }

// A conjunct of two before Prev1: a tail after a consonant or half form, or
// a consonant after a half form.
const Cond kPairBefore =
    (P2.in(IsConjunctTail) && (P3.in(IsConsonant) || P3.in(IsHalfForm))) ||
    (P3.in(IsHalfForm) && P2.in(IsConsonant));

const RuleTable kKeyY{
    "KeyY",
    {
        Row(1, P1.in({32, 10, 9}), {InsertAtCaret({134})}),
        Row(2, P1 == 133, Glide()),
        Row(3, P1.in({119, 89}), Glide()),
        // The glide the i key wrote behind a cluster.
        Row(4, P1 == 121 && On(Flag::IAfterCluster),
            {Replace(1, 1, {134, 121}), Clear(Flag::IAfterCluster), Clear(Flag::NoJoin)}),
        Row(5, Word({105, 72, 228, 100}) && On(Flag::OPending),
            {Replace(4, 4, {72, 156, 100, 121}), Clear(Flag::OPending), Set(Flag::NoJoin)}),
        // The automatic conjuncts.
        Row(6, kJoins && P1 == 113, Undo(1, 107)),
        Row(7, kJoins && Ends({75, 75}), Undo(2, 75)),
        Row(8, kJoins && P1 == 175, Undo(1, 103)),
        Row(9, kJoins && Ends({71, 71}), Undo(2, 71)),
        Row(10, kJoins && Ends({172, 99}), Undo(2, 99)),
        Row(11, kJoins && Ends({AnyOf(172, 67), 67}), Undo(2, 67)),
        Row(12, Ends({115, 97, 72, 97, 176}), Undo(1, 90)),
        Row(13, kJoins && P1 == 176, Undo(1, 106)),
        Row(14, kJoins && P1 == 177, Undo(1, 74)),
        Row(15, Ends({74, 74}), Undo(2, 74)),
        Row(16, kJoins && P1 == 180, Undo(1, 70)),
        Row(17, kJoins && Ends({AnyOf(102, 70), 102}), Undo(2, 102)),
        Row(18, kJoins && P1 == 181, Undo(1, 104)),
        Row(19, kJoins && Ends({AnyOf(122, 104), 122}), Undo(2, 122)),
        Row(20, kJoins && Ends({78, 200}), Undo(2, 78)),
        Row(21, kJoins && Ends({110, 78}), Undo(2, 78)),
        Row(22, kJoins && P1 == 185, Undo(1, 116)),
        Row(23, kJoins && P1 == 190, Undo(1, 84)),
        Row(24, kJoins && P1 == 192, Undo(1, 100)),
        Row(25, kJoins && P1 == 193, Undo(1, 68)),
        Row(26, kJoins && Ends({68, 68}), Undo(2, 68)),
        Row(27, kJoins && P1 == 202, Undo(1, 110)),
        Row(28, kJoins && P1 == 209, Undo(1, 112)),
        Row(29, kJoins && Ends({AnyOf(112, 80), 80}), Undo(2, 80)),
        Row(30, kJoins && Ends({98, 213}), Undo(2, 98)),
        Row(31, kJoins && P1 == 147, Undo(1, 66)),
        Row(32, kJoins && Ends({218, 109}), Undo(2, 109)),
        Row(33, kJoins && P1 == 76, Undo(1, 108)),
        Row(34, kJoins && Ends({108, 108}), Undo(2, 108)),
        Row(35, kJoins && Ends({115, 115}), Undo(2, 115)),
        Row(36, kJoins && Ends({AnyOf(115, 83), 83}), Undo(2, 83)),
        // Clusters: the ya-phala, or the glide where a sign or a pending o settled them.
        Row(37, P2 == 224 && P1.in(IsConsonant), PhalaOrGlide(P3)),
        FindRow(After(37, 1), P2 == 186 || (P1 == 161 && P2.in(IsRPhalaTail)) || P1.in(IsUSign),
                Glide()),
        Row(38, P4 == 224 && P1.in(IsConjunctTail | IsClusterEnd) && kPairBefore, PhalaOrGlide(P5)),
        Row(39, P1.in({228, 227}) && P2.in(IsConsonant) && P3.in(IsHalfForm), PhalaOrGlide(P4)),
        Row(40, P1.in(IsClusterEnd) && kPairBefore, PhalaOrGlide(P4)),
        // A half form in front of the consonant and its tail is part of their
        // cluster: a sign in front of it is the cluster's own.
        Row(41, P1.in(IsConjunctTail) || (P2.in(IsHalfForm) && P1.in(IsConsonant)),
            PhalaOrGlide(P3.in(IsPreSign) || vowels::SignedHalfFormCluster)),
        // Words.
        Row(42, kJoins && P2.in(IsBoundaryNoW) && P1 == 115, {InsertBeforeCluster(1, {111})}),
        Row(43, kJoins && Word({115, 97, 72, 97, 106}), Undo(1, 90)),
        Row(44, On(Flag::NoJoin) && Ends({98, 89, 97}), {Replace(1, 1, {121})}),
        Row(45, On(Flag::OPending) && Word({112, IsRPhalaTail, 110}), {Replace(1, 1, {78, 121})}),
        // 86 99 97 101 100 109 becomes 133 107 97 101 104 109, one glyph at a
        // time, and 73 goes where the caret stood.
        Row(46, Ends({86, 99, 97, 101, 100, 109}),
            {Replace(2, 1, {104}), Replace(4, 1, {107}), Replace(2, 1, {133}), CaretMove(5),
             InsertAtCaret({73})}),
        Row(47, P1.in(IsPostSign) || P1.in(IsBoundary), Glide()),
        Row(48, Ends({68, 117, 114}), {InsertAtCaret({73})}),
        Row(49, P1.in(IsVowelLetter) || P2.in(IsPreSign), Glide()),
        Row(50, On(Flag::NoJoin) || On(Flag::OPending), Glide()),
        // The ya-phala after a consonant, and after any glyph no row names.
        Row(After(50, 1), Always, {InsertAtCaret({89})}),
    }};

const RuleTable kKeyShiftY{
    "KeyShiftY",
    {
        Row(1, Always, Glide()),
    }};

}  // namespace

void KeyY(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  // IAfterCluster is left for row 4.
  Do({Clear(Flag::NoAspirate), Clear(Flag::IPending), Clear(Flag::OFormPending), Swallow(),
      Clear(Flag::SkipNextA)},
     c);
  Run(kKeyY, c);
}

void KeyShiftY(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  Do({Clear(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::IPending),
      Clear(Flag::OFormPending), Clear(Flag::SkipNextA), Swallow()},
     c);
  Run(kKeyShiftY, c);
}

}  // namespace engine
