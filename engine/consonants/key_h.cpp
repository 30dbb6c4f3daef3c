// The key h: the aspirated glyphs of conjuncts that have one, the two-key
// forms c h h and 130 h h (the first h waits in HPending), a plain 72 where
// the h must not join, and HAspirateRules for every other case. The typed h is
// never inserted.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// After the half form 199 an h aspirates the consonant that follows it; a
// boundary, a vowel or a sign there belongs to no such cluster.
const Cond kAfterHalf199 =
    P2 == 199 && P1.notIn(IsBoundary) && P1.notIn(IsVowelLetter) && P1.notIn(IsPostSign);

const RuleTable kKeyH{
    "KeyH",
    {
        Row(1, WasOn(Flag::NoAspirate),
            {InsertAtCaret({72}), Clear(Flag::IAfterCluster), Clear(Flag::IPending),
             Clear(Flag::SkipNextA)}),
        Row(2, On(Flag::NoJoin), {InsertAtCaret({72})}),
        Row(3, P1 == 184, {Replace(1, 1, {198, 122})}),
        Row(4, P1 == 168, {Replace(1, 1, {207, 122})}),
        Row(5, P1 == 108, {InsertAtCaret({72})}),
        // The second h of c h h.
        Row(6, P1 == 99 && On(Flag::HPending),
            {If(P2 == 235, {Replace(2, 2, {83, 67})}, {Replace(1, 1, {67})}), Clear(Flag::HPending)}),
        Row(7, P1 == 130 && On(Flag::HPending), {Replace(1, 1, {174}), Clear(Flag::HPending)}),
        Row(8, P1 == 221, {Replace(1, 1, {252})}),
        Row(9, P1 == 113, {Replace(1, 1, {81})}),
        Row(10, P1 == 176, {Replace(1, 1, {177})}),
        Row(11, P1 == 185, {Replace(1, 1, {190})}),
        // The u-sign word: the j before it becomes 90 once the 193 stands.
        Row(12, P1 == 192,
            {Replace(1, 1, {193}), Refill(),
             If(P1 == 193 && P3 == 106 && P2.in(IsUSign), {Replace(3, 1, {90}), CaretMove(2)})}),
        Row(13, P1 == 195, {Replace(1, 1, {196})}),
        Row(14, P1 == 215, {Replace(1, 1, {216})}),
        Row(15, Ends({166, 100}), {Replace(2, 2, {169})}),
        Row(16, Ends({198, 70}), {Replace(2, 2, {203})}),
        Row(17, Ends({207, 70}), {Replace(2, 2, {165})}),
        Row(18, Ends({218, 112}), {Replace(2, 2, {219})}),
        Row(19, P1 == 241, {Replace(1, 1, {242})}),
        Row(20, P1 == 178, {Replace(1, 1, {179})}),
        Row(21, Ends({198, 100}), {Replace(2, 2, {201})}),
        Row(22, P3.notIn(IsOESign) && (kAfterHalf199 || Ends({243, 187})),
            {Replace(1, 1, {249}), Refresh()}),
        Row(23, P1 == 171, {Replace(1, 1, {170, 75})}),
        // The first h after c or 130 waits for a second one.
        Row(24, P1.in({130, 99}), {Set(Flag::HPending)}),
        Row(25, Always, {Clear(Flag::HPending), Call([](Ctx& c) {
                           std::int16_t none = 0;
                           HAspirateRules(c.e, c.key ? *c.key : none);
                         })}),
    }};

}  // namespace

void KeyH(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  // The document box clears the mode flags only where an h is written
  // plainly (row 1, and HAspirateRules); the find boxes clear them for every h.
  Do({If(InFindBox, {Clear(Flag::IAfterCluster), Clear(Flag::IPending), Clear(Flag::OFormPending),
                     Clear(Flag::SkipNextA)}),
      Clear(Flag::NoAspirate), Swallow()},
     c);
  Run(kKeyH, c);
}

}  // namespace engine
