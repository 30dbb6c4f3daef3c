// The punctuation keys ". , : ^" and the dash key; "^" runs the conjunct toggle.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

const RuleTable kPunctKey{
    "PunctKey",
    {
        Row(1, Typed('.') && P1 == 124, {Swallow(), Replace(1, 1, {94})}),
        Row(2, Typed('.'), {Swallow(), InsertAtCaret({124})}),
        Row(3, Typed(',') && P1 == 44, {Swallow(), Replace(1, 1, {250}), Refresh()}),
        Row(4, Typed(','), {Swallow(), InsertAtCaret({44})}),
        // 87 is a boundary too: left out here so that a second ":" after a
        // letter turns the 87 into 58.
        Row(5, Typed(':') && P1.in(IsBoundary) && P1 != 87, {Swallow(), InsertAtCaret({58})}),
        Row(6, Typed(':') && P1 != 87, {Swallow(), InsertAtCaret({87})}),
        Row(7, Typed(':'), {Swallow(), Replace(1, 1, {58})}),
        // In a find box a "^" after n first makes it N; the toggle's find
        // tables expect N as the second n.
        FindRow(8, Typed('^') && P1 == 110, {Swallow(), Replace(1, 1, {78})}),
        // Each row of the toggle's tables is all or nothing on its own, so
        // this row has no edit of its own to rehearse.
        Row(9, Typed('^'), {Swallow(), Step([](Ctx& c) { ConjunctToggle(c.e); })}),
    }};

const RuleTable kDashKey{
    "DashKey",
    {
        Row(1, P1 == 45, {Swallow(), Replace(1, 1, {206})}),
        Row(2, Always, {Swallow(), InsertAtCaret({45})}),
    }};

}  // namespace

void PunctKey(Engine& e, std::int16_t& k) {
  ResetModeFlags(e);
  e.Refill();  // the word-end corrections may have changed the word
  Ctx c(e, &k);
  Run(kPunctKey, c);
}

void DashKey(Engine& e, std::int16_t& k) { RunKey(kDashKey, e, k); }

}  // namespace engine
