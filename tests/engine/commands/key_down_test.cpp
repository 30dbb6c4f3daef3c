// The key-down commands: the head, the chord sections and the popup rows,
// with a host that records what the frame is asked to do.
#include "engine/commands/key_down.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "../core/harness.h"
#include "engine/core/keys.h"

namespace engine::testing {
namespace {

using rules::In;

class RecordingHost : public Harness {
 public:
  std::vector<std::string> calls;
  void SwitchInputMode() override { calls.push_back("switch"); }
  void ToggleBold() override { calls.push_back("bold"); }
  void ToggleUnderline() override { calls.push_back("underline"); }
  void ToggleMenuLock() override { calls.push_back("lock"); }
  void OpenGlyphPopup(int keyCode) override {
    calls.push_back(std::string("popup ") + static_cast<char>(keyCode));
  }
};

constexpr int S = kShift, C = kCtrl, A = kAlt;
constexpr BoxKind Doc = BoxKind::Document, Find = BoxKind::Find;
using enum Flag;

EngineFlags FlagsOf(std::initializer_list<Flag> set) {
  EngineFlags f;
  for (Flag x : set) f[x] = true;
  return f;
}

std::string Names(const EngineFlags& f) {
  std::string out;
  for (int i = 0; i < kFlagCount; ++i)
    if (f[static_cast<Flag>(i)]) out += std::string(out.empty() ? "" : " ") + FlagName(static_cast<Flag>(i));
  return out;
}

// What a key-down gives: the text of the box it came from, the flags, the
// host calls and the repaints of the document box.
struct Case {
  const char* name;
  BoxKind box;
  int findIndex;
  int keyCode, shiftState;
  GlyphString before, selected;  // text before the caret, then a selection
  std::initializer_list<Flag> flagsIn;
  GlyphString textOut;
  std::initializer_list<Flag> flagsOut;
  std::vector<std::string> calls;
  int repaints = 0;
  bool bangla = true;  // the gate of both boxes
};

// The flags every command leaves: CommandHead, then CommandTail.
#define HEAD_TAIL ModeToggled
// Flags a command does not touch, set before it to show that they stand.
#define UNTOUCHED HPending, EscPressed, MPending, ADropped, OFormPending, IPending, NoAspirate

TEST(KeyDownCommands, HeadAndPopupRows) {
  const Case cases[] = {
      {"ctrlSpaceSwitchesAndClearsItsFlags", Doc, 0, kVkSpace, C, G({107}), {},
       {OPending, NoJoin, AfterEnter, SkipNextA, IAfterCluster, UNTOUCHED}, G({107}),
       {HEAD_TAIL, UNTOUCHED}, {"switch"}},
      {"ctrlShiftSpaceToo", Doc, 0, kVkSpace, C | S, G({}), {}, {}, G({}), {HEAD_TAIL},
       {"switch"}},
      {"ctrlAltSpaceToo", Doc, 0, kVkSpace, C | A, G({}), {}, {}, G({}), {HEAD_TAIL}, {"switch"}},
      {"ctrlSpaceInEnglish", Doc, 0, kVkSpace, C, G({}), {}, {}, G({}), {HEAD_TAIL}, {"switch"},
       0, false},
      {"spaceAloneIsNoCommand", Doc, 0, kVkSpace, 0, G({}), {}, {OPending}, G({}), {OPending}, {}},
      {"noCtrlSpaceInAFindBox", Find, 0, kVkSpace, C, G({107}), {}, {OPending}, G({107}),
       {OPending}, {}},
      {"altKeypadPoint", Doc, 0, kVkDecimal, A, G({107}), {}, {OPending, NoJoin, AfterEnter},
       G({107, 46}), {HEAD_TAIL}, {}},
      {"altOne", Doc, 0, '1', A, G({107}), {}, {AfterEnter, UNTOUCHED}, G({107, 145}),
       {HEAD_TAIL, UNTOUCHED}, {}},
      {"altShiftOne", Doc, 0, '1', A | S, G({}), {}, {}, G({145}), {HEAD_TAIL}, {}},
      {"ctrlAltOne", Doc, 0, '1', A | C, G({}), {}, {}, G({145}), {HEAD_TAIL}, {}},
      {"altTwoOverASelection", Doc, 0, '2', A, G({107}), G({108, 109}), {}, G({107, 146}),
       {HEAD_TAIL}, {}},
      {"altShiftTwo", Doc, 0, '2', A | S, G({}), {}, {}, G({146}), {HEAD_TAIL}, {}},
      {"altOneInEnglish", Doc, 0, '1', A, G({}), {}, {}, G({145}), {HEAD_TAIL}, {}, 0, false},
      {"oneAloneIsNoCommand", Doc, 0, '1', S, G({}), {}, {}, G({}), {}, {}},
      {"altThreeIsNoCommand", Doc, 0, '3', A, G({}), {}, {NoJoin}, G({}), {NoJoin}, {}},
      {"f3IsNoCommand", Doc, 0, 114, 0, G({}), {}, {NoJoin}, G({}), {NoJoin}, {}},
      {"altOneInTheReplaceBox", Find, 1, '1', A, G({98}), {}, {NoJoin}, G({98, 145}),
       {HEAD_TAIL}, {}},
      {"altKeypadPointInTheFindBox", Find, 0, kVkDecimal, A, G({}), {}, {}, G({46}),
       {HEAD_TAIL}, {}, 0, false},
      {"ctrlAltKOpensTheKList", Doc, 0, 'K', C | A, G({107}), {},
       {OPending, NoJoin, AfterEnter, SkipNextA}, G({107}), {HEAD_TAIL, SkipNextA}, {"popup K"}},
      {"ctrlShiftA", Doc, 0, 'A', C | S, G({}), {}, {}, G({}), {HEAD_TAIL}, {"popup A"}},
      {"ctrlAltShiftF", Doc, 0, 'F', C | A | S, G({}), {}, {}, G({}), {HEAD_TAIL}, {"popup F"}},
      {"ctrlShiftNOpensN", Doc, 0, 'N', C | S, G({}), {}, {}, G({}), {HEAD_TAIL}, {"popup N"}},
      {"ctrlAltROpensR", Doc, 0, 'R', C | A, G({}), {}, {}, G({}), {HEAD_TAIL}, {"popup R"}},
      {"ctrlAltTKeepsNoJoin", Doc, 0, 'T', C | A, G({}), {}, {NoJoin, OPending, AfterEnter},
       G({}), {HEAD_TAIL, NoJoin}, {"popup T"}},
      {"popupInEnglish", Doc, 0, 'X', C | S, G({}), {}, {}, G({}), {HEAD_TAIL}, {"popup X"}, 0,
       false},
      {"noPopupInAFindBox", Find, 0, 'K', C | A, G({107}), {}, {OPending}, G({107}), {OPending},
       {}},
      {"noPopupForWOrZ", Doc, 0, 'W', C | A, G({}), {}, {OPending}, G({}), {OPending}, {}},
      {"letterWithoutModifiers", Doc, 0, 'K', 0, G({}), {}, {OPending}, G({}), {OPending}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost h;
    h.bangla = h.banglaTyping = c.bangla;
    h.eng.FindBoxFocused(c.findIndex);
    MemoryBox& box = c.box == Doc ? h.doc : h.find[c.findIndex];
    GlyphString all = c.before;
    all.insert(all.end(), c.selected.begin(), c.selected.end());
    box.SetText(all);
    box.SetSelStart(static_cast<std::int32_t>(c.before.size()));
    box.SetSelLength(static_cast<std::int32_t>(c.selected.size()));
    h.eng.flags = FlagsOf(c.flagsIn);
    h.eng.flags.FindBoxIndex = static_cast<std::uint8_t>(c.findIndex);

    h.eng.KeyDownCommands(c.box, c.keyCode, c.shiftState);

    EXPECT_EQ(box.Text(), c.textOut);
    EXPECT_EQ(box.SelLength(), 0);
    EngineFlags want = FlagsOf(c.flagsOut);
    want.FindBoxIndex = static_cast<std::uint8_t>(c.findIndex);
    EXPECT_EQ(Names(h.eng.flags), Names(want));
    EXPECT_EQ(h.calls, c.calls);
    EXPECT_EQ(h.doc.RefreshCount(), c.repaints);
  }
}

TEST(KeyDownCommands, ChordsThatComeBeforeThePopupOpenNoList) {
  for (auto [key, shift] : {std::pair{'N', C | A | S}, {'R', C | A | S}, {'I', C | A},
                            {'I', C | S}, {'O', C | A}, {'O', C | S}, {'Y', C | A}}) {
    RecordingHost h;
    h.eng.KeyDownCommands(Doc, key, shift);
    EXPECT_TRUE(h.calls.empty()) << key << " " << shift;
  }
}

TEST(KeyDownCommands, TheFindBoxesRepaintTheDocumentBox) {
  RecordingHost h;
  h.eng.FindBoxFocused(1);
  h.eng.KeyDownCommands(Find, 0, 0);
  rules::Ctx c(h.eng);
  rules::Do({rules::Refresh()}, c);  // a rule's repaint: never in a find box
  EXPECT_EQ(h.doc.RefreshCount(), 0);
  rules::Do({RefreshDocumentBox()}, c);
  EXPECT_EQ(h.doc.RefreshCount(), 1);
  EXPECT_EQ(h.find[1].RefreshCount(), 0);
}

// The first section whose chord holds decides, and ends the handler whether
// or not one of its rows matched; a section that goes on lets the later
// sections of its key be tested when none of its rows matched.
TEST(KeyDownSections, TheFirstChordThatHoldsDecides) {
  using namespace rules;
  const KeySection sections[] = {
      Section('Q', Chord::Ctrl, {Row(1, Always, {InsertAtCaret({1})})}, In::Find),
      Section('Q', Chord::AltShift, {Row(2, P1 == 9, {InsertAtCaret({2})})}),
      SectionGoingOn('Q', Chord::Alt, {Row(3, P1 == 9, {InsertAtCaret({3})})}),
      Section('Q', Chord::Alt, {Row(4, Always, {InsertAtCaret({4})})}),
      Section('Q', Chord::Alt, {Row(5, Always, {InsertAtCaret({5})})}),
  };
  struct Case {
    BoxKind box;
    int shift;
    GlyphString before, after;
  };
  const Case cases[] = {
      {Doc, C, G({7}), G({7})},             // Ctrl: the find boxes' only
      {Find, C, G({7}), G({7, 1})},
      {Doc, A | S, G({7}), G({7})},         // Alt+Shift decides: no row, no Alt row
      {Doc, A | S, G({9}), G({9, 2})},
      {Doc, A, G({9}), G({9, 3})},
      {Doc, A, G({7}), G({7, 4})},          // goes on to the next Alt section only
      {Doc, 0, G({7}), G({7})},
  };
  for (const Case& k : cases) {
    Harness h;
    MemoryBox& box = k.box == Doc ? h.doc : h.find[0];
    box.SetText(k.before);
    h.eng.KeyDownCommands(k.box, 0, 0);
    Ctx c(h.eng);
    c.keyCode = 'Q';
    c.shiftState = k.shift;
    RunSections(sections, k.box, c);
    EXPECT_EQ(box.Text(), k.after) << (k.box == Doc ? "doc" : "find") << " shift " << k.shift;
  }
}

// The chord lists the typing box kept itself before they became sections:
// the chords the box must keep from menus and shortcuts.
namespace before {
enum : std::uint8_t {
  Popup = 1, CtrlAltShift = 2, CtrlAlt = 4, CtrlShift = 8, AltShift = 16, Ctrl = 32, Alt = 64,
};
bool Holds(int chord, int s) {
  bool shift = s & kShift, ctrl = s & kCtrl, alt = s & kAlt;
  return ((chord & Popup) && ((ctrl && alt) || (shift && ctrl))) ||
         ((chord & CtrlAltShift) && shift && ctrl && alt) || ((chord & CtrlAlt) && ctrl && alt) ||
         ((chord & CtrlShift) && shift && ctrl) || ((chord & AltShift) && shift && alt) ||
         ((chord & Ctrl) && ctrl) || ((chord & Alt) && alt);
}
constexpr std::uint8_t kDocLetters[26] = {
    Popup | Alt, Popup | Alt | Ctrl, Popup | Alt, Popup | AltShift | Ctrl | Alt,
    Popup | AltShift | Alt, Popup, Popup | AltShift | Alt, Popup | AltShift,
    Popup | AltShift | Alt, Popup | Alt, Popup | AltShift, Popup | Alt, Popup | Alt,
    CtrlAltShift | Popup | AltShift | Alt, CtrlAlt | CtrlShift | AltShift | Alt, Popup | Alt,
    Popup, CtrlAltShift | Popup | AltShift | Alt | Ctrl, Popup | AltShift | Alt,
    Popup | AltShift | Ctrl | Alt, Popup | AltShift | Alt | Ctrl, Popup, 0, Popup | Alt,
    CtrlAlt | Alt, 0,
};
constexpr std::uint8_t kFindLetters[26] = {
    Alt, Alt, Alt, AltShift | Ctrl | Alt, AltShift | Ctrl | Alt, 0, AltShift | Alt, AltShift,
    CtrlAlt | AltShift | Ctrl | Alt, Alt, AltShift, Alt, Alt, CtrlAltShift | AltShift | Alt,
    CtrlAlt | CtrlShift | AltShift | Alt, Alt, 0, CtrlAltShift | AltShift | Alt | Ctrl,
    AltShift | Alt, AltShift | Ctrl | Alt, AltShift | Alt, 0, 0, Alt, CtrlAlt | Alt, 0,
};
bool Takes(BoxKind box, int keyCode, int shiftState) {
  bool doc = box == BoxKind::Document;
  bool alt = shiftState & kAlt;
  if (doc && keyCode == kVkSpace && (shiftState & kCtrl)) return true;
  if (doc && keyCode == kVkF2) return true;
  if (alt && (keyCode == kVkDecimal || keyCode == '1' || keyCode == '2')) return true;
  if (keyCode < 'A' || keyCode > 'Z') return false;
  return Holds((doc ? kDocLetters : kFindLetters)[keyCode - 'A'], shiftState);
}
}  // namespace before

TEST(KeyDownTakes, TheSectionsTakeWhatTheBoxKept) {
  std::vector<int> keys(26);
  std::iota(keys.begin(), keys.end(), 'A');
  keys.insert(keys.end(), {kVkSpace, kVkF2, kVkDecimal, '1', '2', '3', 114});
  for (BoxKind box : {Doc, Find})
    for (int key : keys)
      for (int shift = 0; shift < 8; ++shift)
        EXPECT_EQ(KeyDownTakes(box, key, shift), before::Takes(box, key, shift))
            << (box == Doc ? "doc " : "find ") << key << " shift state " << shift;
}

TEST(ChoiceLists, TheLettersListsInOrder) {
  int entries = 0;
  std::string withList;
  for (int key = 'A'; key <= 'Z'; ++key) {
    entries += static_cast<int>(ChoiceListOf(key).size());
    if (!ChoiceListOf(key).empty()) withList += static_cast<char>(key);
  }
  EXPECT_EQ(withList, "ABCDEFGHJKLMNPQRSTUVX");
  EXPECT_EQ(entries, 147);
  auto list = [](int key) {
    auto s = ChoiceListOf(key);
    return GlyphString(s.begin(), s.end());
  };
  EXPECT_EQ(list('K'), G({161, 113, 162, 232, 163, 164, 81}));
  EXPECT_EQ(list('F'), G({210, 219}));
  EXPECT_EQ(list('A')[2], 87);
  EXPECT_EQ(list('N'), G({152, 151, 161, 198, 207, 199, 200, 254, 170, 130, 174, 178, 179, 201,
                          165, 203, 184, 168}));
  EXPECT_EQ(list('S').size(), 14u);
  EXPECT_EQ(list('T').front(), 135);
}

}  // namespace
}  // namespace engine::testing
