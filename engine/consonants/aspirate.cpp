// HAspirateRules: what the key h does when its own rows leave the glyph before the
// caret to the regular rules: a plain 72 after vowels, signs and
// punctuation, the aspirate of b c d g j k p s t, the h-forms of 104, 82
// and 70, a few fixed rewrites of conjunct glyphs. GJoinRules: the g of the key
// g, joined with an n before it.
#include "engine/consonants/aspirate.h"

#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

bool StatusH(std::string_view chk) {
  static constexpr std::string_view kVowels = "aeiouAEIOU";
  static constexpr std::string_view kWordEnd = "X1234567890^-=[]\\;:'/!@#$%&*()_+{}|<>?,. \"";
  static_assert(kWordEnd.size() == 42);
  return kVowels.find(chk) != std::string_view::npos || kWordEnd.find(chk) != std::string_view::npos;
}

namespace {

// The entry upkeep of both routines.
const Steps kUpkeep{Clear(Flag::IAfterCluster), Clear(Flag::IPending), Clear(Flag::OFormPending),
                    Clear(Flag::SkipNextA)};

// One of the glyphs before the caret is a conjunct glyph.
const Cond kConjunct = P1.in(IsConjunctGlyph) || P2.in(IsConjunctGlyph);
const Code kHForm = ByClass(P1, {{Glyphs(104), 122}, {Glyphs(82), 149}, {Glyphs(70), 102}});
const Cond kJoins = Off(Flag::NoJoin);

const RuleTable kHAspirateRules{
    "HAspirateRules",
    {
        Row(1, Caret == 0, {InsertAtCaret({72})}),
        Row(2, Word({105, 98, 72, 213}), {Swallow()}),
        Row(3, P1 == 181 && kJoins, {Replace(1, 1, {104, 122})}),
        Row(4, P1 == 180 && kJoins, {Replace(1, 1, {70, 102})}),
        Row(5, Ends({98, 213}) && kJoins, {Replace(2, 2, {147})}),
        // The find boxes join 110 116 whatever stands before it.
        Row(6, Ends({ByBox(109, AnyGlyph), 110, 116}) && kJoins,
            {Replace(2, 2, {199, 249}), Swallow()}),
        Row(7, P1 == 164 && kJoins, {Replace(1, 1, {107, 83}), Swallow()}),
        Row(8, P1 == 232 && kJoins, {Replace(1, 1, {108, 75}), Swallow()}),
        Row(9, P1 == 244, {Replace(1, 1, {253, 75}), Swallow()}),
        Row(10, On(Flag::OPending) || P2.in(IsPreSign) || P1.in(IsVowelLetter), {InsertAtCaret({72})}),
        Row(11, On(Flag::MPending) && P1 == 220,
            {Replace(1, 1, {252}), Clear(Flag::MPending), Swallow()}),
        Row(12, P1.in(StatusHChars), {InsertAtCaret({72})}),
        Row(13, kConjunct && P1.in(Aspirable), {Replace(1, 1, {Minus32(P1)})}),
        Row(14, kConjunct && P1.in(HasHForm), {Replace(1, 1, {kHForm})}),
        Row(15, kConjunct && (P1.in(IsPostSign) || P3.in(IsVowelLetter) || P3.in(IsPreSign)),
            {InsertAtCaret({72})}),
        Row(16, P1 == 220 && kJoins, {Replace(1, 1, {221})}),
        // Two words take their spelling from the new aspirate; the window is
        // read again so that Prev1 holds it.
        Row(17, P1.in(Aspirable),
            {Replace(1, 1, {Minus32(P1)}), Refill(),
             If(Word({99, 108, 105, 108, 83}), {Replace(4, 4, {105, 76, 83})},
                {If(Word({106, 84}), {Replace(2, 1, {90}), CaretMove(1)})})}),
        Row(18, P1.in(HasHForm), {Replace(1, 1, {kHForm})}),
        Row(19, Always, {InsertAtCaret({72})}),
    }};

const RuleTable kGJoinRules{
    "GJoinRules",
    {
        Row(1, P1 == 110, {Replace(1, 1, {132})}),
        Row(2, Always, {InsertAtCaret({103})}),
    }};

}  // namespace

// Each routine first clears the vowel forms that earlier keys left pending
// (kUpkeep), then runs its table.
void HAspirateRules(Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  Do(kUpkeep, c);
  Run(kHAspirateRules, c);
}

void GJoinRules(Engine& e) {
  Ctx c(e);
  Do(kUpkeep, c);
  Run(kGJoinRules, c);
}

}  // namespace engine
