// KeyPressDispatch: the engine's entry from the key-press event of a typing box.
#include <array>
#include <utility>

#include "engine/core/box_edits.h"
#include "engine/core/classes.h"
#include "engine/core/handlers.h"
#include "engine/core/through_tilde.h"

namespace engine {

namespace {

// A word-end key is typed as a glyph that ends the word, so the rules that
// keep an edit inside the word stop at it; the other boundaries come from
// Enter, Tab and the rules themselves.
static_assert(WordEndKeys.within(IsBoundary));
static_assert(IsBoundary - WordEndKeys == Glyphs(9, 10, 87, 126, 145, 146, 206, 250));

struct LetterEntry {
  char key;
  KeyHandler handler;
};

// The letter table: the key, exact and case-sensitive, and its handler.
// H and W have none; X is a word-end key.
constexpr LetterEntry kLetterTable[] = {
    {'b', KeyB}, {'B', KeyShiftB}, {'c', KeyC}, {'C', KeyShiftC}, {'d', KeyD},
    {'D', KeyShiftD}, {'f', KeyF}, {'F', KeyShiftF}, {'g', KeyG}, {'G', KeyShiftG},
    {'h', KeyH}, {'j', KeyJ}, {'J', KeyShiftJ}, {'k', KeyK}, {'K', KeyShiftK},
    {'l', KeyL}, {'L', KeyShiftL}, {'m', KeyM}, {'M', KeyShiftM}, {'n', KeyN},
    {'N', KeyShiftN}, {'p', KeyP}, {'P', KeyShiftP}, {'q', KeyQ}, {'Q', KeyShiftQ},
    {'r', KeyR}, {'R', KeyShiftR}, {'s', KeyS}, {'S', KeyShiftS}, {'t', KeyT},
    {'T', KeyShiftT}, {'v', KeyV}, {'V', KeyShiftV}, {'w', KeyW}, {'x', KeyX},
    {'y', KeyY}, {'Y', KeyShiftY}, {'z', KeyZ}, {'Z', KeyShiftZ}, {'`', ZemvikKey},
    {'~', TildeKey},
};
static_assert(std::size(kLetterTable) == 41);

struct VowelEntry {
  char key;
  VowelHandler handler;
};
constexpr VowelEntry kVowelTable[] = {
    {'a', KeyA}, {'e', KeyE}, {'i', KeyI}, {'o', KeyO}, {'u', KeyU},
    {'A', KeyShiftA}, {'E', KeyShiftE}, {'I', KeyShiftI}, {'O', KeyShiftO}, {'U', KeyShiftU},
};

template <typename Fn, typename Entry, std::size_t N>
constexpr std::array<Fn, 256> ByCode(const Entry (&table)[N]) {
  std::array<Fn, 256> out{};
  for (const Entry& entry : table) out[static_cast<unsigned char>(entry.key)] = entry.handler;
  return out;
}
constexpr auto kLetterHandlers = ByCode<KeyHandler>(kLetterTable);
constexpr auto kVowelHandlers = ByCode<VowelHandler>(kVowelTable);

}  // namespace

void Engine::KeyPressDispatch(BoxKind from, std::int16_t& keyAscii) {
  // A tilde counts for the key right after it only.
  lastTilde_ = std::exchange(tildeNow_, std::nullopt);
  // The gate: Bangla typing is on for the box the key came from.
  if (from == BoxKind::Document ? !host_.BanglaPressed() : !host_.BanglaTyping()) return;
  if (!Activate(from)) return;
  fired_.clear();
  // The caret is the active box's own: a CaretPos left by another box would
  // make the rules edit at the wrong place.
  win.CaretPos = box_->SelStart();
  EngineFlags& f = flags;
  const EngineFlags entering = flags;
  const bool findBox = from == BoxKind::Find;

  // The key as typed, for rows that look at it.
  win.TypedKey = static_cast<GlyphCode>(keyAscii);
  const int key = keyAscii;

  // Enter ends the word and starts a line.
  if (key == 13) {
    Apply(resets::kEnter, f);
    WordEndRules(*this);
    return;
  }
  // Esc pressed twice in a row cancels itself; pressed once it forbids the next join.
  if (key != 27) f.EscPressed = false;
  if (key == 27) {
    f.EscPressed = !f.EscPressed;
    f.NoJoin = f.EscPressed;
    return;
  }
  // Space, and Tab in the document box, end the word.
  if (key == 32 || (key == 9 && !findBox)) {
    Apply(resets::kSpaceOrTab, f);
    WordEndRules(*this);
    return;
  }
  // Backspace: no join across what was deleted.
  if (key == 8) {
    Apply(resets::kBackspace, f);
    return;
  }
  // A pending h waits only for the next key.
  if (key != 'h') f.HPending = false;
  // Read the glyphs before the caret.
  Refill();
  // The find boxes repaint for the glyphs that need it.
  if (findBox && (NeedsRepaint(win.TypedKey) || NeedsRepaint(win.Prev[1]))) box_->Refresh();
  // No join right after an o- or e-sign cluster start.
  if (win.Prev[2] == 111 || win.Prev[2] == 69) f.NoJoin = true;
  // Vowel keys: the box types nothing; the handler writes the sign.
  if (key >= 0 && key < 256 && VowelKeys(key)) {
    keyAscii = 0;
    f.MPending = false;
    if (win.Prev[1] == 135) ReplaceBeforeCaret(*this, 1, 1, {116});
    const VowelHandler handler = kVowelHandlers[key];
    if (!KeyThroughTilde(*this, keyAscii, [&](std::int16_t&) { handler(*this); })) handler(*this);
    return;
  }
  // Any other key ends the line start.
  f.AfterEnter = false;
  // Word-end keys: respell the word, then the punctuation.
  if (key >= 0 && key < 256 && WordEndKeys(key)) {
    WordEndRules(*this);
    PunctKey(*this, keyAscii);
    if (key == '-') DashKey(*this, keyAscii);
    return;
  }
  // Letter keys.
  if (key >= 0 && key < 256 && kLetterHandlers[key]) {
    const KeyHandler handler = kLetterHandlers[key];
    if (!KeyThroughTilde(*this, keyAscii, [&](std::int16_t& k) { handler(*this, k); }))
      handler(*this, keyAscii);
    if (key == '`' && f.ADropped) return;
    if (key == '~') NoteTilde(entering);
  }
  // Tail reset: the one-key flags end with any key that got here.
  Apply(resets::kTail, f);
}

void Engine::NoteTilde(const EngineFlags& entering) {
  GlyphCode written = 0;
  const std::int32_t caret = box_->SelStart();
  if (box_->SelLength() != 0 || box_->ReadBefore(caret, 1, &written) != 1 || (written != 131 && written != 126))
    return;
  // A tilde pressed again turns the same 131 into 126 and back: the flags
  // stay those of the key before the first press.
  const bool again = lastTilde_ && lastTilde_->box == box_ && lastTilde_->at == caret - 1;
  tildeNow_ = TildeMark{box_, caret - 1, again ? lastTilde_->flags : entering};
}

}  // namespace engine
