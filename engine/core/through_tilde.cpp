#include "engine/core/through_tilde.h"

#include <algorithm>
#include <vector>

#include "engine/core/box_edits.h"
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
  const std::int32_t start = real_.SelStart();
  const std::int32_t end = start + real_.SelLength();
  if (end <= hidden_)
    hidden_ += static_cast<std::int32_t>(codes.size()) - (end - start);
  else if (start <= hidden_)
    kept_ = false;
  real_.SetSelText(codes);
  RaiseSelChange();
}

namespace {

// The keys whose rows read a signed syllable through the 131.
constexpr GlyphSet kReadThrough = Glyphs('a', 'e', 'i', 'o', 'u', 'E', 'I', 'O', 'U', 'y');

// A syllable that carries a sign, or a vowel letter, in text order, its last
// glyph just before the 131, and the keys that read it through the 131.
struct SignedSyllable {
  std::vector<Cell> cells;
  GlyphSet keys;
  // A consonant or cluster whose o was pending when the tilde was typed: the
  // key reads OPending as the key before the tilde left it and completes the
  // syllable's sign, and the 131 goes behind the sign's closing part.
  bool oPending = false;
};

// The shapes are read in the list's order, each against the glyphs in front
// of the 131, its last cell against the glyph right in front of it, and the
// order decides:
// - the first shape that matches and lists the key wins;
// - a shape that matches but does not list the key lets the later shapes
//   try (so the key i keeps its own rows on a sign over 224 and one
//   consonant, yet the next shape reads it through where that sign is 111
//   or 159);
// - the pending-o shape, last, counts only where the tilde right before
//   this key found the o pending and no shape above it matched, whatever
//   keys that shape lists: a shape that lists no key ({131, 121}) only
//   keeps it off.
// A shape put above another that matches the same glyphs takes the keys
// they share from it, and any shape that matches where the pending-o shape
// would takes every key from that one. The key e looks for the syllable's
// own e-sign at a shape's first cell, so a shape over a pre-base sign starts
// with that sign (the pending-o shape aside, where the key's own rows find
// the cluster's start).
// Behind the pending-o shape a post-base sign that the key wrote right
// behind the 131, the o-sign's closing part or the a-sign written straight
// on the consonant (79 or 97), changes places with the 131 (KeyThroughTilde).
// That rests on a post-base sign belonging to the glyph in front of it: the
// sign is the syllable's own, never the start of the next one, so the 131
// that closes the syllable goes behind it.
const std::vector<SignedSyllable>& SignedSyllables() {
  // The key i has rows of its own for a sign over one consonant and the 131:
  // the glide, or 134 behind a word-start sign.
  constexpr GlyphSet kButI = kReadThrough - Glyphs('i');
  // The key a writes nothing on 86 and the 131, by a row of its own.
  constexpr GlyphSet kButA = kReadThrough - Glyphs('a');
  static const std::vector<SignedSyllable> list = {
      {{IsPostSign}, kReadThrough},
      {{IsPreSign, IsConsonant}, kButI},
      {{IsPreSign, IsConsonant | IsHalfForm, IsConjunctTail}, kReadThrough},
      {{IsPreSign, IsHalfForm, IsConsonant}, kReadThrough},
      {{IsPreSign, IsHalfForm, IsConsonant, IsClosingTail}, kReadThrough},
      // The same clusters closed by the ya-phala.
      {{IsPreSign, IsConsonant, 89}, kReadThrough},
      {{IsPreSign, IsConsonant | IsHalfForm, IsConjunctTail, 89}, kReadThrough},
      {{IsPreSign, IsHalfForm, IsConsonant, 89}, kReadThrough},
      {{IsPreSign, IsHalfForm, IsConsonant, IsClosingTail, 89}, kReadThrough},
      // A sign in front of the joiner 224 and its cluster. On a sign over 224
      // and one consonant the key i gives what it gives on that sign over one
      // consonant: behind a word-start sign (111, 159) it reads through and
      // writes 134; behind the others its own rows write the glide behind
      // the 131.
      {{IsPreSign, 224, IsConsonant}, kButI},
      {{AnyOf(111, 159), 224, IsConsonant}, Glyphs('i')},
      {{IsPreSign, 224, IsHalfForm, IsConsonant}, kReadThrough},
      {{IsPreSign, 224, IsConsonant, 89}, kReadThrough},
      // A vowel letter: the tilde closes it as it closes a sign.
      {{Less(IsVowelLetter, 86)}, kReadThrough},
      {{86}, kButA},
      // A glide behind a 131 of its own: without this tilde the key would
      // read the syllable through that 131, so no key reads the o pending on
      // the glide through this one.
      {{131, 121}, GlyphSet{}},
      // The consonant or cluster whose inherent vowel the o confirmed (the o
      // wrote nothing, or respelled the word it ends): read only where the
      // tilde followed while the o was pending and no shape above ends
      // there. The key's own rows find where the cluster starts.
      {{Less(IsConsonant | IsConjunctGlyph | Glyphs(89), 131)}, kReadThrough, true},
  };
  return list;
}

// The signed syllable that ends at Prev(at + 1) for the typed key, or none.
// `oPending`: the tilde right before this key found the o pending.
const SignedSyllable* SignedSyllableBefore(const Engine& e, int at, bool oPending) {
  const bool find = e.InFindBox();
  bool other = false;
  for (const SignedSyllable& s : SignedSyllables()) {
    const int n = static_cast<int>(s.cells.size());
    bool matches = true;
    for (int i = 0; i < n && matches; ++i)
      matches = s.cells[static_cast<std::size_t>(n - 1 - i)].Matches(
          e.win.Prev[static_cast<std::size_t>(at + 1 + i)], find);
    if (!matches) continue;
    // Where a shape above ends there, even one on which this key keeps its
    // own rows, the o pending is not this consonant's: a key after the o
    // wrote that syllable.
    if (s.oPending && (other || !oPending)) continue;
    other = true;
    if (s.keys.contains(e.win.TypedKey)) return &s;
  }
  return nullptr;
}

// Runs the key with `view` as the active box and the character window read
// through it.
void RunThrough(Engine& e, HiddenGlyphBox& view, std::int16_t& keyAscii,
                const std::function<void(std::int16_t&)>& key) {
  view.SetSelChangeHandler([&] { e.win.CaretPos = view.SelStart(); });
  const Engine::ActiveBox active(e, view, Engine::ActiveBox::As::View);
  e.win.CaretPos = view.SelStart();
  e.Refill();
  key(keyAscii);
}

// The o-sign's parts that a key completing it writes around the cluster:
// the opening part in front of it, the closing part behind it.
constexpr GlyphSet kOSignOpening = Glyphs(101, 159);
constexpr GlyphSet kOSignClosing = Glyphs(79, 97);

// True when `is` is `front` with one opening part of the o-sign written into
// it, wherever it stands: where the cluster starts is the key's own rows'
// choice, so this cannot tell a sign in front of the cluster from one behind
// it, and need not, as no key writes an opening part behind a consonant.
bool OpeningWritten(GlyphString is, const GlyphString& front) {
  if (is.size() != front.size() + 1) return false;
  const auto opening = std::mismatch(front.begin(), front.end(), is.begin()).second;
  if (!kOSignOpening(*opening)) return false;
  is.erase(opening);
  return is == front;
}

// True when the text in front of the 131 at `hidden` is `front` with one
// opening part of the o-sign written into it, and that sign's closing part
// stands right behind the 131 (as the glide 121 97 behind it belongs to the
// next syllable).
bool OSignAround(const ScratchBox& scratch, std::int32_t hidden, const GlyphString& front) {
  const GlyphString behind = scratch.From(hidden + 1);
  return OpeningWritten(scratch.Before(hidden), front) && !behind.empty() &&
         kOSignClosing(behind.front());
}

// True when the key wrote only an opening part (OpeningWritten: in front of
// the cluster) and nothing behind the 131 at `now`, the caret ending right behind the 131:
// where the key e completes no o-sign (a find box's consonant and ya-phala,
// a cluster closed by the r-phala) it writes only the e-sign, and the 131
// stays behind the cluster. `behind`: the text from the 131 on before the
// key.
bool OpeningOnly(const ScratchBox& scratch, std::int32_t now, const GlyphString& front,
                 const GlyphString& behind) {
  return scratch.SelStart() == now + 1 && scratch.SelLength() == 0 &&
         scratch.From(now) == behind && OpeningWritten(scratch.Before(now), front);
}

// True when the key turned the glide 121 right in front of the 131 at `now`
// into the vowel letter 134 and wrote the next syllable's glyphs behind that,
// in front of the 131, the caret ending there and nothing behind it changed:
// without the tilde, a glide that the key i wrote becomes 134 and the key's
// own glide or sign follows it. `behind`: the text from the 131 on before
// the key.
bool GlideRewritten(const ScratchBox& scratch, std::int32_t now, const GlyphString& front,
                    const GlyphString& behind) {
  if (front.empty() || front.back() != 121 || scratch.SelStart() != now ||
      scratch.SelLength() != 0 || scratch.From(now) != behind)
    return false;
  const GlyphString is = scratch.Before(now);
  return is.size() > front.size() && std::equal(front.begin(), front.end() - 1, is.begin()) &&
         is[front.size() - 1] == 134;
}

// The key rehearsed on a copy of the text, through a view without the 131 at
// `hidden`: true when it writes something behind the syllable, the caret
// ends behind it and the glyphs in front of the 131 stand as they stood, or
// (the key e) less the syllable's own e-sign at `first`, or (a syllable whose
// o is pending) with the o-sign written around it or only its opening part
// written in front of it, or (`glide`: a glide that the key i wrote, its o
// pending) with that glide rewritten as GlideRewritten says.
bool WritesBehind(Engine& e, std::int32_t hidden, std::int32_t first, bool oPending, bool glide,
                  std::int16_t keyAscii, const std::function<void(std::int16_t&)>& key) {
  const bool keyE = e.win.TypedKey == 'e';
  return e.Rehearse(e.Box(), [&](ScratchBox& scratch) {
    GlyphString front = scratch.Before(hidden);
    const GlyphString behind = scratch.From(hidden);
    HiddenGlyphBox view(scratch, hidden);
    RunThrough(e, view, keyAscii, key);

    const std::int32_t now = view.Hidden();
    if (!view.Kept()) return false;
    if (glide && GlideRewritten(scratch, now, front, behind)) return true;
    if (oPending && OpeningOnly(scratch, now, front, behind)) return true;
    if (scratch.SelStart() <= now || scratch.From(now) == behind) return false;
    const GlyphString is = scratch.Before(now);
    if (is == front) return true;
    if (oPending) return OSignAround(scratch, now, front);
    // Without the tilde, e after e takes the e-sign away and writes 73
    // behind the consonant.
    const auto sign = front.end() - (hidden - first);
    if (!keyE || (*sign != 159 && *sign != 101)) return false;
    front.erase(sign);
    return is == front;
  });
}

// Moves the 131 at `at` behind the glyph that follows it, the caret staying
// where it is.
void MoveBehindNext(Engine& e, std::int32_t at) {
  const std::int32_t caret = e.Box().SelStart();
  GlyphCode next = 0;
  e.Box().ReadBefore(at + 2, 1, &next);
  if (!SelStartAt(e, at) || !SelLengthOf(e, 2)) return;
  const GlyphCode swapped[] = {next, 131};
  SelText(e, swapped);
  SelStartAt(e, caret);
}

// Moves the 131 at `at` back to `to`, in front of the glyphs the key wrote
// there; the caret ends behind them.
void MoveBackTo(Engine& e, std::int32_t at, std::int32_t to) {
  GlyphString moved(static_cast<std::size_t>(at - to) + 1, 131);
  GlyphString nearestFirst(static_cast<std::size_t>(at - to));
  if (e.Box().ReadBefore(at, at - to, nearestFirst.data()) != at - to) return;
  std::reverse_copy(nearestFirst.begin(), nearestFirst.end(), moved.begin() + 1);
  if (!SelStartAt(e, to) || !SelLengthOf(e, at - to + 1)) return;
  SelText(e, moved);
}

}  // namespace

bool KeyThroughTilde(Engine& e, std::int16_t& keyAscii,
                     const std::function<void(std::int16_t&)>& key) {
  if (!kReadThrough(e.win.TypedKey)) return false;
  const auto& prev = e.win.Prev;
  const int at = prev[1] == 131 ? 1 : prev[2] == 131 && (prev[1] == 121 || prev[1] == 119) ? 2 : 0;
  if (at == 0) return false;
  EditBox& real = e.Box();
  const std::int32_t hidden = e.win.CaretPos - at;
  // The tilde key right before this one wrote this 131: the flags as the key
  // before the tilde left them.
  const auto& tilde = e.LastTilde();
  const EngineFlags* left =
      at == 1 && tilde && tilde->box == &real && tilde->at == hidden ? &tilde->flags : nullptr;
  const SignedSyllable* syllable = SignedSyllableBefore(e, at, left && left->OPending);
  if (!syllable) return false;
  const auto length = static_cast<std::int32_t>(syllable->cells.size());
  // A selection would be written over: the key works on the text as it
  // stands. (A syllable cannot reach before the text: a slot there reads as
  // a space.)
  if (hidden < length || real.SelLength() != 0) return false;
  // Right after the tilde, NoJoin comes back as the key before it left it:
  // a u, U or e leaves it, and the I behind it must not write a second sign.
  // Over a consonant whose o is pending, OPending comes back too, and
  // IAfterCluster where that consonant is the glide the key i wrote.
  const EngineFlags own = e.flags;
  if (left) GiveBack(syllable->oPending ? resets::kThroughTildeOPending : resets::kThroughTilde, *left,
                     e.flags);
  const bool glide = syllable->oPending && e.flags.IAfterCluster;
  if (!WritesBehind(e, hidden, hidden - length, syllable->oPending, glide, keyAscii, key)) {
    e.flags = own;
    return false;
  }

  HiddenGlyphBox view(real, hidden);
  RunThrough(e, view, keyAscii, key);
  // The glide rewritten as 134 (the only reading that leaves the caret in
  // front of the 131): the 131 goes right behind the 134, in front of what
  // the key wrote for the next syllable.
  if (glide && real.SelStart() == view.Hidden()) {
    MoveBackTo(e, view.Hidden(), hidden);
  } else if (syllable->oPending && real.SelStart() > view.Hidden() + 1) {
    // A sign the key wrote right behind the 131 belongs to the syllable: the
    // closing part of the o-sign written around the cluster, or the a-sign
    // that the key a writes straight on the consonant (h, the ya-phala, a
    // glide behind 134). (Where the key wrote only the opening part, the
    // caret stands right behind the 131 and nothing moves.)
    GlyphCode next = 0;
    real.ReadBefore(view.Hidden() + 2, 1, &next);
    if (kOSignClosing(next)) MoveBehindNext(e, view.Hidden());
  }
  e.win.CaretPos = real.SelStart();
  e.Refill();
  return true;
}

}  // namespace engine
