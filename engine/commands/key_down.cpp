// KeyDownCommands: the key-down handler of the typing boxes. It has no gate:
// its commands work in every input mode. It never changes the key code.
#include "engine/commands/key_down.h"

#include <deque>
#include <string>

#include "engine/commands/letter_rows.h"
#include "engine/core/handlers.h"
#include "engine/core/keys.h"

namespace engine {

using namespace rules;

bool Holds(Chord chord, int shiftState) {
  const bool shift = shiftState & kShift, ctrl = shiftState & kCtrl, alt = shiftState & kAlt;
  switch (chord) {
    case Chord::Any: return true;
    case Chord::Popup: return (ctrl && alt) || (shift && ctrl);
    case Chord::CtrlAltShift: return shift && ctrl && alt;
    case Chord::CtrlAlt: return ctrl && alt;
    case Chord::CtrlShift: return shift && ctrl;
    case Chord::AltShift: return shift && alt;
    case Chord::Ctrl: return ctrl;
    case Chord::Alt: return alt;
  }
  return false;
}

namespace {

const char* KeyName(int key) {
  switch (key) {
    case kVkSpace: return "Space";
    case kVkF2: return "F2";
    case kVkDecimal: return "KeypadPoint";
    default: return nullptr;
  }
}

const char* ChordTag(Chord chord) {
  switch (chord) {
    case Chord::Any: return "Any";
    case Chord::Popup: return "Popup";
    case Chord::CtrlAltShift: return "CtrlAltShift";
    case Chord::CtrlAlt: return "CtrlAlt";
    case Chord::CtrlShift: return "CtrlShift";
    case Chord::AltShift: return "AltShift";
    case Chord::Ctrl: return "Ctrl";
    case Chord::Alt: return "Alt";
  }
  return "?";
}

// "KeyDownA.Alt", "KeyDownSpace.Ctrl": the name a section's rows go by in the
// fired rows, the checks and the coverage report.
const char* SectionName(int key, Chord chord) {
  static std::deque<std::string> names;  // kept for the program's life
  std::string name = "KeyDown";
  if (const char* k = KeyName(key))
    name += k;
  else
    name += static_cast<char>(key);
  names.push_back(name + "." + ChordTag(chord));
  return names.back().c_str();
}

bool InBox(In box, BoxKind kind) {
  return box == In::Both || (box == In::Doc) == (kind == BoxKind::Document);
}

// The popup row of a letter; `id` is its place among the letter's rows.
Rule PopupRow(int id, int letter, bool keepJoin = false, Where where = Where::current()) {
  return Row(id, Always,
             {keepJoin ? CommandHeadKeepJoin() : CommandHead(), GlyphPopup(letter), CommandTail()},
             where);
}

Rule GlyphEntry(int id, int glyph, Where where = Where::current()) {
  return Row(id, Always, {CommandHead(), InsertAtCaret({glyph}), CommandTail()}, where);
}

constexpr In Doc = In::Doc, Find = In::Find;

// The letters' rows are blocks of their own (letter_rows.h). A section takes
// its chord from every menu and shortcut, also when none of its rows matches.
const KeySection kSections[] = {
    // The commands before the letters.
    Section(kVkSpace, Chord::Ctrl,
            {Row(1, Always,
                 {CommandHead(), Clear(Flag::AfterEnter), Clear(Flag::SkipNextA),
                  Clear(Flag::IAfterCluster),
                  HostCall([](EngineHost& host) { host.SwitchInputMode(); })})},
            Doc),
    // F2, with any modifiers and in every input mode: the conjunct toggle.
    // It writes no flag, and the word-end corrections run for "^" only. Each
    // row of the toggle's tables is all or nothing on its own, so this row
    // has no edit of its own to rehearse.
    Section(kVkF2, Chord::Any, {Row(2, Always, {Step([](Ctx& c) { ConjunctToggle(c.e); })})},
            Doc),
    Section(kVkDecimal, Chord::Alt, {GlyphEntry(3, 46)}),
    Section('1', Chord::Alt, {GlyphEntry(4, 145)}),
    Section('2', Chord::Alt, {GlyphEntry(5, 146)}),

    // The letters, each letter's chords in test order.
    Section('A', Chord::Popup, {PopupRow(1, 'A')}, Doc),
    Section('A', Chord::Alt, {Rows{letters::AAlt}}),

    Section('B', Chord::Popup, {PopupRow(1, 'B')}, Doc),
    Section('B', Chord::Alt, {Rows{letters::BAlt}}),
    Section('B', Chord::Ctrl, {Rows{letters::BCtrl}}, Doc),

    Section('C', Chord::Popup, {PopupRow(1, 'C')}, Doc),
    Section('C', Chord::Alt, {Rows{letters::CAlt}}),

    Section('D', Chord::Popup, {PopupRow(1, 'D')}, Doc),
    Section('D', Chord::AltShift, {Rows{letters::DAltShift}}),
    Section('D', Chord::Ctrl, {Rows{letters::DCtrl}}),
    Section('D', Chord::Alt, {Rows{letters::DAlt}}),

    Section('E', Chord::Popup, {PopupRow(1, 'E')}, Doc),
    Section('E', Chord::AltShift, {Rows{letters::EAltShift}}),
    Section('E', Chord::Ctrl, {Rows{letters::ECtrl}}, Find),
    Section('E', Chord::Alt, {Rows{letters::EAlt}}),

    Section('F', Chord::Popup, {PopupRow(1, 'F')}, Doc),

    Section('G', Chord::Popup, {PopupRow(1, 'G')}, Doc),
    Section('G', Chord::AltShift, {Rows{letters::GAltShift}}),
    Section('G', Chord::Alt, {Rows{letters::GAlt}}),

    Section('H', Chord::Popup, {PopupRow(1, 'H')}, Doc),
    Section('H', Chord::AltShift, {Rows{letters::HAltShift}}),

    // I has no list: its row on the popup chord writes the flags only.
    Section('I', Chord::Popup, {Rows{letters::IPopup}}, Doc),
    Section('I', Chord::CtrlAlt, {Rows{letters::ICtrlAlt}}, Find),
    Section('I', Chord::AltShift, {Rows{letters::IAltShift}}),
    Section('I', Chord::Ctrl, {Rows{letters::ICtrl}}, Find),
    Section('I', Chord::Alt, {Rows{letters::IAlt}}),

    Section('J', Chord::Popup, {PopupRow(1, 'J')}, Doc),
    Section('J', Chord::Alt, {Rows{letters::JAlt}}),

    Section('K', Chord::Popup, {PopupRow(1, 'K')}, Doc),
    Section('K', Chord::AltShift, {Rows{letters::KAltShift}}),

    Section('L', Chord::Popup, {PopupRow(1, 'L')}, Doc),
    Section('L', Chord::Alt, {Rows{letters::LAlt}}),

    Section('M', Chord::Popup, {PopupRow(1, 'M')}, Doc),
    Section('M', Chord::Alt, {Rows{letters::MAlt}}),

    Section('N', Chord::CtrlAltShift, {Rows{letters::NCtrlAltShift}}),
    Section('N', Chord::Popup, {PopupRow(4, 'N')}, Doc),
    Section('N', Chord::AltShift, {Rows{letters::NAltShift}}),
    Section('N', Chord::Alt, {Rows{letters::NAlt}}),

    Section('O', Chord::CtrlAlt, {Rows{letters::OCtrlAlt}}),
    Section('O', Chord::CtrlShift, {Rows{letters::OCtrlShift}}),
    Section('O', Chord::AltShift, {Rows{letters::OAltShift}}),
    Section('O', Chord::Alt, {Rows{letters::OAlt}}),

    Section('P', Chord::Popup, {PopupRow(1, 'P')}, Doc),
    Section('P', Chord::Alt, {Rows{letters::PAlt}}),

    Section('Q', Chord::Popup, {PopupRow(1, 'Q')}, Doc),

    Section('R', Chord::CtrlAltShift, {Rows{letters::RCtrlAltShift}}),
    Section('R', Chord::Popup, {PopupRow(4, 'R')}, Doc),
    Section('R', Chord::AltShift, {Rows{letters::RAltShift}}),
    // A find box's Ctrl+Alt+R goes on to the Ctrl row from the Alt rows that
    // edit nothing after a joined R or an r-phala.
    SectionGoingOn('R', Chord::Alt, {Rows{letters::RAlt}}),
    Section('R', Chord::Ctrl, {Rows{letters::RCtrl}}),

    Section('S', Chord::Popup, {PopupRow(1, 'S')}, Doc),
    Section('S', Chord::AltShift, {Rows{letters::SAltShift}}),
    Section('S', Chord::Alt, {Rows{letters::SAlt}}),

    Section('T', Chord::Popup, {PopupRow(1, 'T', true)}, Doc),
    Section('T', Chord::AltShift, {Rows{letters::TAltShift}}),
    Section('T', Chord::Ctrl, {Rows{letters::TCtrl}}),
    Section('T', Chord::Alt, {Rows{letters::TAlt}}),

    Section('U', Chord::Popup, {PopupRow(1, 'U')}, Doc),
    Section('U', Chord::AltShift, {Rows{letters::UAltShift}}),
    Section('U', Chord::Alt, {Rows{letters::UAlt}}),
    Section('U', Chord::Ctrl, {Rows{letters::UCtrl}}, Doc),

    Section('V', Chord::Popup, {PopupRow(1, 'V')}, Doc),

    // W and Z have no section.

    Section('X', Chord::Popup, {PopupRow(1, 'X')}, Doc),
    Section('X', Chord::Alt, {Rows{letters::XAlt}}),

    Section('Y', Chord::CtrlAlt, {Rows{letters::YCtrlAlt}}),
    Section('Y', Chord::Alt, {Rows{letters::YAlt}}),
};

}  // namespace

KeySection Section(int key, Chord chord, std::initializer_list<RuleTable::Entry> rows, In box) {
  return KeySection{key, chord, box, false, RuleTable(SectionName(key, chord), rows)};
}

KeySection SectionGoingOn(int key, Chord chord, std::initializer_list<RuleTable::Entry> rows,
                          In box) {
  return KeySection{key, chord, box, true, RuleTable(SectionName(key, chord), rows)};
}

std::span<const KeySection> KeyDownSections() { return kSections; }

bool KeyDownTakes(BoxKind box, int keyCode, int shiftState) {
  for (const KeySection& s : KeyDownSections())
    if (s.key == keyCode && InBox(s.box, box) && Holds(s.chord, shiftState)) return true;
  return false;
}

void RunSections(std::span<const KeySection> sections, BoxKind box, Ctx& c) {
  for (const KeySection& s : sections) {
    if (s.key != c.keyCode || !InBox(s.box, box) || !Holds(s.chord, c.shiftState)) continue;
    if (Run(s.rows, c) || !s.goesOn) return;
  }
}

// Flag writes only: no edit, nothing to rehearse.
Step CommandHead() {
  return Step([](Ctx& c) { Apply(resets::kCommandHead, c.e.flags); });
}

Step CommandHeadKeepJoin() {
  return Step([](Ctx& c) { Apply(resets::kCommandHeadKeepJoin, c.e.flags); });
}

Step CommandTail() { return Clear(Flag::AfterEnter); }

Step GlyphPopup(int keyCode) {
  return HostCall([keyCode](EngineHost& host) { host.OpenGlyphPopup(keyCode); });
}

// The engine's repaint is the document box's, and none during a rehearsal.
Step RefreshDocumentBox() {
  return Step([](Ctx& c) { c.e.Refresh(); });
}

void Engine::KeyDownCommands(BoxKind from, int keyCode, int shiftState) {
  if (!Activate(from)) return;
  fired_.clear();
  win.CaretPos = box_->SelStart();
  Refill();
  Ctx c(*this);
  c.keyCode = keyCode;
  c.shiftState = shiftState;
  RunSections(KeyDownSections(), from, c);
  // A command between the tilde and the next key ends the tilde's mark: it
  // may have cleared the flags the mark keeps (OPending, NoJoin) or edited
  // the text, and the next key reads the text and the flags as they stand.
  if (!fired_.empty()) EndTildeMark();
}

}  // namespace engine
