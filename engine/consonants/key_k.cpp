// The keys k, K, q, Q and x. k writes 107 and joins it with the glyph before
// the caret; its word rows keep it plain where a join would misspell the
// word. K writes 75, q and Q the plain 107 (their own codes are the joins
// that k and x make after 107), x writes 120 and joins 107 into 81.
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

const Cond kJoins = Off(Flag::NoJoin);

const RuleTable kKeyK{
    "KeyK",
    {
        Row(1, P1 == 150 && kJoins, Becomes({170, 107})),
        Row(2, Ends({109, 110}), kPass),
        Row(3, Word({AnyOf(101, 159), 107, 97, 110}), kPass),
        Row(4, Word({AnyOf(116, 133), 75, 110}), kPass),
        Row(5, Word({AnyOf(101, 159), 115, 105, 100, 110}), kPass),
        Row(6, Word({105, 100, 110}), kPass),
        Row(7, Word({115, AnyOf(117, 153), 105, 100, 110}), kPass),
        // The word-final t of these word starts joins as 135 107.
        Row(8, Word({115, 116}) && kJoins, Becomes({135, 107})),
        Row(9, Word({116, 116}) && kJoins, Becomes({135, 107})),
        Row(10, Word({116, 97, 116}) && kJoins, Becomes({135, 107})),
        Row(11, Word({AnyOf(101, 159), 100, 97, 107, 97, 110}), kPass),
        Row(12, Word({98, AnyOf(227, 228), 89, 97, 107}), kPass),
        Row(13, Word({136, 116}) && kJoins, Becomes({135, 107})),
        Row(14, Word({86, 112, 110}), kPass),
        Row(15, Word({115, 107, 108}), kPass),
        Row(16, Word({115, 80, 108}), kPass),
        Rows{KtPlainWords, 17},
        Row(27, Ends({75, 97, 110}), kPass),
        Rows{KtPlainAfterTyaK, 28},
        Row(29, Ends({106, 110}), kPass),
        Rows{KtPlainAfterAenK, 30},
        // Whatever NoJoin says: the a-sign of 98 89 97 gives way to the k.
        Row(31, Ends({98, 89, 97}), Becomes({107})),
        // A text of one glyph joins although the caret stands at 1.
        Row(32, Len == 1 && P1 == 107 && kJoins, Becomes({113})),
        Row(33, Len == 1 && P1 == 115 && kJoins, Becomes({244})),
        Row(34, Len == 1 && P1 == 120 && kJoins, Becomes({239})),
        Row(35, Word({107, 97, 108}), kPass),
        Row(36, On(Flag::NoJoin) || Caret < 2, kPass),
        Row(37, P1 == 107, DropThenWrite({113})),
        Row(38, P1 == 108, DropThenWrite({232})),
        Row(39, P1 == 115, DropThenWrite({244})),
        Row(40, P1 == 120, DropThenWrite({239})),
        Row(41, P1 == 110, DropThenWrite({171})),
        Row(42, Always, kPass),
    }};

// NoJoin is not read: K joins 150 in any case.
const RuleTable kKeyShiftK{
    "KeyShiftK",
    {
        Row(1, P1 == 150, Becomes({170, 75})),
        Row(2, Always, Writes({75})),
    }};

// One list for q and Q.
const RuleTable kKeyQ{"KeyQ", {Row(1, Always, Writes({107}))}};

const RuleTable kKeyX{
    "KeyX",
    {
        Row(1, P1 == 107 && kJoins, Becomes({81})),
        // At a word start the a-sign of 98 89 97 goes: 120 goes in, then the
        // 97 before it is deleted and the caret returns behind the 120.
        Row(2, Word({98, 89, 97}), {InsertAtCaret({120}), Replace(2, 1, {}), CaretMove(1), Swallow()}),
        Row(3, Always, Writes({120})),
    }};

}  // namespace

void KeyK(Engine& e, std::int16_t& k) { RunKey(kKeyK, e, k); }
void KeyShiftK(Engine& e, std::int16_t& k) { RunKey(kKeyShiftK, e, k); }
void KeyQ(Engine& e, std::int16_t& k) { RunKey(kKeyQ, e, k); }
void KeyShiftQ(Engine& e, std::int16_t& k) { RunKey(kKeyQ, e, k); }
void KeyX(Engine& e, std::int16_t& k) { RunKey(kKeyX, e, k); }

}  // namespace engine
