// Alt and Alt+Shift glyph entry with the letters A to I, the Ctrl commands of
// B and D, and the find boxes' own Ctrl rows of D, E and I.
#include "engine/commands/letter_rows.h"

namespace engine::letters {

using namespace rules;

namespace {

// The find boxes' Ctrl+E and Ctrl+I: the pre-base sign goes in front of the
// three glyphs before the caret, and the caret back behind them. A text of
// three glyphs or fewer, or three glyphs that reach across a word boundary,
// is left as it is.
Steps ThreeBackSign(int sign) {
  return Headed({If(Len > 3 && InsideTheWord(3), {InsertBeforeCluster(3, {sign})})});
}

// The glyphs after which Alt+Shift+H writes 87 rather than 250.
Cond TakesPlainH() {
  return P1.in(IsVowelLetter) || P1.in(IsPostSign) || P2.in(IsPreSign) || P1.in(IsRPhala) ||
         P1.in(IsRPhalaTail) || P1.in(UuKarClass156) || P1.in({161, 135, 132, 131, 89});
}

}  // namespace

const std::vector<Rule>& AAlt() {
  static const std::vector<Rule> rows{
      Row(2, Always, HeadedKeepJoin({Put(86)})),
  };
  return rows;
}

const std::vector<Rule>& BAlt() {
  static const std::vector<Rule> rows{
      Row(2, P1 == 100, Headed({Swap(1, {195})})),
      Row(3, P1.in({72, 68}), Headed({Put(213)})),
      Row(4, P1.in(BPhalaClass211), Headed({Put(211), Refresh()})),
      Row(5, P1.in(BPhalaClass212), Headed({Put(212), Refresh()})),
      Row(6, P1.in(BPhalaClass255), Headed({Put(255), Refresh()})),
      Row(7, Always, HeadOnly({Put(212), Refresh()})),
  };
  return rows;
}

const std::vector<Rule>& BCtrl() {
  static const std::vector<Rule> rows{
      Row(8, Always, {HostCall([](EngineHost& host) { host.ToggleBold(); })}),
  };
  return rows;
}

const std::vector<Rule>& CAlt() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(172)})),
  };
  return rows;
}

// D reads NoJoin and leaves it as it was.
const std::vector<Rule>& DAltShift() {
  static const std::vector<Rule> rows{
      Row(2, Off(Flag::NoJoin) && P1 == 110, HeadedKeepJoin({Swap(1, {198, 122})})),
      Row(3, Off(Flag::NoJoin) && P1 == 78, HeadedKeepJoin({Swap(1, {207, 122})})),
      Row(4, Always, HeadedKeepJoin({Put(122)})),
  };
  return rows;
}

const std::vector<Rule>& DCtrl() {
  static const std::vector<Rule> rows{
      DocRow(5, Always,
             HeadedKeepJoin({HostCall([](EngineHost& host) { host.ToggleMenuLock(); })})),
      FindRow(5, Always, Headed({Put(194)})),
  };
  return rows;
}

const std::vector<Rule>& DAlt() {
  static const std::vector<Rule> rows{
      Row(6, Off(Flag::NoJoin) && P1 == 110, HeadedKeepJoin({Swap(1, {184})})),
      Row(7, Off(Flag::NoJoin) && P1 == 78, HeadedKeepJoin({Swap(1, {168})})),
      Row(8, Off(Flag::NoJoin) && P1 == 104, HeadedKeepJoin({Swap(1, {181})})),
      Row(9, Always, KeepJoinOnly({Put(104)})),
  };
  return rows;
}

const std::vector<Rule>& EAltShift() {
  static const std::vector<Rule> rows{
      Row(2, P1 == 138, Headed({Swap(1, {69})})),
      Row(3, P1 == 69, Headed({Swap(1, {138})})),
      Row(4, Always, Headed({Put(138)})),
  };
  return rows;
}

const std::vector<Rule>& ECtrl() {
  static const std::vector<Rule> rows{
      FindRow(After(4, 1), Always, ThreeBackSign(101)),
  };
  return rows;
}

const std::vector<Rule>& EAlt() {
  static const std::vector<Rule> rows{
      Row(5, P1 == 133, Headed({Swap(1, {101})})),
      Row(6, P1 == 101, Headed({Swap(1, {133})})),
      Row(7, Always, Headed({Put(133)})),
  };
  return rows;
}

const std::vector<Rule>& GAltShift() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(71)})),
  };
  return rows;
}

const std::vector<Rule>& GAlt() {
  static const std::vector<Rule> rows{
      Row(3, P1 == 103, Headed({Swap(1, {148})})),
      Row(4, P1 == 110, Headed({Put(103)})),
      Row(5, Always, Headed({Put(166)})),
  };
  return rows;
}

const std::vector<Rule>& HAltShift() {
  static const std::vector<Rule> rows{
      Row(2, P1 == 87, Headed({Swap(1, {250}), Refresh()})),
      Row(3, TakesPlainH(), Headed({Put(87)})),
      Row(4, P1 == 250, Headed({Swap(1, {87})})),
      Row(5, Always, Headed({Put(250), Refresh()})),
  };
  return rows;
}

// I has no list: the popup chord writes the flags only.
const std::vector<Rule>& IPopup() {
  static const std::vector<Rule> rows{
      DocRow(1, Always, Headed({})),
  };
  return rows;
}

const std::vector<Rule>& ICtrlAlt() {
  static const std::vector<Rule> rows{
      FindRow(1, Always, Headed({})),
  };
  return rows;
}

const std::vector<Rule>& IAltShift() {
  static const std::vector<Rule> rows{
      Row(2, P1 == 137, Headed({Swap(1, {73})})),
      Row(3, Always, Headed({Put(137)})),
  };
  return rows;
}

const std::vector<Rule>& ICtrl() {
  static const std::vector<Rule> rows{
      FindRow(After(3, 1), Always, ThreeBackSign(105)),
  };
  return rows;
}

const std::vector<Rule>& IAlt() {
  static const std::vector<Rule> rows{
      Row(4, P1 == 134, Headed({Swap(1, {105})})),
      Row(5, P1 == 105, Headed({Swap(1, {134})})),
      Row(6, Always, Headed({Put(134)})),
  };
  return rows;
}

}  // namespace engine::letters
