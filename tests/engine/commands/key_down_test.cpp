// The key-down commands: the head, the chord sections and the popup rows,
// with a host that records what the frame is asked to do.
#include "engine/commands/key_down.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "../key_tests.h"
#include "engine/core/classes.h"
#include "engine/core/keys.h"

namespace engine::testing {
namespace {

using rules::In;

// Stands in for the frame and records each request the engine makes of it as a short string, in
// call order, so that Check can compare the sequence with a case's expected calls; a key-down that
// asks nothing of the frame leaves the list empty.
class RecordingHost : public Harness {
 public:
  std::vector<std::string> calls;
  void SwitchInputMode() override { calls.push_back("switch"); }
  void ToggleBold() override { calls.push_back("bold"); }
  void ToggleUnderline() override { calls.push_back("underline"); }
  void ToggleMenuLock() override { calls.push_back("lock"); }
  // The key code is cast to a char, so a letter key code such as 'K' is recorded as "popup K", the
  // form the cases write.
  void OpenGlyphPopup(int keyCode) override {
    calls.push_back(std::string("popup ") + static_cast<char>(keyCode));
  }
};

// Shift-state shorthands that the cases combine with |, as in C | A for Ctrl+Alt; 0 is a key with
// no modifier.
constexpr int S = kShift, C = kCtrl, A = kAlt;
constexpr BoxKind Doc = BoxKind::Document, Find = BoxKind::Find;
using enum Flag;

// Builds engine flags with each listed flag set to true and every other flag as a default
// EngineFlags has it; listing a flag twice sets it once.
EngineFlags FlagsOf(std::initializer_list<Flag> set) {
  EngineFlags f;
  for (Flag x : set) f[x] = true;
  return f;
}

// Joins the names of the set flags with spaces, in the order of the flag indexes 0 to kFlagCount -
// 1, so two flag sets compare equal whatever order a case lists them in, and a failure prints
// names rather than bits; only the indexed flags take part, not FindBoxIndex.
std::string Names(const EngineFlags& f) {
  std::string out;
  for (int i = 0; i < kFlagCount; ++i)
    if (f[static_cast<Flag>(i)]) out += std::string(out.empty() ? "" : " ") + FlagName(static_cast<Flag>(i));
  return out;
}

// What a key-down gives: the text of the box it came from, the flags, the
// host calls and the repaints of the document box.
struct Case {
  // Shown by SCOPED_TRACE, so a failure in the shared loop says which case it was.
  const char* name;
  BoxKind box;
  // Passed to FindBoxFocused and written to FindBoxIndex for every case, Doc cases included, and
  // it picks which find box a Find case types into.
  int findIndex;
  int keyCode, shiftState;
  // The box starts as before followed by selected, with the caret after before and selected as the
  // selection; for a case with no selection the caret is at the end of the text.
  GlyphString before, selected;  // text before the caret, then a selection
  std::initializer_list<Flag> flagsIn;
  // The whole text of the box after the key-down, not only what was added.
  GlyphString textOut;
  std::initializer_list<Flag> flagsOut;
  // The expected frame requests, in order, as RecordingHost writes them.
  std::vector<std::string> calls;
  // Counted on the document box even in Find cases, so a find box command that repaints the
  // document box expects 1 here.
  int repaints = 0;
  bool bangla = true;  // the gate of both boxes
};

// The flags every command leaves: CommandHead, then CommandTail.
#define HEAD_TAIL ModeToggled
// Flags a command does not touch, set before it to show that they stand.
#define UNTOUCHED HPending, EscPressed, MPending, ADropped, OFormPending, IPending, NoAspirate

// Runs one key-down on a fresh host and compares what it left.
void Check(const Case& c) {
  // Every case runs inside one test, so this trace names the case in any failure.
  SCOPED_TRACE(c.name);
  RecordingHost h;
  // One value sets both gates, so a case written with false runs with the engine entirely in
  // English.
  h.bangla = h.banglaTyping = c.bangla;
  h.eng.FindBoxFocused(c.findIndex);
  MemoryBox& box = c.box == Doc ? h.doc : h.find[c.findIndex];
  // For example, before {107} and selected {108, 109} give the text {107, 108, 109} with SelStart
  // 1 and SelLength 2.
  GlyphString all = c.before;
  all.insert(all.end(), c.selected.begin(), c.selected.end());
  box.SetText(all);
  box.SetSelStart(static_cast<std::int32_t>(c.before.size()));
  box.SetSelLength(static_cast<std::int32_t>(c.selected.size()));
  // Replaces all of the engine's flags, so a case starts from just what flagsIn lists.
  h.eng.flags = FlagsOf(c.flagsIn);
  h.eng.flags.FindBoxIndex = static_cast<std::uint8_t>(c.findIndex);

  // Only this call runs between setup and the checks, so every difference from the setup is its
  // doing.
  h.eng.KeyDownCommands(c.box, c.keyCode, c.shiftState);

  // The whole text is compared, so a command that edited text outside its own reach would fail
  // here too.
  EXPECT_EQ(box.Text(), c.textOut);
  // No command leaves a selection, whether or not the case began with one.
  EXPECT_EQ(box.SelLength(), 0);
  EngineFlags want = FlagsOf(c.flagsOut);
  want.FindBoxIndex = static_cast<std::uint8_t>(c.findIndex);
  // Compared by name strings, so a mismatch prints the flags that differ rather than a bit
  // pattern.
  EXPECT_EQ(Names(h.eng.flags), Names(want));
  EXPECT_EQ(h.calls, c.calls);
  // Read from the document box whichever box the key came from.
  EXPECT_EQ(h.doc.RefreshCount(), c.repaints);
}

// Ctrl+Space, the Alt digit and Alt+keypad-point chords, and the popup chords, with the keys and
// boxes in which none of them is a command.
TEST(KeyDownCommands, HeadAndPopupRows) {
  // Fields after the calls are positional: a trailing number is the expected repaint count, and a
  // trailing false runs the case in English. In altOne, for example, Alt+1 after {107} appends
  // 145, the untouched flags stand, and only ModeToggled is added.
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
  // Each case runs on its own fresh RecordingHost inside Check, so no case sees what another left
  // behind.
  for (const Case& c : cases) Check(c);
}

// The letter rows' flag writes, frame calls and repaints: CommandHead and
// CommandTail, the rows that keep NoJoin or leave AfterEnter, the rows that
// write no flag, and the find boxes' own differences.
TEST(KeyDownCommands, LetterRows) {
  // Several cases come in pairs that differ in one glyph or one box. Alt+Shift+H after 87 gives
  // 250 and repaints once, while after 250 it gives 87 with no repaint; a Find case with the same
  // text as a Doc case expects 0 repaints where the Doc case expects 1.
  const Case cases[] = {
      {"altAKeepsNoJoin", Doc, 0, 'A', A, G({107}), {}, {OPending, NoJoin, AfterEnter, UNTOUCHED},
       G({107, 86}), {HEAD_TAIL, NoJoin, UNTOUCHED}, {}},
      {"altBAtTheStartKeepsAfterEnter", Doc, 0, 'B', A, G({}), {}, {NoJoin, AfterEnter, OPending},
       G({212}), {HEAD_TAIL, AfterEnter}, {}, 1},
      {"altBAfter71Repaints", Doc, 0, 'B', A, G({71}), {}, {AfterEnter}, G({71, 211}), {HEAD_TAIL},
       {}, 1},
      {"altBInAFindBoxNoRepaint", Find, 0, 'B', A, G({71}), {}, {AfterEnter}, G({71, 211}),
       {HEAD_TAIL}, {}, 0},
      {"ctrlBBoldWritesNoFlag", Doc, 0, 'B', C, G({107}), {}, {OPending, NoJoin, AfterEnter},
       G({107}), {OPending, NoJoin, AfterEnter}, {"bold"}},
      {"ctrlBInAFindBoxNothing", Find, 1, 'B', C, G({107}), {}, {OPending}, G({107}), {OPending},
       {}},
      {"ctrlDLocksTheMenusKeepingNoJoin", Doc, 0, 'D', C, G({107}), {},
       {OPending, NoJoin, AfterEnter}, G({107}), {HEAD_TAIL, NoJoin}, {"lock"}},
      {"ctrlDInEnglishToo", Doc, 0, 'D', C, G({}), {}, {}, G({}), {HEAD_TAIL}, {"lock"}, 0, false},
      {"findCtrlDInserts194", Find, 0, 'D', C, G({107}), {}, {NoJoin, AfterEnter}, G({107, 194}),
       {HEAD_TAIL}, {}},
      {"altDWithNoJoinKeepsItAndAfterEnter", Doc, 0, 'D', A, G({110}), {}, {NoJoin, AfterEnter},
       G({110, 104}), {HEAD_TAIL, NoJoin, AfterEnter}, {}},
      {"altShiftDJoins", Doc, 0, 'D', A | S, G({78}), {}, {AfterEnter, OPending}, G({207, 122}),
       {HEAD_TAIL}, {}},
      {"ctrlShiftIFlagsOnly", Doc, 0, 'I', C | S, G({107}), {},
       {OPending, NoJoin, AfterEnter, UNTOUCHED}, G({107}), {HEAD_TAIL, UNTOUCHED}, {}},
      {"ctrlIInTheDocumentNothing", Doc, 0, 'I', C, G({107, 108, 109, 110}), {}, {OPending},
       G({107, 108, 109, 110}), {OPending}, {}},
      {"findCtrlAltIFlagsOnly", Find, 0, 'I', C | A, G({107}), {}, {OPending, NoJoin}, G({107}),
       {HEAD_TAIL}, {}},
      {"findCtrlIThreeBack", Find, 1, 'I', C, G({107, 108, 109, 110}), {}, {NoJoin, AfterEnter},
       G({107, 105, 108, 109, 110}), {HEAD_TAIL}, {}},
      {"findCtrlEThreeBack", Find, 0, 'E', C, G({107, 108, 109, 110, 111}), {},
       {NoJoin, AfterEnter}, G({107, 108, 101, 109, 110, 111}), {HEAD_TAIL}, {}},
      {"findCtrlEShortTextFlagsStand", Find, 0, 'E', C, G({107, 108, 109}), {},
       {NoJoin, AfterEnter, OPending}, G({107, 108, 109}), {HEAD_TAIL}, {}},
      {"findCtrlEAcrossABoundaryFlagsStand", Find, 0, 'E', C, G({107, 32, 108, 109}), {},
       {NoJoin, AfterEnter}, G({107, 32, 108, 109}), {HEAD_TAIL}, {}},
      {"altShiftHAfter87Repaints", Doc, 0, 'H', A | S, G({87}), {}, {}, G({250}), {HEAD_TAIL}, {},
       1},
      {"altShiftHAfter250NoRepaint", Doc, 0, 'H', A | S, G({107, 250}), {}, {}, G({107, 87}),
       {HEAD_TAIL}, {}, 0},
      {"altJKeepsNoJoin", Doc, 0, 'J', A, G({}), {}, {NoJoin, AfterEnter}, G({90}),
       {HEAD_TAIL, NoJoin}, {}},
      {"altKWritesNothing", Doc, 0, 'K', A, G({107}), {}, {NoJoin, AfterEnter, OPending}, G({107}),
       {NoJoin, AfterEnter, OPending}, {}},
      {"altLAfter230WithoutAClassClears", Doc, 0, 'L', A, G({107, 230}), {}, {AfterEnter, NoJoin},
       G({107, 230}), {HEAD_TAIL}, {}},
      {"altLRepaintsThePhala", Doc, 0, 'L', A, G({68, 230}), {}, {}, G({68, 229}), {HEAD_TAIL}, {},
       1},
      {"altLInAFindBoxNoRepaint", Find, 0, 'L', C | A, G({68, 230}), {}, {}, G({68, 229}),
       {HEAD_TAIL}, {}, 0},
      {"altNAfter78KeepsAfterEnter", Doc, 0, 'N', A, G({78}), {}, {AfterEnter, NoJoin}, G({110}),
       {HEAD_TAIL, AfterEnter}, {}},
      {"altNAfter132KeepsAfterEnter", Doc, 0, 'N', A, G({132}), {}, {AfterEnter}, G({170}),
       {HEAD_TAIL, AfterEnter}, {}},
      {"altShiftNTo207NoRepaint", Doc, 0, 'N', A | S, G({131}), {}, {}, G({207}), {HEAD_TAIL}, {},
       0},
      {"altShiftNTo131Repaints", Doc, 0, 'N', A | S, G({207}), {}, {}, G({131}), {HEAD_TAIL}, {},
       1},
      {"ctrlAltOSetsNoJoin", Doc, 0, 'O', C | A, G({107}), {}, {OPending, AfterEnter}, G({107}),
       {HEAD_TAIL, NoJoin}, {}},
      {"ctrlAltShiftOToo", Find, 0, 'O', C | A | S, G({107}), {}, {OPending, AfterEnter}, G({107}),
       {HEAD_TAIL, NoJoin}, {}},
      {"ctrlShiftOShortTextWritesNoFlag", Doc, 0, 'O', C | S, G({107}), {}, {OPending, AfterEnter},
       G({107}), {OPending, AfterEnter}, {}},
      {"findCtrlShiftOShortTextWritesItsFlags", Find, 0, 'O', C | S, G({107}), {},
       {OPending, AfterEnter}, G({107}), {HEAD_TAIL, NoJoin}, {}},
      {"ctrlShiftOSetsNoJoin", Doc, 0, 'O', C | S, G({107, 108, 109, 110}), {}, {AfterEnter},
       G({107, 101, 108, 109, 110, 97}), {HEAD_TAIL, NoJoin}, {}},
      {"ctrlShiftOAcrossABoundaryFlagsStand", Doc, 0, 'O', C | S, G({107, 32, 108, 109}), {},
       {OPending, AfterEnter}, G({107, 32, 108, 109}), {HEAD_TAIL, NoJoin}, {}},
      {"altShiftOInAnEmptyBoxKeepsAfterEnter", Doc, 0, 'O', A | S, G({}), {},
       {AfterEnter, OPending}, G({139}), {HEAD_TAIL, NoJoin, AfterEnter}, {}},
      {"altShiftOSplitSignKeepsAfterEnter", Doc, 0, 'O', A | S, G({107}), {}, {AfterEnter},
       G({159, 107, 79}), {HEAD_TAIL, NoJoin, AfterEnter}, {}},
      {"altShiftORule6AcrossABoundaryFlagsStand", Doc, 0, 'O', A | S, G({32, 107, 227}), {},
       {AfterEnter}, G({32, 107, 227}), {HEAD_TAIL, NoJoin, AfterEnter}, {}},
      {"altShiftONoRuleClearsAfterEnter", Doc, 0, 'O', A | S, G({97, 49}), {}, {AfterEnter},
       G({97, 49}), {HEAD_TAIL, NoJoin}, {}},
      {"altOKeepsNoJoin", Doc, 0, 'O', A, G({139}), {}, {NoJoin, AfterEnter}, G({119}),
       {HEAD_TAIL, NoJoin}, {}},
      {"altShiftRAfter224KeepsAfterEnter", Doc, 0, 'R', A | S, G({224}), {}, {AfterEnter, NoJoin},
       G({224}), {HEAD_TAIL, AfterEnter}, {}},
      {"altRJoinsKeepsAfterEnterRepaints", Doc, 0, 'R', A, G({112, 226}), {}, {AfterEnter},
       G({112, 227}), {HEAD_TAIL, AfterEnter}, {}, 1},
      {"altRAfterASpaceClearsAfterEnter", Doc, 0, 'R', A, G({32}), {}, {AfterEnter, NoJoin},
       G({32}), {HEAD_TAIL}, {}},
      {"altRAddsThePhalaRepaints", Doc, 0, 'R', A, G({107}), {}, {AfterEnter}, G({107, 225}),
       {HEAD_TAIL}, {}, 1},
      {"ctrlRRepaints", Doc, 0, 'R', C, G({107}), {}, {AfterEnter, NoJoin}, G({107}), {HEAD_TAIL},
       {}, 1},
      {"findCtrlRRepaintsTheDocumentBox", Find, 1, 'R', C, G({107}), {}, {AfterEnter}, G({107}),
       {HEAD_TAIL}, {}, 1},
      {"findCtrlShiftRIsTheCtrlRow", Find, 0, 'R', C | S, G({107}), {}, {AfterEnter}, G({107}),
       {HEAD_TAIL}, {}, 1},
      {"findCtrlAltRAfterAnUnusedPhalaGoesOn", Find, 0, 'R', C | A, G({97, 225}), {},
       {AfterEnter, NoJoin}, G({97, 225}), {HEAD_TAIL}, {}, 1},
      {"findCtrlAltRAfterAJoinedRGoesOn", Find, 0, 'R', C | A, G({114, 227}), {}, {AfterEnter},
       G({114, 227}), {HEAD_TAIL}, {}, 1},
      {"findAltRAfterAnUnusedPhalaStops", Find, 0, 'R', A, G({97, 225}), {}, {AfterEnter},
       G({97, 225}), {HEAD_TAIL, AfterEnter}, {}, 0},
      {"findCtrlAltRTheLastRowStops", Find, 0, 'R', C | A, G({32}), {}, {AfterEnter}, G({32}),
       {HEAD_TAIL}, {}, 0},
      {"findCtrlAltREditsWithoutRepaint", Find, 0, 'R', C | A, G({116}), {}, {AfterEnter},
       G({116, 226}), {HEAD_TAIL}, {}, 0},
      {"altShiftTWithNoJoin", Doc, 0, 'T', A | S, G({110}), {}, {NoJoin, AfterEnter, OPending},
       G({110, 102}), {HEAD_TAIL, NoJoin, AfterEnter}, {}},
      {"altShiftTJoinLeavesNoJoinClear", Doc, 0, 'T', A | S, G({110}), {}, {AfterEnter, OPending},
       G({203}), {HEAD_TAIL}, {}},
      {"ctrlTLeavesNoJoin", Doc, 0, 'T', C, G({107}), {}, {NoJoin, AfterEnter}, G({107, 135}),
       {HEAD_TAIL, NoJoin}, {}},
      {"altTTogglesAndClearsAfterEnter", Doc, 0, 'T', A, G({116}), {}, {OPending, AfterEnter},
       G({135}), {HEAD_TAIL}, {}},
      {"altTPlain70KeepsAfterEnter", Doc, 0, 'T', A, G({107}), {}, {AfterEnter}, G({107, 70}),
       {HEAD_TAIL, AfterEnter}, {}},
      {"altShiftTWordClearsAfterEnter", Doc, 0, 'T', A | S, G({136, 116, 107, 78}), {},
       {AfterEnter}, G({136, 135, 107, 165}), {HEAD_TAIL}, {}},
      {"findAltShiftTWordKeepsAfterEnter", Find, 0, 'T', A | S, G({136, 116, 107, 78}), {},
       {AfterEnter}, G({136, 135, 107, 165}), {HEAD_TAIL, AfterEnter}, {}},
      {"findAltShiftT78ClearsAfterEnter", Find, 0, 'T', A | S, G({98, 78}), {}, {AfterEnter},
       G({98, 165}), {HEAD_TAIL}, {}},
      {"altShiftUNoClassFlagsStand", Doc, 0, 'U', A | S, G({97, 227, 156}), {},
       {NoJoin, AfterEnter, OPending}, G({97, 227, 156}), {HEAD_TAIL}, {}},
      {"altShiftUTo85Repaints", Doc, 0, 'U', A | S, G({217, 156}), {}, {}, G({217, 85}),
       {HEAD_TAIL}, {}, 1},
      {"altUJoin188Repaints", Doc, 0, 'U', A, G({187, 117}), {}, {}, G({188}), {HEAD_TAIL}, {}, 1},
      {"altUJoin167NoRepaint", Doc, 0, 'U', A, G({103, 117}), {}, {}, G({167}), {HEAD_TAIL}, {}, 0},
      {"altUWithNoJoinStillJoinsAndClearsIt", Doc, 0, 'U', A, G({103, 117}), {}, {NoJoin},
       G({167}), {HEAD_TAIL}, {}},
      {"ctrlUUnderlineWritesNoFlag", Doc, 0, 'U', C, G({107}), {}, {NoJoin, AfterEnter, OPending},
       G({107}), {NoJoin, AfterEnter, OPending}, {"underline"}},
      {"findCtrlUNothing", Find, 0, 'U', C, G({107}), {}, {OPending}, G({107}), {OPending}, {}},
      {"ctrlAltYFlagsOnly", Doc, 0, 'Y', C | A, G({107}), {}, {OPending, NoJoin, AfterEnter},
       G({107}), {HEAD_TAIL}, {}},
      {"ctrlShiftYNothing", Find, 0, 'Y', C | S, G({107}), {}, {OPending}, G({107}), {OPending}, {}},
      {"altShiftEInEnglish", Doc, 0, 'E', A | S, G({69}), {}, {}, G({138}), {HEAD_TAIL}, {}, 0,
       false},
  };
  // Each case runs on a fresh host, as in the test above.
  for (const Case& c : cases) Check(c);
}

// An insert row writes over the selection; its context is the text before
// the selection. A replace row selects before the caret itself, so the
// selected text stays.
TEST(KeyDownCommands, AnInsertRowReplacesTheSelection) {
  // altPOverTwo: {107} with {108, 109} selected becomes {107, 204}, so the selection is gone.
  // altEReplacesBeforeTheSelection: {101} with {108} selected becomes {133, 108}, so the glyph
  // before the selection is replaced and the selected glyph stays, unselected.
  const Case cases[] = {
      {"altPOverTwo", Doc, 0, 'P', A, G({107}), G({108, 109}), {}, G({107, 204}), {HEAD_TAIL}, {}},
      {"altBByTheGlyphBeforeTheSelection", Doc, 0, 'B', A, G({71}), G({108, 109}), {},
       G({71, 211}), {HEAD_TAIL}, {}, 1},
      {"altXInAFindBox", Find, 1, 'X', C | A, G({}), G({108}), {}, G({238}), {HEAD_TAIL}, {}},
      {"altEReplacesBeforeTheSelection", Doc, 0, 'E', A, G({101}), G({108}), {}, G({133, 108}),
       {HEAD_TAIL}, {}},
      {"altUJoinsBeforeTheSelection", Doc, 0, 'U', A, G({103, 117}), G({108}), {},
       G({167, 108}), {HEAD_TAIL}, {}},
  };
  // Checked by Check, which also requires that nothing stays selected.
  for (const Case& c : cases) Check(c);
}

// Random words after a previous word and a boundary (a space, a line break or
// another boundary glyph), or at the text start, with text after the caret or
// none, then a few chords of every letter in either kind of box: the previous
// word and the text after the caret stay as they were, the caret stays behind
// the word, nothing is left selected.
TEST(KeyDownCommands, NoChordEditsThePreviousWord) {
  // The glyph codes the random words are mostly drawn from; each draw picks an index into this
  // array uniformly.
  const int pool[] = {100, 72,  68,  71,  107, 78,  110, 104, 138, 69,  133, 101, 103, 86,
                      97,  227, 228, 225, 226, 137, 134, 105, 230, 229, 231, 66,  77,  218,
                      150, 151, 131, 207, 132, 198, 200, 254, 139, 119, 224, 213, 70,  199,
                      187, 211, 243, 186, 161, 114, 156, 240, 239, 210, 80,  173, 196, 188,
                      117, 167, 236, 83,  251, 155, 154, 85,  217, 197, 136, 116, 135, 120,
                      115, 203, 165, 242, 241, 180, 246, 235, 102, 112, 67,  221, 222, 79,
                      159, 111, 212, 255, 166, 148, 249, 170, 172, 194, 238, 253, 149, 82};
  // Every code from 0 to 255 that IsBoundary rejects, apart from 13, which the prefix uses only as
  // the first half of a line break; a quarter of the word's glyphs come from this list, so glyphs
  // outside the pool are tried too.
  std::vector<int> word;  // every glyph that is no boundary
  for (int g = 0; g < 256; ++g)
    if (!IsBoundary(g) && g != 13) word.push_back(g);
  // Boundaries other than the space that end the previous word; 87 and 250
  // are left out, as Alt+Shift+H turns the one before the caret into the other.
  const int kOtherBoundaries[] = {9, 39, 46, 49, 64, 91, 124, 145, 206};
  // The six chords with Ctrl or Alt in them; a chord with neither is left out.
  const int mods[] = {A, A | S, C, C | S, C | A, C | A | S};
  // Each of these flags starts on or off at random in every round; the other flags keep their
  // default.
  const Flag flags[] = {NoJoin, AfterEnter, OPending, ModeToggled};

  // A fixed seed, so every run makes the same 30000 rounds and a failure repeats with the same
  // trail.
  std::mt19937 rng(26);
  // A number from 0 to n - 1, taken as the remainder of the generator's output.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto poolGlyph = [&] { return static_cast<GlyphCode>(pool[pick(std::size(pool))]); };
  for (int round = 0; round < 30000; ++round) {
    GlyphString prefix;
    // kind 0 puts the word at the start of the text; kind 1 puts 1 to 3 pool glyphs and a boundary
    // before it; kind 2 puts 1 to 3 pool glyphs and the line break 13, 10 before it.
    if (int kind = pick(3); kind > 0) {
      for (int n = 1 + pick(3); n > 0; --n) prefix.push_back(poolGlyph());
      if (kind == 1) {
        const int other = kOtherBoundaries[pick(std::size(kOtherBoundaries))];
        prefix.push_back(static_cast<GlyphCode>(pick(2) ? 32 : other));
      } else {
        prefix.insert(prefix.end(), {13, 10});
      }
    }
    // The word is 0 to 4 glyphs long, so some rounds press chords with an empty word after the
    // prefix.
    GlyphString text = prefix;
    for (int n = pick(5); n > 0; --n)
      text.push_back(pick(4) ? poolGlyph() : static_cast<GlyphCode>(word[pick(word.size())]));
    // 0 to 2 glyphs after the caret, each a space or a pool glyph.
    GlyphString tail;
    for (int n = pick(3); n > 0; --n) tail.push_back(pick(2) ? 32 : poolGlyph());

    RecordingHost h;
    BoxKind box = pick(2) ? Doc : Find;
    MemoryBox& b = box == Doc ? h.doc : h.find[0];
    GlyphString all = text;
    all.insert(all.end(), tail.begin(), tail.end());
    b.SetText(all);
    // The caret sits between the word and the tail with nothing selected, as it would after typing
    // the word.
    b.SetSelStart(static_cast<int>(text.size()));
    for (Flag f : flags) h.eng.flags[f] = pick(2);

    // The starting text, the box and each chord pressed so far, printed with any failed check so
    // the round can be read back.
    std::string trail;
    for (auto g : all) trail += std::to_string(g) + " ";
    trail += box == Doc ? "doc:" : "find:";
    // 1 to 3 chords pressed one after another on the same box, with the checks after each, so a
    // later chord works on the text an earlier one left.
    for (int k = 1 + pick(3); k > 0; --k) {
      int key = 'A' + pick(26), mod = mods[pick(std::size(mods))];
      trail += std::string(" ") + static_cast<char>(key) + "/" + std::to_string(mod);
      h.eng.KeyDownCommands(box, key, mod);
      GlyphString after = b.Text();
      // The tail is compared from the end through reverse iterators, because the word between
      // prefix and tail may have grown or shrunk.
      ASSERT_TRUE(after.size() >= prefix.size() + tail.size() &&
                  std::equal(prefix.begin(), prefix.end(), after.begin()) &&
                  std::equal(tail.rbegin(), tail.rend(), after.rbegin()))
          << trail;
      // The caret must sit right before the tail, that is, at the end of the edited word.
      ASSERT_EQ(b.SelStart(), static_cast<int>(after.size() - tail.size())) << trail;
      ASSERT_EQ(b.SelLength(), 0) << trail;
    }
  }
}

// Each of these chords leaves the frame's call list empty, although Ctrl+Alt and Ctrl+Shift open a
// popup with other letters, as Ctrl+Alt+K does in the cases above; each chord is pressed on a
// fresh host with an empty document box.
TEST(KeyDownCommands, ChordsThatComeBeforeThePopupOpenNoList) {
  for (auto [key, shift] : {std::pair{'N', C | A | S}, {'R', C | A | S}, {'I', C | A},
                            {'I', C | S}, {'O', C | A}, {'O', C | S}, {'Y', C | A}}) {
    RecordingHost h;
    h.eng.KeyDownCommands(Doc, key, shift);
    EXPECT_TRUE(h.calls.empty()) << key << " " << shift;
  }
}

// A rule's own repaint and the document box's repaint are told apart when the key-down comes from
// a find box.
TEST(KeyDownCommands, TheFindBoxesRepaintTheDocumentBox) {
  RecordingHost h;
  h.eng.FindBoxFocused(1);
  // A key-down with code 0 from the find box, so the Ctx built next from the engine belongs to
  // that box.
  h.eng.KeyDownCommands(Find, 0, 0);
  rules::Ctx c(h.eng);
  rules::Do({rules::Refresh()}, c);  // a rule's repaint: never in a find box
  EXPECT_EQ(h.doc.RefreshCount(), 0);
  // Counted on the document box, while the focused find box's count stays at 0.
  rules::Do({RefreshDocumentBox()}, c);
  EXPECT_EQ(h.doc.RefreshCount(), 1);
  EXPECT_EQ(h.find[1].RefreshCount(), 0);
}

// The first section whose chord holds decides, and ends the handler whether
// or not one of its rows matched; a section that goes on lets the later
// sections of its key be tested when none of its rows matched.
TEST(KeyDownSections, TheFirstChordThatHoldsDecides) {
  using namespace rules;
  // Row numbers double as the glyph each row inserts, so the text after a run shows which row
  // fired. The Ctrl section is limited to In::Find; rows 2 and 3 hold only for the text {9} in the
  // cases below; row 3's section is the only one that goes on.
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
  // With Alt on {9}, row 3 fires and the run ends, giving {9, 3}. With Alt on {7}, row 3 fails and
  // its section goes on, so the next Alt section fires row 4 and ends the run before row 5, giving
  // {7, 4}. With no modifier, no chord holds and nothing changes.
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
    // A key-down of code 0 from the case's box, so the Ctx built next belongs to that box; the
    // sections under test then run directly with their own key and shift state.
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
// Bits of the chord lists the box kept, several per letter; a chord bit here holds for any shift
// state that contains its modifiers, so Ctrl holds for Ctrl+Shift as well.
enum : std::uint8_t {
  Popup = 1, CtrlAltShift = 2, CtrlAlt = 4, CtrlShift = 8, AltShift = 16, Ctrl = 32, Alt = 64,
};
// Holds when any bit of the chord holds. Popup holds for Ctrl+Alt or Ctrl+Shift, with or without
// the third modifier; for example, the chord Alt with the state Alt+Shift holds, while AltShift
// with Alt alone does not.
bool Holds(int chord, int s) {
  bool shift = s & kShift, ctrl = s & kCtrl, alt = s & kAlt;
  return ((chord & Popup) && ((ctrl && alt) || (shift && ctrl))) ||
         ((chord & CtrlAltShift) && shift && ctrl && alt) || ((chord & CtrlAlt) && ctrl && alt) ||
         ((chord & CtrlShift) && shift && ctrl) || ((chord & AltShift) && shift && alt) ||
         ((chord & Ctrl) && ctrl) || ((chord & Alt) && alt);
}
// One entry per letter, indexed by the key code minus 'A'; an entry of 0, as for W and Z, takes no
// chord of that letter.
constexpr std::uint8_t kDocLetters[26] = {
    Popup | Alt, Popup | Alt | Ctrl, Popup | Alt, Popup | AltShift | Ctrl | Alt,
    Popup | AltShift | Alt, Popup, Popup | AltShift | Alt, Popup | AltShift,
    Popup | AltShift | Alt, Popup | Alt, Popup | AltShift, Popup | Alt, Popup | Alt,
    CtrlAltShift | Popup | AltShift | Alt, CtrlAlt | CtrlShift | AltShift | Alt, Popup | Alt,
    Popup, CtrlAltShift | Popup | AltShift | Alt | Ctrl, Popup | AltShift | Alt,
    Popup | AltShift | Ctrl | Alt, Popup | AltShift | Alt | Ctrl, Popup, 0, Popup | Alt,
    CtrlAlt | Alt, 0,
};
// The find boxes' list has no Popup bit, so no popup chord is taken there unless another bit of
// the letter holds it.
constexpr std::uint8_t kFindLetters[26] = {
    Alt, Alt, Alt, AltShift | Ctrl | Alt, AltShift | Ctrl | Alt, 0, AltShift | Alt, AltShift,
    CtrlAlt | AltShift | Ctrl | Alt, Alt, AltShift, Alt, Alt, CtrlAltShift | AltShift | Alt,
    CtrlAlt | CtrlShift | AltShift | Alt, Alt, 0, CtrlAltShift | AltShift | Alt | Ctrl,
    AltShift | Alt, AltShift | Ctrl | Alt, AltShift | Alt, 0, 0, Alt, CtrlAlt | Alt, 0,
};
// The document box takes Ctrl+Space with any other modifiers and F2 alone or not; either box takes
// Alt with the keypad point, 1 or 2; letters go by their table, and every other key is not taken.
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

// Compares KeyDownTakes with the kept lists for every letter and a few more keys, in both boxes,
// at each shift state from 0 to 7, so a chord that a section gained or lost shows up as a
// difference.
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

// Letters are walked from A to Z, so withList lists the letters that have a choice list in
// alphabetical order.
TEST(ChoiceLists, TheLettersListsInOrder) {
  int entries = 0;
  std::string withList;
  for (int key = 'A'; key <= 'Z'; ++key) {
    entries += static_cast<int>(ChoiceListOf(key).size());
    if (!ChoiceListOf(key).empty()) withList += static_cast<char>(key);
  }
  // I, O, W, Y and Z are the letters without a list.
  EXPECT_EQ(withList, "ABCDEFGHJKLMNPQRSTUVX");
  EXPECT_EQ(entries, 147);
  // Copies a choice list into a GlyphString, so it can be compared with G(...) values.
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
