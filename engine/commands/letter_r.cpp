// The key R: Alt+R cycles the consonant before the caret through its
// r-phala, joined-R and r-ligature forms; Alt+Shift+R enters 224,
// Ctrl+Alt+Shift+R 82 or 149, and Ctrl+R repaints the document box.
#include "engine/commands/letter_rows.h"

namespace engine::letters {

using namespace rules;

namespace {

// The consonants (Prev2, before the r-form) by the joined form they take.
// Members in the order they are compared.
constexpr GlyphSet TakesJoinedR = Glyphs(220, 219, 215, 203, 201, 165, 122, 112, 108, 106, 104,
                                         102, 99, 84, 78, 74, 70, 67);
constexpr GlyphSet TakesJoinedR227 =
    Glyphs(120, 115, 112, 110, 109, 108, 103, 98, 90, 84, 83, 78, 75, 71, 68);
constexpr GlyphSet TakesJoinedR228 = Glyphs(220, 219, 215, 203, 201, 193, 165, 122, 106, 104,
                                            102, 99, 76, 74, 72, 70, 67);
constexpr GlyphSet TakesJoinedR227b = Glyphs(248, 247, 233, 229, 220, 213, 211, 202, 190, 184,
                                             168, 148, 147, 121, 120, 114, 110, 108, 90, 78);
constexpr GlyphSet TakesRLigature = Glyphs(239, 221, 196, 116, 100, 80, 66);

static_assert(TakesJoinedR.size() == 18 && TakesJoinedR227.size() == 15 &&
              TakesJoinedR228.size() == 17 && TakesJoinedR227b.size() == 20 &&
              TakesRLigature.size() == 7);
// Once the first stage's gate holds, one of its two edits follows.
static_assert(TakesJoinedR.within(TakesJoinedR227 | TakesJoinedR228) &&
              TakesJoinedR227.disjoint(TakesJoinedR228));

// The r-ligatures and the consonant + r-phala pair each stands for:
// 240 = 239 225, 210 = 80 225, 197 = 100 226, 217 = 66 226, 186 = 116 226,
// 222 = 221 226, 173 = 196 226.
Code LigatureConsonant(Slot ligature) {
  return ByClass(ligature, {{Glyphs(240), 239},
                            {Glyphs(210), 80},
                            {Glyphs(197), 100},
                            {Glyphs(217), 66},
                            {Glyphs(186), 116},
                            {Glyphs(222), 221},
                            {Glyphs(173), 196}});
}
Code LigaturePhala(Slot ligature) {
  return ByClass(ligature, {{Glyphs(240, 210), 225}, {IsRLigature, 226}});
}
Code LigatureOf(Slot consonant) {
  return ByClass(consonant, {{Glyphs(239), 240},
                             {Glyphs(80), 210},
                             {Glyphs(100), 197},
                             {Glyphs(66), 217},
                             {Glyphs(116), 186},
                             {Glyphs(221), 222},
                             {Glyphs(196), 173}});
}

Cond JoinedRBefore() { return P1.in(IsRPhalaTail) || P1 == 156; }
Cond FirstStage() { return P1.in(IsRPhala) && P2.in(TakesJoinedR); }

// The joined R behind the consonant, then 105 in front of it; the caret ends
// behind the joined R.
Steps JoinedRWithISign(int joined) {
  return HeadOnly({Swap(1, {joined}), Refresh(), SelStartAt(-2), Put(105), SelStartAt(2)});
}

// Back from a joined R to the r-phala, the 105 three places back removed.
Steps BackToRPhalaWithoutISign(int phala) {
  return HeadOnly({Replace(3, 1, {}), SelStartAt(2), Swap(1, {phala}), Refresh()});
}

// With Ctrl held as well (a find box's Ctrl+Alt+R), the rows that edit
// nothing go on to the Ctrl row.
Rule NoEditOnToCtrl(int id, Cond when, Where where = Where::current()) {
  return FindRow(id, std::move(when), HeadOnly({If(CtrlDown(), {PassOn()})}), where);
}

}  // namespace

const std::vector<Rule>& RCtrlAltShift() {
  static const std::vector<Rule> rows{
      Row(1, P1 == 82, Headed({Swap(1, {149})})),
      Row(2, P1 == 149, Headed({Swap(1, {82})})),
      Row(3, Always, Headed({Put(82)})),
  };
  return rows;
}

const std::vector<Rule>& RAltShift() {
  static const std::vector<Rule> rows{
      Row(5, P1 == 224, HeadOnly({})),
      Row(6, Always, Headed({Put(224)})),
  };
  return rows;
}

const std::vector<Rule>& RAlt() {
  static const std::vector<Rule> rows{
      Row(7, P2 == 186 && P1 == 161 && P3 == 105, HeadOnly({Swap(3, {107, 225})})),
      Row(8, P2 == 186 && P1 == 161, HeadOnly({Swap(2, {107, 225})})),
      Row(9, P1 == 225 && P2 == 107, HeadOnly({Swap(2, {105, 186, 161})})),
      Row(10, FirstStage() && P2.in(TakesJoinedR227), HeadOnly({Swap(1, {227}), Refresh()})),
      Row(11, FirstStage() && P2.in(TakesJoinedR228), HeadOnly({Swap(1, {228}), Refresh()})),
      Row(12, JoinedRBefore() && P2.in(RPhalaClass225) && P3 == 105, BackToRPhalaWithoutISign(225)),
      Row(13, JoinedRBefore() && P2.in(RPhalaClass225), HeadOnly({Swap(1, {225}), Refresh()})),
      Row(14, JoinedRBefore() && P2.in(RPhalaClass226) && P3 == 105, BackToRPhalaWithoutISign(226)),
      // 72 156 becomes 105 72 227.
      Row(15, JoinedRBefore() && P2.in(RPhalaClass226) && P1 == 156 && P2 == 72,
          HeadOnly({Replace(1, 1, {}), SelStartAt(-1), Put(105), SelStartAt(1), Put(227),
                    Refresh()})),
      Row(16, JoinedRBefore() && P2.in(RPhalaClass226), HeadOnly({Swap(1, {226}), Refresh()})),
      DocRow(17, JoinedRBefore(), HeadOnly({})),
      NoEditOnToCtrl(17, JoinedRBefore()),
      Row(18, P1.in(IsRLigature) && P2 == 105,
          HeadOnly({Swap(2, {LigatureConsonant(P1), LigaturePhala(P1)})})),
      Row(19, P1.in(IsRLigature) && P2 != 105 && P1.in({210, 197, 217, 186, 222, 173}),
          HeadOnly({Swap(1, {LigatureConsonant(P1), LigaturePhala(P1)})})),
      Row(20, P1.in(IsRPhala) && (P2.in(TakesJoinedR227) || P2.in(TakesJoinedR227b)),
          JoinedRWithISign(227)),
      Row(21, P1.in(IsRPhala) && P2.in(TakesJoinedR228), JoinedRWithISign(228)),
      Row(22, P1.in(IsRPhala) && P2.in(TakesRLigature),
          HeadOnly({Swap(2, {105, LigatureOf(P2)})})),
      DocRow(23, P1.in(IsRPhala), HeadOnly({})),
      NoEditOnToCtrl(23, P1.in(IsRPhala)),
      Row(24, P1.in(RPhalaClass225), Headed({Put(225), Refresh()})),
      Row(25, P1.in(RPhalaClass226), Headed({Put(226), Refresh()})),
      // Also a lone 240: no 105 before it, nothing to split it by.
      Row(26, Always, Headed({})),
  };
  return rows;
}

// Repaints the document box, also when the key came from a find box.
const std::vector<Rule>& RCtrl() {
  static const std::vector<Rule> rows{
      Row(27, Always, Headed({RefreshDocumentBox()})),
  };
  return rows;
}

}  // namespace engine::letters
