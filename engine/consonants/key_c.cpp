// The keys c and C. Each joins the glyph before the caret into a conjunct
// (130, 172 99, 172 67, 174, 235 99, 235 67) unless NoJoin is set, stays
// plain in a few words, and c writes 107 in one word. c also stays plain in
// the first two places of the text; C does not.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// The words in which c and C both stay plain after an n.
const std::vector<Rule>& PlainAfterNWords() {
  static const std::vector<Rule> rows{
      Row(1, Word({86, 110}), kPass),
      Row(2, Word({70, 97, 110}), kPass),
      Row(3, Word({109, 97, 110}), kPass),
  };
  return rows;
}

const RuleTable kKeyC{
    "KeyC",
    {
        Rows{PlainAfterNWords},
        Row(4, Ends({133, 151}), Own({Replace(2, 2, {130})})),
        Row(5, Ends({86, 101, 109, 105, 114}), Own({InsertAtCaret({107})})),
        Row(6, P1 == 110 && (P2 == 236 || (P3 == 83 && P2.in(IsUSignShort))), kPass),
        DocRow(7, Word({112, 115}), Own({Replace(1, 1, {235, 99})})),
        Row(8, On(Flag::NoJoin) || Caret < 2, kPass),
        Row(9, P1 == 99, Own({Replace(1, 1, {172, 99})})),
        Row(10, P1.in({110, 78}), Own({Replace(1, 1, {130})})),
        // The find boxes join 115 here too.
        Row(11, P1.is(ByBox(83, AnyOf(115, 83))), Own({Replace(1, 1, {235, 99})})),
        Row(12, Always, kPass),
    }};

const RuleTable kKeyShiftC{
    "KeyShiftC",
    {
        Rows{PlainAfterNWords},
        Row(4, Ends({133, 151}), Own({Replace(2, 2, {174})})),
        Row(5, On(Flag::NoJoin), kPass),
        Row(6, P1 == 99, Own({Replace(1, 1, {172, 67})})),
        Row(7, P1 == 130, Own({Replace(1, 1, {174})})),
        Row(8, P1 == 110, Own({Replace(1, 1, {174})})),
        Row(9, P1 == 83, Own({Replace(1, 1, {235, 67})})),
        Row(10, Always, kPass),
    }};

}  // namespace

void KeyC(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyC, e, keyAscii); }

void KeyShiftC(Engine& e, std::int16_t& keyAscii) { RunKey(kKeyShiftC, e, keyAscii); }

}  // namespace engine
