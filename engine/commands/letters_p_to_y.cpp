// Alt and Alt+Shift glyph entry with P, S, T, U, X and Y (Q and V have their
// lists only), Ctrl+T's 135 and Ctrl+U's underline.
#include "engine/commands/letter_rows.h"

namespace engine::letters {

using namespace rules;

namespace {

// The word 136 116 107 78 at a word start: once the 78 has become 165, the
// 116 becomes 135 as well.
Cond WordOfTheJoinedNt() { return P5.in(IsBoundary) && P4 == 136 && P1 == 165 && P3 == 116 && P2 == 107; }
Steps The116Becomes135() { return {Replace(3, 1, {135}), SelStartAt(2)}; }

}  // namespace

const std::vector<Rule>& PAlt() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(204)})),
  };
  return rows;
}

const std::vector<Rule>& SAltShift() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(235)})),
  };
  return rows;
}

const std::vector<Rule>& SAlt() {
  static const std::vector<Rule> rows{
      Row(3, Always, Headed({Put(253)})),
  };
  return rows;
}

// No row of T writes NoJoin.
const std::vector<Rule>& TAltShift() {
  static const std::vector<Rule> rows{
      Row(2, On(Flag::NoJoin), KeepJoinOnly({Put(102)})),
      Row(3, P1 == 110, HeadedKeepJoin({Swap(1, {203})})),
      DocRow(4, P1 == 78,
             {CommandHeadKeepJoin(), Swap(1, {165}), CommandTail(), Refill(),
              If(WordOfTheJoinedNt(), The116Becomes135())}),
      // The find boxes clear AfterEnter only where the 116 stays.
      FindRow(4, P1 == 78,
              {CommandHeadKeepJoin(), Swap(1, {165}), Refill(),
               If(WordOfTheJoinedNt(), The116Becomes135(), {CommandTail()})}),
      Row(5, P1 == 120, HeadedKeepJoin({Swap(1, {242})})),
      Row(6, Always, KeepJoinOnly({Put(102)})),
  };
  return rows;
}

const std::vector<Rule>& TCtrl() {
  static const std::vector<Rule> rows{
      Row(7, Always, HeadedKeepJoin({Put(135)})),
  };
  return rows;
}

const std::vector<Rule>& TAlt() {
  static const std::vector<Rule> rows{
      Row(8, P3 == 105 && P1 == 110, KeepJoinOnly({Put(70)})),
      Row(9, On(Flag::NoJoin), KeepJoinOnly({Put(70)})),
      Row(10, P1 == 135, HeadedKeepJoin({Swap(1, {116})})),
      Row(11, P1 == 116, HeadedKeepJoin({Swap(1, {135})})),
      Row(12, P1 == 110, HeadedKeepJoin({Swap(1, {198, 70})})),
      Row(13, P1 == 83, HeadedKeepJoin({Swap(1, {235, 70})})),
      Row(14, P1 == 78, HeadedKeepJoin({Swap(1, {207, 70})})),
      Row(15, P1 == 120, HeadedKeepJoin({Swap(1, {241})})),
      Row(16, P1 == 70, HeadedKeepJoin({Swap(1, {180})})),
      Row(17, P1 == 115, HeadedKeepJoin({Swap(1, {246})})),
      Row(18, Always, KeepJoinOnly({Put(70)})),
  };
  return rows;
}

// The U-sign forms 85, 154 and 156.
const std::vector<Rule>& UAltShift() {
  static const std::vector<Rule> rows{
      Row(2, P1.in({154, 85}), Headed({Swap(1, {156})})),
      Row(3, P2.in({217, 197, 114}) && P1 == 156, Headed({Swap(1, {85}), Refresh()})),
      Row(4, P2.in(IsRPhalaTail) && P1 == 156 && P3.in(UuKarClass85),
          Headed({Swap(1, {85}), Refresh()})),
      Row(5, P2.in(IsRPhalaTail) && P1 == 156 && P3.in(UuKarClass154),
          Headed({Swap(1, {154}), Refresh()})),
      Row(6, P2.in(IsRPhalaTail) && P1 == 156, Headed({})),
      Row(7, Always, Headed({Put(140)})),
  };
  return rows;
}

// The u-sign 117 and its form 155, and the ligatures of 117 with the glyph
// before it.
const std::vector<Rule>& UAlt() {
  static const std::vector<Rule> rows{
      Row(8, P1 == 188, Headed({Swap(1, {187, 117}), Refresh()})),
      Row(9, P2 == 187 && P1 == 117, Headed({Swap(2, {188}), Refresh()})),
      Row(10, P1 == 167, Headed({Swap(1, {103, 117})})),
      Row(11, P2 == 103 && P1 == 117, Headed({Swap(2, {167})})),
      Row(12, P1 == 236, Headed({Swap(1, {83, 117})})),
      Row(13, P1 == 117 && P2 == 83, Headed({Swap(2, {236})})),
      Row(14, P1 == 251, Headed({Swap(1, {72, 117})})),
      Row(15, P1 == 117 && P2 == 72, Headed({Swap(2, {251})})),
      Row(16, P1 == 155, Headed({Swap(1, {117}), Refresh()})),
      Row(17, P1 == 117, Headed({Swap(1, {155})})),
      Row(18, Always, Headed({Put(136)})),
  };
  return rows;
}

const std::vector<Rule>& UCtrl() {
  static const std::vector<Rule> rows{
      Row(19, Always, {HostCall([](EngineHost& host) { host.ToggleUnderline(); })}),
  };
  return rows;
}

const std::vector<Rule>& XAlt() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(238)})),
  };
  return rows;
}

// The same command as I's popup chord: the flags only.
const std::vector<Rule>& YCtrlAlt() {
  static const std::vector<Rule> rows{
      Row(1, Always, Headed({})),
  };
  return rows;
}

const std::vector<Rule>& YAlt() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(89)})),
  };
  return rows;
}

}  // namespace engine::letters
