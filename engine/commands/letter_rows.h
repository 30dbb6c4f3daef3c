// The rows of the letter keys' chord sections, one block per letter and
// chord, in the order the handler tests them. key_down.cpp puts each block
// into its section; the row ids are the rows' places in the letter's list.
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/commands/key_down.h"
#include "engine/core/classes.h"

namespace engine::letters {

using rules::Rule;
using rules::Step;
using rules::Steps;

// A command's flags around its edit: CommandHead (or CommandHeadKeepJoin)
// before it, CommandTail after it, or no CommandTail.
inline Steps Headed(std::initializer_list<Step> edit) {
  Steps s{CommandHead()};
  s.insert(s.end(), edit.begin(), edit.end());
  s.push_back(CommandTail());
  return s;
}
inline Steps HeadedKeepJoin(std::initializer_list<Step> edit) {
  Steps s{CommandHeadKeepJoin()};
  s.insert(s.end(), edit.begin(), edit.end());
  s.push_back(CommandTail());
  return s;
}
inline Steps HeadOnly(std::initializer_list<Step> edit) {
  Steps s{CommandHead()};
  s.insert(s.end(), edit.begin(), edit.end());
  return s;
}
inline Steps KeepJoinOnly(std::initializer_list<Step> edit) {
  Steps s{CommandHeadKeepJoin()};
  s.insert(s.end(), edit.begin(), edit.end());
  return s;
}
// Writes the one glyph at the caret, over the selection.
inline Step Put(int glyph) { return rules::InsertAtCaret({glyph}); }
// The k glyphs before the caret give way to the codes.
inline Step Swap(int k, rules::CodeList codes) { return rules::Replace(k, k, std::move(codes)); }

// None of the glyphs from the caret k back is a word boundary: a sign put k
// back stays inside the word before the caret. Boundary is IsBoundary, the
// set that marks a word's end for the engine's word tests, 39 and 87 too: a
// sign never goes in front of a 87 that closes the word before it.
inline rules::Cond InsideTheWord(int k) {
  rules::Cond c = rules::P1.notIn(IsBoundary);
  for (int i = 2; i <= k; ++i) c = c && rules::Prev(i).notIn(IsBoundary);
  return c;
}

// A to I.
const std::vector<Rule>& AAlt();
const std::vector<Rule>& BAlt();
const std::vector<Rule>& BCtrl();
const std::vector<Rule>& CAlt();
const std::vector<Rule>& DAltShift();
const std::vector<Rule>& DCtrl();
const std::vector<Rule>& DAlt();
const std::vector<Rule>& EAltShift();
const std::vector<Rule>& ECtrl();
const std::vector<Rule>& EAlt();
const std::vector<Rule>& GAltShift();
const std::vector<Rule>& GAlt();
const std::vector<Rule>& HAltShift();
const std::vector<Rule>& IPopup();
const std::vector<Rule>& ICtrlAlt();
const std::vector<Rule>& IAltShift();
const std::vector<Rule>& ICtrl();
const std::vector<Rule>& IAlt();

}  // namespace engine::letters

namespace engine::letters {

// J to O.
const std::vector<Rule>& JAlt();
const std::vector<Rule>& KAltShift();
const std::vector<Rule>& LAlt();
const std::vector<Rule>& MAlt();
const std::vector<Rule>& NCtrlAltShift();
const std::vector<Rule>& NAltShift();
const std::vector<Rule>& NAlt();
const std::vector<Rule>& OCtrlAlt();
const std::vector<Rule>& OCtrlShift();
const std::vector<Rule>& OAltShift();
const std::vector<Rule>& OAlt();

}  // namespace engine::letters

namespace engine::letters {

// R.
const std::vector<Rule>& RCtrlAltShift();
const std::vector<Rule>& RAltShift();
const std::vector<Rule>& RAlt();
const std::vector<Rule>& RCtrl();

}  // namespace engine::letters

namespace engine::letters {

// P, Q and S to Y.
const std::vector<Rule>& PAlt();
const std::vector<Rule>& SAltShift();
const std::vector<Rule>& SAlt();
const std::vector<Rule>& TAltShift();
const std::vector<Rule>& TCtrl();
const std::vector<Rule>& TAlt();
const std::vector<Rule>& UAltShift();
const std::vector<Rule>& UAlt();
const std::vector<Rule>& UCtrl();
const std::vector<Rule>& XAlt();
const std::vector<Rule>& YCtrlAlt();
const std::vector<Rule>& YAlt();

}  // namespace engine::letters
