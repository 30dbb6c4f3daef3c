#include "engine/core/through_tilde.h"

#include <algorithm>
#include <vector>

#include "engine/core/cell.h"
#include "engine/core/classes.h"
#include "engine/core/scratch_box.h"

namespace engine {

int HiddenGlyphBox::ReadBefore(std::int32_t pos, int n, GlyphCode* out) const {
  if (pos <= hidden_) return real_.ReadBefore(pos, n, out);
  // The real text holds one glyph more before pos + 1: the hidden one, which
  // stands pos - hidden_ places back.
  std::vector<GlyphCode> nearestFirst(static_cast<std::size_t>(n) + 1);
  const int got = real_.ReadBefore(pos + 1, n + 1, nearestFirst.data());
  const int skip = pos - hidden_;
  int kept = 0;
  for (int i = 0; i < got && kept < n; ++i)
    if (i != skip) out[kept++] = nearestFirst[static_cast<std::size_t>(i)];
  return kept;
}

std::int32_t HiddenGlyphBox::SelStart() const {
  const std::int32_t start = real_.SelStart();
  return start > hidden_ ? start - 1 : start;
}

std::int32_t HiddenGlyphBox::SelLength() const {
  const std::int32_t start = real_.SelStart();
  const std::int32_t length = real_.SelLength();
  return start <= hidden_ && hidden_ < start + length ? length - 1 : length;
}

void HiddenGlyphBox::SetSelStart(std::int32_t pos) {
  real_.SetSelStart(pos >= hidden_ ? pos + 1 : pos);
  RaiseSelChange();
}

void HiddenGlyphBox::SetSelLength(std::int32_t n) {
  // A selection that ends at the hidden glyph's place ends in front of it
  // when it starts in front of it.
  const std::int32_t start = SelStart();
  const std::int32_t end = start + n;
  const std::int32_t realEnd = end > hidden_ || start >= hidden_ ? end + 1 : end;
  real_.SetSelLength(realEnd - real_.SelStart());
  RaiseSelChange();
}

void HiddenGlyphBox::SetSelText(std::span<const GlyphCode> codes) {
  real_.SetSelText(codes);
  RaiseSelChange();
}

namespace {

// The keys whose rows read a signed syllable through the 131.
constexpr GlyphSet kReadThrough = Glyphs('a', 'e', 'i', 'o', 'u', 'E', 'I', 'O', 'U', 'y');

// A syllable that carries a sign, in text order, its last glyph just before
// the 131.
struct SignedSyllable {
  std::vector<Cell> cells;
  bool forKeyI;  // the key i reads it through the 131 too
};

const std::vector<SignedSyllable>& SignedSyllables() {
  static const std::vector<SignedSyllable> list = {
      {{IsPostSign}, true},
      // The key i has rows of its own for a sign over one consonant and the
      // 131: the glide, or 134 behind a word-start sign.
      {{IsPreSign, IsConsonant}, false},
      {{IsPreSign, IsConsonant | IsHalfForm, IsConjunctTail}, true},
      {{IsPreSign, IsHalfForm, IsConsonant}, true},
      {{IsPreSign, IsHalfForm, IsConsonant, IsClosingTail}, true},
  };
  return list;
}

// The signed syllable ends at Prev(at + 1).
bool SignedSyllableBefore(const Engine& e, int at) {
  const bool keyI = e.win.TypedKey == 'i';
  const bool find = e.InFindBox();
  return std::any_of(SignedSyllables().begin(), SignedSyllables().end(),
                     [&](const SignedSyllable& s) {
                       if (keyI && !s.forKeyI) return false;
                       const int n = static_cast<int>(s.cells.size());
                       for (int i = 0; i < n; ++i)
                         if (!s.cells[static_cast<std::size_t>(n - 1 - i)].Matches(
                                 e.win.Prev[static_cast<std::size_t>(at + 1 + i)], find))
                           return false;
                       return true;
                     });
}

// The key rehearsed on a copy of the text without the 131 at `hidden`: true
// when it writes something there and every edit lands behind the syllable.
// Flags, window and the rows noted as fired are put back.
bool WritesBehind(Engine& e, HiddenGlyphBox& view, std::int32_t hidden, std::int16_t keyAscii,
                  const std::function<void(std::int16_t&)>& key) {
  const EngineFlags flags = e.flags;
  const CharWindow win = e.win;
  const std::size_t fired = e.FiredRows().size();
  const ScratchBox before(view, view.SelStart());
  ScratchBox scratch(view, view.SelStart());
  scratch.SetSelChangeHandler([&] { e.win.CaretPos = scratch.SelStart(); });
  EditBox& real = e.Box();
  e.BeginRehearsal(scratch);
  e.win.CaretPos = scratch.SelStart();
  e.Refill();
  key(keyAscii);
  e.EndRehearsal(real);
  e.flags = flags;
  e.win = win;
  e.DropFiredAfter(fired);

  GlyphCode was[2 * ScratchBox::kReach], is[2 * ScratchBox::kReach];
  const int wasN = before.ReadBefore(hidden, 2 * ScratchBox::kReach, was);
  const int isN = scratch.ReadBefore(hidden, 2 * ScratchBox::kReach, is);
  const bool syllableKept = wasN == isN && std::equal(was, was + wasN, is);
  return syllableKept && scratch.SelStart() >= hidden && scratch.From(hidden) != before.From(hidden);
}

}  // namespace

bool KeyThroughTilde(Engine& e, std::int16_t& keyAscii,
                     const std::function<void(std::int16_t&)>& key) {
  if (!kReadThrough(e.win.TypedKey)) return false;
  const auto& prev = e.win.Prev;
  const int at = prev[1] == 131 ? 1 : prev[2] == 131 && (prev[1] == 121 || prev[1] == 119) ? 2 : 0;
  if (at == 0 || !SignedSyllableBefore(e, at)) return false;
  EditBox& real = e.Box();
  const std::int32_t hidden = e.win.CaretPos - at;
  // A selection would be written over: the key works on the text as it stands.
  if (hidden < 0 || real.SelLength() != 0) return false;
  HiddenGlyphBox view(real, hidden);
  // Right after the tilde, NoJoin comes back as the key before it left it:
  // a u, U or e leaves it, and the I behind it must not write a second sign.
  const EngineFlags own = e.flags;
  const auto& tilde = e.LastTilde();
  if (at == 1 && tilde && tilde->box == &real && tilde->at == hidden)
    GiveBack(resets::kThroughTilde, tilde->flags, e.flags);
  if (!WritesBehind(e, view, hidden, keyAscii, key)) {
    e.flags = own;
    return false;
  }

  view.SetSelChangeHandler([&] { e.win.CaretPos = view.SelStart(); });
  e.LookThrough(view);
  e.win.CaretPos = view.SelStart();
  e.Refill();
  key(keyAscii);
  e.LookBack(real);
  e.win.CaretPos = real.SelStart();
  e.Refill();
  return true;
}

}  // namespace engine
