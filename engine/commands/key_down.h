// The key-down commands of the typing boxes as data: an ordered list of
// sections, each a key, the chord it needs and its rows.
//
//   Section('B', Chord::Alt, {Row(2, P1 == 100, {CommandHead(), ...})}),
//
// For a key-down the sections of its key are tested in order, those of the
// other box skipped. The first whose chord holds decides: its rows run as a
// table, and the handler ends whether or not a row matched, unless the section
// goes on, in which case a section whose rows matched nothing lets the later
// sections of the key be tested.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/commands/key_down_queries.h"
#include "engine/core/rules.h"

namespace engine {

// The modifier tests of the key-down commands. Each holds whenever its keys
// are down, whatever other modifier keys are down with them.
enum class Chord : std::uint8_t {
  Any,           // whatever is held, nothing included
  Popup,         // Ctrl+Alt or Ctrl+Shift
  CtrlAltShift,
  CtrlAlt,
  CtrlShift,
  AltShift,
  Ctrl,
  Alt,
};
bool Holds(Chord chord, int shiftState);

struct KeySection {
  int key;  // virtual-key code
  Chord chord;
  rules::In box;
  bool goesOn;
  rules::RuleTable rows;  // named after the key and the chord, e.g. "KeyDownA.Alt"
};
KeySection Section(int key, Chord chord, std::initializer_list<rules::RuleTable::Entry> rows,
                   rules::In box = rules::In::Both);
// The same, but when none of its rows ends the table the later sections of
// the key are tested.
KeySection SectionGoingOn(int key, Chord chord,
                          std::initializer_list<rules::RuleTable::Entry> rows,
                          rules::In box = rules::In::Both);

// Every section of both boxes, in test order.
std::span<const KeySection> KeyDownSections();
// Runs the sections for the key-down in the context (its keyCode and
// shiftState set), as the box of that kind has them.
void RunSections(std::span<const KeySection> sections, BoxKind box, rules::Ctx& c);

// The flag sets every command writes: before its edit CommandHead (or
// CommandHeadKeepJoin, which leaves NoJoin alone), after it CommandTail.
rules::Step CommandHead();
rules::Step CommandHeadKeepJoin();
rules::Step CommandTail();
// Opens the glyph-choice list of a letter (document box only).
rules::Step GlyphPopup(int keyCode);
// Repaints the document box, also when the key came from a find box.
rules::Step RefreshDocumentBox();

}  // namespace engine
