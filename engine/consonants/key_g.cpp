// The keys g and G. g joins the glyph before the caret into a conjunct
// (150, 82, 100, 108 and 103 each have theirs; 110 becomes 132 through
// GJoinRules) unless NoJoin is set, keeps a few words plain, and turns the j of
// three words into 90. G is 71, or 170 71 after 150, and is always written
// by the handler.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const RuleTable kKeyG{
    "KeyG",
    {
        Row(1, Ends({66, IsUSignShort, 108}), kPass),
        Row(2, Word({136, 100}), kPass),
        Row(3, Word({105, 100, 110}), kPass),
        Row(4, Word({115, AnyOf(153, 117), 105, 100, 110}), kPass),
        Row(5, On(Flag::NoJoin), kPass),
        Row(6, Ends({86, 108}), kPass),
        // Both j of the word become 90; the caret goes back where the key
        // came and the box types the g there.
        Row(7, Word({AnyOf(159, 101), 106, 97, 103, 97, 101, 106, 97}),
            {Replace(7, 1, {90}), Replace(-4, 1, {90}), SelStartAt(1)}),
        Row(8, Word({115, 117, 101, 106, 97}), {Replace(2, 1, {90}), SelStartAt(1)}),
        DocRow(9, Ends({112, 227, 97, 78}), Own({Replace(1, 1, {132})})),
        Row(10, P1 == 150, Own({Replace(1, 1, {170, 103})})),
        // The 185 becomes 70; the window is not read again, so row 15 still
        // finds the 110 and joins it.
        GoOn(11, Ends({105, 99, 185, 97, 103, 110}), Own({Replace(4, 1, {70}), SelStartAt(3)})),
        Row(12, P1 == 82, Own({Replace(1, 1, {205, 103})})),
        Row(13, P1 == 100, Own({Replace(1, 1, {194, 103})})),
        Row(14, P1 == 108, Own({Replace(1, 1, {233})})),
        Row(15, P1 == 110, Own({Call([](Ctx& c) { GJoinRules(c.e); })})),
        // The window is read again after the 175, and stays so: a j that
        // begins the word before it becomes 90.
        Row(16, P1 == 103,
            Own({Replace(1, 1, {175}), Refill(),
                 If(P3.in(IsBoundary) && P2 == 106, {Replace(2, 1, {90}), SelStartAt(1)})})),
        Row(17, Always, kPass),
    }};

// The handler swallows the key before any row is tried.
const RuleTable kKeyShiftG{
    "KeyShiftG",
    {
        Row(1, P1 == 150, {Replace(1, 1, {170, 71})}),
        Row(2, Always, {InsertAtCaret({71})}),
    }};

}  // namespace

void KeyG(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyG, e, keyAscii); }

void KeyShiftG(Engine& e, std::int16_t& keyAscii) {
  ResetModeFlags(e);
  Ctx c(e, &keyAscii);
  Do({Swallow()}, c);
  Run(kKeyShiftG, c);
}

}  // namespace engine
