// The keys z and Z, never typed by the box. z writes 90, or 106 in a short
// list of words, and turns a 90 before the caret into 176. Z always writes
// 106. Both keep the next h from aspirating (NoAspirate).
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const Steps kJa = {InsertAtCaret({106})};

const RuleTable kKeyZ{
    "KeyZ",
    {
        Row(1, P1 == 90 && Off(Flag::NoJoin), {Replace(1, 1, {176})}),
        Row(2, Ends({116, 97}), kJa),
        Row(3, Word({AnyOf(114, 110), IsUSign}), kJa),
        Row(4, Word({116, 97, 110}), kJa),
        Row(5, Word({110, 97}), kJa),
        Row(6, Word({119, 121, 97}), kJa),
        Row(7, Word({AnyOf(159, 101), 80, 79}), kJa),
        Row(8, Word({86}), kJa),
        Row(9, Word({109, 97}), kJa),
        Row(10, Word({86, AnyOf(109, 80)}), kJa),
        Row(11, Word({107, 97}), kJa),
        Row(12, Word({108, 97}), kJa),
        Row(13, Always, {InsertAtCaret({90})}),
    }};

const RuleTable kKeyShiftZ{"KeyShiftZ", {Row(1, Always, kJa)}};

}  // namespace

void KeyZ(Engine& e, std::int16_t& k) {
  Ctx c(e, &k);
  Do({Set(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::IPending),
      Clear(Flag::OFormPending), Clear(Flag::SkipNextA), Swallow()},
     c);
  Run(kKeyZ, c);
}

void KeyShiftZ(Engine& e, std::int16_t& k) {
  Ctx c(e, &k);
  // The document box keeps a pending O form across Z.
  Do({Set(Flag::NoAspirate), Clear(Flag::IAfterCluster), Clear(Flag::IPending),
      Clear(Flag::SkipNextA), Swallow(), If(InFindBox, {Clear(Flag::OFormPending)})},
     c);
  Run(kKeyShiftZ, c);
}

}  // namespace engine
