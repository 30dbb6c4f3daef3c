// The Zemvik key (backquote): never typed; it rewrites the glyphs before the
// caret into their alternate forms. After a little flag upkeep the document
// box runs the first stage below, whose last row runs the cluster stage and
// the alternate-form stage on the window the first stage read; the find
// boxes run the entry below and then their own list, ZemvikFindRules.
//
// The first stage's rows are its rules, 1 to 11, and its steps between rules
// 2 and 3 are rows 2a to 2e; the find entry's rows are its steps, 1 to 8.
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/zemvik/zemvik.h"

namespace engine {

using namespace rules;

namespace {

// The mark 79 completes the split O-form. OFormPending outlives Space,
// Backspace, Tab, Esc and caret moves, so the flag alone does not say that
// the O's glyph is still before the caret: only a 97 or 139 there (what the
// O key leaves when it writes) is turned into 79; anything else is kept.
const Steps kOMark = {Replace(1, 1, {79}), Clear(Flag::OFormPending)};
const Cond kOWord = Len == 3 && P3 == 159 && P1 == 97;
const Cond kOPending = On(Flag::OFormPending) && Caret >= 1 && P1.in({97, 139});

// The window read again, then OPending ends where the glyphs show that the
// pending o has been used up. The key ends at the start of the text.
const std::vector<Rule>& RefillRows() {
  static const std::vector<Rule> rows{
      GoOn(1, Always, {Refill()}),
      Row(2, Caret == 0, {}),
      GoOn(3, P2 == 121 && P1 == 97, {Clear(Flag::OPending)}),
      GoOn(4, P2.in({159, 101}) && P1 == 121, {Clear(Flag::OPending)}),
      GoOn(5, P1 == 134, {Clear(Flag::OPending)}),
  };
  return rows;
}

const RuleTable kZemvikFirstRules{
    "ZemvikFirstRules",
    {
        Row(1, kOWord, kOMark),
        Row(2, kOPending, kOMark),
        Rows{RefillRows, After(2, 1)},
        Row(3, P5.in(IsBoundary) && Ends({105, 107, 199, 188}),
            {Replace(1, 1, {187, 117}), Set(Flag::NoJoin)}),
        Row(4, Ends({115, 97, 199, 187, 212, 110}), {Replace(1, 1, {101, 110, 97}), Set(Flag::NoJoin)}),
        Row(5, P1 == 73, {Replace(1, 1, {134})}),
        Row(6, P1 == 121 && Off(Flag::NoJoin) && P2.notIn(IsPreSign), {Replace(1, 1, {134})}),
        Row(7, P1 == 134, {Replace(1, 1, {137})}),
        Row(8, P2 == 97 && P1 == 121 && On(Flag::OPending),
            {Replace(1, 1, {101, 121, 97}), Clear(Flag::IAfterCluster)}),
        Row(9, P2 == 97 && P1 == 121, {Replace(1, 1, {134}), Clear(Flag::IAfterCluster)}),
        Row(10, On(Flag::IPending) && P2 != 119, {Call([](Ctx& c) { ReorderISign(c.e); })}),
        Row(11, Always, {Stage([](Ctx& c) {
              if (ZemvikClusterRules(c)) ZemvikAltRules(c);
            })}),
    }};

// The find boxes' entry: the same O-form rows and refill as the first stage.
const RuleTable kZemvikFindEntry{
    "ZemvikFindEntry",
    {
        // The key's upkeep has cleared SkipNextA already; the entry clears it again.
        GoOn(1, On(Flag::SkipNextA), {Clear(Flag::SkipNextA)}),
        Row(2, kOWord, kOMark),
        Row(3, kOPending, kOMark),
        Rows{RefillRows, 4},
    }};

}  // namespace

void ZemvikKey(Engine& e, std::int16_t& k) {
  Ctx c(e, &k);
  // IPending counts only while the i it was set for stands before the caret.
  Do({Clear(Flag::NoAspirate), Swallow(), Clear(Flag::SkipNextA),
      If(On(Flag::IPending) && P1.notIn({137, 134, 121}), {Clear(Flag::IPending)})},
     c);
  if (!e.InFindBox()) {
    Run(kZemvikFirstRules, c);
  } else if (!Run(kZemvikFindEntry, c)) {
    ZemvikFindRules(e);
  }
}

}  // namespace engine
