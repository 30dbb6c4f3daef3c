// Alt and Alt+Shift glyph entry with the letters J to O: the l-phala and
// n-phala forms, the forms of m and n, and the split vowel signs of O.
#include "engine/commands/letter_rows.h"

namespace engine::letters {

using namespace rules;

namespace {

// The flags every Alt+Shift rule of O writes first; some rules clear
// AfterEnter after their edit as well.
Steps OSign(std::initializer_list<Step> edit, bool clearsAfterEnter) {
  Steps s{Clear(Flag::OPending), Set(Flag::ModeToggled), Set(Flag::NoJoin)};
  s.insert(s.end(), edit.begin(), edit.end());
  if (clearsAfterEnter) s.push_back(Clear(Flag::AfterEnter));
  return s;
}

// The split sign of O around the k glyphs before the caret: `sign` in front
// of them, 79 behind them.
Step SplitO(int k, Code sign) { return InsertBeforeCluster(k, {std::move(sign)}, {79}); }

// 159 at a word start, else 101, by the glyph before the cluster.
Code SignAfter(Slot before) { return Pick(before.in(IsBoundaryNoW), 159, 101); }

Cond ConjunctAtTheEnd() { return P1.in(IsConjunctGlyph) || P2.in(IsConjunctGlyph); }

// The glyphs after which Alt+M writes 218 rather than toggling.
Cond TakesPlainM() {
  return P1.in(IsVowelLetter) || P1.in(IsPostSign) || P2.in(IsPreSign) || P1.in(IsRPhala) ||
         P1.in(IsRPhalaTail) || P1.in(UuKarClass156) || P1.in({161, 135, 132, 131, 89});
}

}  // namespace

const std::vector<Rule>& JAlt() {
  static const std::vector<Rule> rows{
      Row(2, Always, HeadedKeepJoin({Put(90)})),
  };
  return rows;
}

const std::vector<Rule>& KAltShift() {
  static const std::vector<Rule> rows{
      Row(2, Always, Headed({Put(81)})),
  };
  return rows;
}

const std::vector<Rule>& LAlt() {
  static const std::vector<Rule> rows{
      Row(2, P1 == 230 && P2.in(LPhalaClass229), Headed({Swap(1, {229}), Refresh()})),
      Row(3, P1 == 230 && P2.in(LPhalaClass231), Headed({Swap(1, {231}), Refresh()})),
      Row(4, P1 == 230, Headed({})),
      Row(5, P1.in({231, 229}), Headed({Swap(1, {230})})),
      Row(6, Always, Headed({Put(230)})),
  };
  return rows;
}

const std::vector<Rule>& MAlt() {
  static const std::vector<Rule> rows{
      Row(2, P1 == 77, Headed({Swap(1, {218})})),
      Row(3, TakesPlainM(), Headed({Put(218)})),
      Row(4, P1 == 218, Headed({Swap(1, {77})})),
      Row(5, Always, Headed({Put(77)})),
  };
  return rows;
}

const std::vector<Rule>& NCtrlAltShift() {
  static const std::vector<Rule> rows{
      Row(1, P1 == 150, Headed({Swap(1, {133, 151})})),
      Row(2, P2 == 133 && P1 == 151, Headed({Swap(2, {150})})),
      Row(3, Always, Headed({Put(150)})),
  };
  return rows;
}

const std::vector<Rule>& NAltShift() {
  static const std::vector<Rule> rows{
      Row(5, P1 == 131, Headed({Swap(1, {207})})),
      Row(6, P1 == 207, Headed({Swap(1, {131}), Refresh()})),
      Row(7, Always, Headed({Put(131), Refresh()})),
  };
  return rows;
}

const std::vector<Rule>& NAlt() {
  static const std::vector<Rule> rows{
      Row(8, P1 == 78, HeadOnly({Swap(1, {110})})),
      Row(9, P1 == 132, HeadOnly({Swap(1, {170})})),
      Row(10, P1.in({254, 200}), Headed({Swap(1, {198})})),
      Row(11, P1 == 198 && P2.in(NPhalaClass200), Headed({Swap(1, {200}), Refresh()})),
      Row(12, P1 == 198 && P2.in(NPhalaClass254), Headed({Swap(1, {254}), Refresh()})),
      Row(13, P1 == 198, Headed({})),
      Row(14, P1.in(NPhalaClass254), Headed({Put(254), Refresh()})),
      Row(15, P1.in(NPhalaClass200), Headed({Put(200), Refresh()})),
      Row(16, Always, Headed({Put(198)})),
  };
  return rows;
}

// Marks only that the next key must not join.
const std::vector<Rule>& OCtrlAlt() {
  static const std::vector<Rule> rows{
      Row(1, Always,
          {Set(Flag::ModeToggled), Clear(Flag::OPending), Set(Flag::NoJoin),
           Clear(Flag::AfterEnter)}),
  };
  return rows;
}

// 101 in front of the three glyphs before the caret, 97 behind them: only in a
// text longer than three glyphs, and only when the three are inside one word.
const std::vector<Rule>& OCtrlShift() {
  static const std::vector<Rule> rows{
      DocRow(2, Len > 3,
             {Set(Flag::ModeToggled), Set(Flag::NoJoin), Clear(Flag::OPending),
              If(InsideTheWord(3), {InsertBeforeCluster(3, {101}, {97})}),
              Clear(Flag::AfterEnter)}),
      // The find boxes write the flags before the length test.
      FindRow(2, Always,
              {Clear(Flag::OPending), Set(Flag::ModeToggled), Set(Flag::NoJoin),
               If(Len > 3 && InsideTheWord(3), {InsertBeforeCluster(3, {101}, {97})}),
               Clear(Flag::AfterEnter)}),
      DocRow(3, Always, {}),
  };
  return rows;
}

// One chain: the first rule that matches ends it. Rules 7a to 7g are tried
// only with a conjunct glyph among the last two. A split sign never reaches
// over a boundary glyph into the word before it (87 is a consonant and 250 a
// conjunct tail as well as boundaries): such a rule lets the chain go on.
// These guards (rule 4, InsideTheWord, the find boxes' rule 9) read
// IsBoundary, 39 and 87 included; the sign's form (159 or 101) is still
// chosen by IsBoundaryNoW (SignAfter and the rows below), as at every word start.
const std::vector<Rule>& OAltShift() {
  static const std::vector<Rule> rows{
      Row(1, Len == 0, OSign({Put(139)}, false)),
      Row(2, P1.in(IsPostSign) || P2.in(IsPreSign), OSign({Put(139)}, false)),
      Row(3, P1.in(IsConsonant) && P2.in(IsBoundaryNoW), OSign({SplitO(1, 159)}, false)),
      Row(4,
          P1.in(IsConsonant) && P2.notIn(IsConjunctGlyph) && P2.notIn(IsBoundary) &&
              InsideTheWord(1),
          OSign({SplitO(1, 101)}, false)),
      Row(5, P3 == 224 && P1 == 213 && P2 == 68, OSign({SplitO(3, SignAfter(P4))}, false)),
      // Three back also where 227 alone matched: never across a word boundary.
      Row(6, (P3 == 198 && P1 == 228 && P2 == 70) || P1 == 227,
          OSign({If(InsideTheWord(3), {SplitO(3, SignAfter(P4))})}, false)),
      Row(Part(7, 1), ConjunctAtTheEnd() && P3.in(IsVowelLetter) && InsideTheWord(2),
          OSign({SplitO(2, 101)}, false)),
      Row(Part(7, 2), ConjunctAtTheEnd() && (P1.in(IsPostSign) || P3.in(IsPreSign)),
          OSign({Put(139)}, true)),
      Row(Part(7, 3),
          ConjunctAtTheEnd() && P1.in(IsConsonant) && (P2.in(IsJoiningHalfForm) || P2 == 243) &&
              InsideTheWord(2),
          OSign({SplitO(2, SignAfter(P3))}, false)),
      Row(Part(7, 4), ConjunctAtTheEnd() && P1.in(IsTwoPartConjunct) && P2.in(IsTwoPartConjunct),
          OSign({SplitO(2, SignAfter(P3))}, false)),
      Row(Part(7, 5),
          ConjunctAtTheEnd() && P1.in(IsConsonant) && P2.in(IsTwoPartConjunct) && InsideTheWord(1),
          OSign({SplitO(1, SignAfter(P3))}, true)),
      Row(Part(7, 6),
          ConjunctAtTheEnd() && P1.in(IsConsonant) && P2.in(IsClosingTail) &&
              P3.in(IsConsonant) && InsideTheWord(1),
          OSign({SplitO(1, SignAfter(P4))}, true)),
      Row(Part(7, 7),
          ConjunctAtTheEnd() && P2.in(IsConsonant) && P1.in(IsClosingTail) && InsideTheWord(2),
          OSign({SplitO(2, SignAfter(P3))}, true)),
      Row(8, P1.in(IsPreSign) || P1.in(IsVowelLetter), OSign({Put(139)}, true)),
      DocRow(9, P2.in(IsBoundaryNoW) || Len == 1,
             OSign({SplitO(1, Pick(Len == 1, 101, 159))}, true)),
      DocRow(10, Always, OSign({}, true)),
      // The find boxes have rules 9 and 10 as one, which never puts the sign
      // behind a word and in front of the boundary after it.
      FindRow(9, Always,
              OSign({If(!(P1.in(IsBoundary) && P2.notIn(IsBoundary)),
                        {SplitO(1, Pick(P2.in(IsBoundaryNoW) || Len == 1, 159, 101))})},
                    true)),
  };
  return rows;
}

const std::vector<Rule>& OAlt() {
  static const std::vector<Rule> rows{
      Row(20, P1 == 139, HeadedKeepJoin({Swap(1, {119})})),
      Row(21, P1 == 119, HeadedKeepJoin({Swap(1, {139})})),
      Row(22, Always, HeadedKeepJoin({Put(119)})),
  };
  return rows;
}

}  // namespace engine::letters
