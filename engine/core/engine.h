// The transliteration engine: its state (the engine flags and the character
// window before the caret), its entries from the typing boxes' key events,
// and what it asks of the application frame.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/edit_box.h"
#include "engine/core/glyph.h"
#include "engine/core/row_id.h"
#include "engine/core/scratch_box.h"

namespace engine {

// The engine's one-shot and pending flags, listed once: the enum, the
// members and the names all come from this list.
#define ENGINE_FLAGS(X) \
  X(EscPressed)         \
  X(HPending)           \
  X(NoAspirate)         \
  X(NoJoin)             \
  X(OPending)           \
  X(IAfterCluster)      \
  X(SkipNextA)          \
  X(AfterEnter)         \
  X(MPending)           \
  X(ModeToggled)        \
  X(ADropped)           \
  X(OFormPending)       \
  X(IPending)

#define ENGINE_FLAG_ENUM(name) name,
enum class Flag : std::uint8_t { ENGINE_FLAGS(ENGINE_FLAG_ENUM) };
#undef ENGINE_FLAG_ENUM
#define ENGINE_FLAG_COUNT(name) +1
inline constexpr int kFlagCount = 0 ENGINE_FLAGS(ENGINE_FLAG_COUNT);
#undef ENGINE_FLAG_COUNT

struct EngineFlags {
#define ENGINE_FLAG_MEMBER(name) bool name = false;
  ENGINE_FLAGS(ENGINE_FLAG_MEMBER)
#undef ENGINE_FLAG_MEMBER
  std::uint8_t FindBoxIndex = 0;

  bool& operator[](Flag f);
  bool operator[](Flag f) const { return const_cast<EngineFlags&>(*this)[f]; }
  bool operator==(const EngineFlags&) const = default;
};

const char* FlagName(Flag f);

// A few flags at once, for the resets below.
class FlagMask {
 public:
  constexpr FlagMask(std::initializer_list<Flag> flags) {
    for (Flag f : flags) bits_ |= 1u << static_cast<unsigned>(f);
  }
  constexpr bool has(Flag f) const { return (bits_ >> static_cast<unsigned>(f)) & 1u; }

 private:
  std::uint32_t bits_ = 0;
};
static_assert(kFlagCount <= 32);

// What one kind of key does to the flags: the flags it raises and the flags
// it clears.
struct FlagReset {
  FlagMask raise;
  FlagMask clear;
};
void Apply(const FlagReset& reset, EngineFlags& flags);
// Raises every flag of `mask` that is raised in `from`.
void GiveBack(const FlagMask& mask, const EngineFlags& from, EngineFlags& flags);

// The resets of the keys that end a word, a line, a key or a command, side by
// side so that their differences read at a glance. Esc is not among them: it
// toggles EscPressed and makes NoJoin follow it.
namespace resets {
using enum Flag;
// Enter ends the word and starts a line.
inline constexpr FlagReset kEnter{{AfterEnter}, {OPending, IAfterCluster, SkipNextA}};
// Space, and Tab in the document box, end the word.
inline constexpr FlagReset kSpaceOrTab{{}, {AfterEnter, NoJoin, OPending}};
// Backspace: no join across what was deleted.
inline constexpr FlagReset kBackspace{{NoJoin}, {AfterEnter, OPending, IAfterCluster, SkipNextA}};
// The one-key flags end with any letter or other key the dispatcher hands on.
inline constexpr FlagReset kTail{{}, {OPending, NoJoin, ADropped}};
// The consonant handlers' common prologue: the vowel modes a consonant ends.
inline constexpr FlagReset kModeFlags{{}, {NoAspirate, IAfterCluster, IPending, OFormPending, SkipNextA}};
// What a key that reads its syllable through the tilde's 131 gets back as the
// key before the tilde left it: whether the syllable may join. The tilde's
// other resets stand; it ends a doubled a (SkipNextA) and the vowel modes.
inline constexpr FlagMask kThroughTilde{NoJoin};
// Over a consonant or cluster whose o was pending when the tilde was typed,
// the key completes the o-sign as it would without the tilde; over the glide
// that the key i wrote, it turns the glide into 134 as it would without it.
inline constexpr FlagMask kThroughTildeOPending{NoJoin, OPending, IAfterCluster};
// A key-down command that switches or enters something.
inline constexpr FlagReset kCommandHead{{ModeToggled}, {OPending, NoJoin}};
// The same for the commands that leave the next join allowed or not as it was.
inline constexpr FlagReset kCommandHeadKeepJoin{{ModeToggled}, {OPending}};
}  // namespace resets

struct CharWindow {
  std::int32_t CaretPos = 0;
  GlyphCode TypedKey = 0;
  // Prev[k] is the k-th character before the caret (k = 1..11); Prev[0] is unused.
  std::array<GlyphCode, 12> Prev{32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32};
};

enum class BoxKind : std::uint8_t { Document, Find };

// The modifier keys held with a key-down event, one bit each.
enum ShiftState : int { kShift = 1, kCtrl = 2, kAlt = 4 };

// What the engine needs of the application frame. The frame implements it;
// tests fake it.
class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // The gate of the document box: toolbar button "Bangla" is pressed.
  virtual bool BanglaPressed() const = 0;
  // The gate of the find boxes: the Find/Replace dialog's BanglaTyping.
  virtual bool BanglaTyping() const = 0;
  // The current document's typing box; null while no document is open.
  virtual EditBox* DocumentBox() = 0;
  // The Find/Replace dialog's find box (0) or replace box (1); null while the
  // dialog is not loaded.
  virtual EditBox* FindBox(int index) = 0;

  // Frame operations of the key-down commands.
  virtual void SwitchInputMode() {}
  virtual void ToggleBold() {}
  virtual void ToggleUnderline() {}
  virtual void ToggleMenuLock() {}
  // The glyph-choice popup for a letter's key code.
  virtual void OpenGlyphPopup(int keyCode) { (void)keyCode; }
};

class Engine {
 public:
  explicit Engine(EngineHost& host) : host_(host) {}

  EngineFlags flags;
  CharWindow win;

  // KeyPress of a typing box. On return the box types keyAscii unless it is 0.
  void KeyPressDispatch(BoxKind from, std::int16_t& keyAscii);
  // KeyDown of a typing box: virtual-key code and shift-state bits.
  void KeyDownCommands(BoxKind from, int keyCode, int shiftState);

  // Selection-change handlers: they keep CaretPos current inside every write.
  void SelChangeSync();   // the document box's
  void TrackFindCaret();  // the find boxes'
  // Click or got-focus of find box `index`.
  void FindBoxFocused(int index) { flags.FindBoxIndex = static_cast<std::uint8_t>(index & 1); }

  // --- used by the handlers ---
  BoxKind Active() const { return active_; }
  bool InFindBox() const { return active_ == BoxKind::Find; }
  EditBox& Box() { return *box_; }
  std::int32_t Len() const { return box_->Len(); }
  EngineHost& Host() { return host_; }

  void ClearCharWindow();
  void ReadCharWindow();
  void Refill() {
    ClearCharWindow();
    ReadCharWindow();
  }
  // Repaints the document box; rules never repaint a find box.
  void Refresh();

  // Rows that fired during the current key, newest last (for tests and tracing).
  struct Fired {
    const char* table;
    rules::RowId row;
    bool inFindBox = false;
    // The row's place in its table (0 for the first row): two rows that
    // share an id by mistake still count apart.
    int place = -1;
  };
  const std::vector<Fired>& FiredRows() const { return fired_; }
  void NoteFired(const char* table, rules::RowId row, int place) {
    fired_.push_back({table, row, InFindBox(), place});
    if (firedLog_ && !Rehearsing()) firedLog_->push_back(fired_.back());
  }
  // Also keeps every row that fires, over all keys, in `log` (a coverage
  // report's source); null stops it.
  void SetFiredLog(std::vector<Fired>* log) { firedLog_ = log; }
  void DropFiredAfter(std::size_t n) {
    fired_.erase(fired_.begin() + static_cast<std::ptrdiff_t>(n), fired_.end());
  }

  // Makes a box the active one while it lives, and the box before it active
  // again when it goes, on every way out. A rehearsal counts: while one
  // runs, Rehearsing() is true and nothing reaches the frame or repaints. A
  // view of the active box (the reading through the tilde's 131) is no
  // rehearsal: its writes are the real ones.
  class ActiveBox {
   public:
    enum class As : std::uint8_t { View, Rehearsal };
    ActiveBox(Engine& e, EditBox& box, As as)
        : e_(e), before_(e.box_), rehearsal_(as == As::Rehearsal) {
      e_.box_ = &box;
      if (rehearsal_) ++e_.rehearsing_;
    }
    ~ActiveBox() {
      e_.box_ = before_;
      if (rehearsal_) --e_.rehearsing_;
    }
    ActiveBox(const ActiveBox&) = delete;
    ActiveBox& operator=(const ActiveBox&) = delete;

   private:
    Engine& e_;
    EditBox* before_;
    bool rehearsal_;
  };
  // True while a rehearsal runs, however deep.
  bool Rehearsing() const { return rehearsing_ > 0; }

  // A rehearsal learns what a key or a row would do before it edits the real
  // box: runs `act` with a scratch copy of the text of `over` near the caret
  // as the active box, then puts back the flags, the character window and
  // the rows noted as fired, and returns what `act` returned.
  template <class Act>
  auto Rehearse(const EditBox& over, Act act) {
    const EngineFlags savedFlags = flags;
    const CharWindow savedWin = win;
    const std::size_t fired = fired_.size();
    ScratchBox scratch(over, win.CaretPos);
    scratch.SetSelChangeHandler([&] { win.CaretPos = scratch.SelStart(); });
    auto result = [&] {
      const ActiveBox active(*this, scratch, ActiveBox::As::Rehearsal);
      return act(scratch);
    }();
    flags = savedFlags;
    win = savedWin;
    DropFiredAfter(fired);
    return result;
  }

  // The 131 that the tilde key just before this one left, in which box, and
  // the flags as the key before the tilde left them: the next key, reading
  // the syllable through that 131, reads NoJoin as it would without the
  // tilde. The box itself, not its kind: the two find boxes share a kind.
  struct TildeMark {
    const EditBox* box;
    std::int32_t at;
    EngineFlags flags;
  };
  const std::optional<TildeMark>& LastTilde() const { return lastTilde_; }
  // Ends the mark: a key-down command ran after the tilde, and nothing is
  // given back to the key after it.
  void EndTildeMark() {
    lastTilde_.reset();
    tildeNow_.reset();
  }

 private:
  // Keeps the 131 (or 126) the tilde key just left before the caret, and the
  // flags as the key before it left them, for the next key.
  void NoteTilde(const EngineFlags& entering);
  // Makes the box the key came from the active box; false when it is missing.
  bool Activate(BoxKind from);

  EngineHost& host_;
  BoxKind active_ = BoxKind::Document;
  EditBox* box_ = nullptr;
  std::vector<Fired> fired_;
  std::vector<Fired>* firedLog_ = nullptr;
  int rehearsing_ = 0;
  std::optional<TildeMark> lastTilde_;
  std::optional<TildeMark> tildeNow_;
};

// The two key sets of the dispatcher.
inline constexpr GlyphSet VowelKeys = Glyphs('a', 'e', 'i', 'o', 'u', 'A', 'E', 'I', 'O', 'U');
inline constexpr GlyphSet WordEndKeys =
    Glyphs(88, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 94, 45, 61, 91, 93, 92, 59, 58, 39, 47, 33,
           64, 35, 36, 37, 38, 42, 40, 41, 95, 43, 123, 125, 124, 60, 62, 63, 44, 46, 32, 34);
static_assert(WordEndKeys.size() == 42);

// The consonant handlers' common prologue.
void ResetModeFlags(Engine& e);

}  // namespace engine
