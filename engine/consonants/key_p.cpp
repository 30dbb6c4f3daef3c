// The keys p, P, f and F. p types 112 and P types 80; f and F write 80
// themselves. After 112, 109, 115, 108 or 120 the keys join: that glyph
// becomes a conjunct or a half form followed by the key's glyph. p also
// keeps a few words from joining or respells their start. F never joins.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// Prev1 becomes the codes; the key is swallowed.
Steps Into(int k, CodeList codes) { return {Swallow(), Replace(k, k, std::move(codes))}; }

const Cond kJoins = Off(Flag::NoJoin);
const Steps kPa = {Swallow(), InsertAtCaret({80})};

const RuleTable kKeyP{
    "KeyP",
    {
        Row(1, Word({98, 89}), {InsertAtCaret({97})}),
        Row(2, Word({AnyOf(112, 72), 97, 115}), {}),
        Row(3, Word({133, 107, 115}), Into(2, {164, 112})),
        Row(4, Word({133, 107, 101, 115}), Into(3, {101, 164, 112})),
        Row(5, Word({86, 105, 106, 109}) && kJoins, {Swallow(), InsertAtCaret({112})}),
        Row(6, Word({86, 106, 109}) && kJoins, {Swallow(), InsertAtCaret({112})}),
        Row(7, Word({116, 116}) && kJoins, Into(1, {135, 112})),
        Row(8, Word({116, 97, 116}) && kJoins, Into(1, {135, 112})),
        Row(9, Word({136, 116}) && kJoins, Into(1, {135, 112})),
        Row(10, On(Flag::NoJoin), {}),
        Row(11, P1 == 112, Into(1, {209})),
        Row(12, P1 == 109, Into(1, {218, 112})),
        Row(13, P1 == 115, Into(1, {253, 112})),
        Row(14, P1 == 108, Into(1, {230, 112})),
        Row(15, P1 == 120, Into(1, {238, 112})),
        Row(16, Always, {}),
    }};

const RuleTable kKeyShiftP{
    "KeyShiftP",
    {
        Row(1, On(Flag::NoJoin), {}),
        Row(2, P1 == 120, Into(1, {238, 80})),
        Row(3, P1 == 109, Into(1, {219})),
        Row(4, P1 == 115, Into(1, {253, 80})),
        Row(5, Always, {}),
    }};

const RuleTable kKeyF{
    "KeyF",
    {
        Row(1, On(Flag::NoJoin), kPa),
        Row(2, P1 == 109, Into(1, {219})),
        Row(3, P1 == 120, Into(1, {238, 80})),
        Row(4, P1 == 115, Into(1, {253, 80})),
        Row(5, Always, kPa),
    }};

const RuleTable kKeyShiftF{"KeyShiftF", {Row(1, Always, kPa)}};

}  // namespace

void KeyP(Engine& e, std::int16_t& k) { RunKey(kKeyP, e, k); }
void KeyShiftP(Engine& e, std::int16_t& k) { RunKey(kKeyShiftP, e, k); }
void KeyF(Engine& e, std::int16_t& k) { RunKey(kKeyF, e, k); }
void KeyShiftF(Engine& e, std::int16_t& k) { RunKey(kKeyShiftF, e, k); }

}  // namespace engine
