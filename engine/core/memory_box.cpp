/*
 * Implements an edit box in memory on a gap buffer. Every edit goes through SetSelText, which
 * moves the gap to the selection's end, lets the selection fall into the gap, grows the buffer
 * when the gap is too narrow, and writes the new codes at the gap's start. The selection setters
 * clamp against Len, and they bump the change counter through Notify. SetText resets the buffer
 * with an empty gap at its end.
 */
#include "engine/core/memory_box.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::int32_t MemoryBox::Len() const {
  // The gap's width is not text: a 10-slot buffer with the gap at [3, 7) holds 6 codes.
  return static_cast<std::int32_t>(buf_.size()) - (gapEnd_ - gapStart_);
}

GlyphCode MemoryBox::At(std::int32_t pos) const {
  // Positions at or past gapStart_ skip the gap's width; pos is not checked against Len here.
  return pos < gapStart_ ? buf_[pos] : buf_[pos + (gapEnd_ - gapStart_)];
}

int MemoryBox::ReadBefore(std::int32_t pos, int n, GlyphCode* out) const {
  pos = std::clamp<std::int32_t>(pos, 0, Len());
  int got = 0;
  // Reads backwards, so out[0] is the code just before pos; at the text's start it stops and
  // returns fewer than n.
  while (got < n && pos - got > 0) {
    out[got] = At(pos - got - 1);
    ++got;
  }
  return got;
}

void MemoryBox::Notify() {
  ++selChanges_;
  RaiseSelChange();
}

void MemoryBox::SetSelStart(std::int32_t pos) {
  selStart_ = std::clamp<std::int32_t>(pos, 0, Len());
  selLength_ = 0;
  Notify();
}

void MemoryBox::SetSelLength(std::int32_t n) {
  selLength_ = std::clamp<std::int32_t>(n, 0, Len() - selStart_);
  Notify();
}

void MemoryBox::MoveGap(std::int32_t pos) {
  if (pos < gapStart_) {
    std::int32_t n = gapStart_ - pos;
    // Moving left, the n codes before the gap slide to its far end; memmove, because source and
    // target overlap when the gap is narrower than n.
    std::memmove(&buf_[gapEnd_ - n], &buf_[pos], n);
    gapStart_ -= n;
    gapEnd_ -= n;
  } else if (pos > gapStart_) {
    std::int32_t n = pos - gapStart_;
    std::memmove(&buf_[gapStart_], &buf_[gapEnd_], n);
    gapStart_ += n;
    gapEnd_ += n;
  }
}

void MemoryBox::SetSelText(std::span<const GlyphCode> codes) {
  MoveGap(selStart_ + selLength_);
  gapStart_ -= selLength_;  // the selection falls into the gap
  auto need = static_cast<std::int32_t>(codes.size());
  if (gapEnd_ - gapStart_ < need) {
    std::int32_t tail = static_cast<std::int32_t>(buf_.size()) - gapEnd_;
    // Grows by at least the buffer's size, doubling it; the extra 64 covers a need larger than the
    // old buffer. Starting empty with need 2, grow is 66.
    std::int32_t grow = std::max<std::int32_t>(need + 64, static_cast<std::int32_t>(buf_.size()));
    GlyphString bigger(buf_.size() + grow);
    // Iterator copies: the first write finds buf_ empty, and memcpy from its
    // null data() is undefined even for no bytes.
    std::copy(buf_.begin(), buf_.begin() + gapStart_, bigger.begin());
    // The text after the gap keeps its distance from the buffer's end, so gapEnd_ becomes the new
    // size minus tail.
    std::copy(buf_.begin() + gapEnd_, buf_.end(), bigger.end() - tail);
    gapEnd_ = static_cast<std::int32_t>(bigger.size()) - tail;
    buf_.swap(bigger);
  }
  std::copy(codes.begin(), codes.end(), buf_.begin() + gapStart_);
  gapStart_ += need;
  selStart_ = gapStart_;
  selLength_ = 0;
  Notify();
}

void MemoryBox::TypeKey(int keyAscii) {
  static constexpr GlyphCode kLineBreak[] = {13, 10};
  if (keyAscii == 13) {
    SetSelText(kLineBreak);
  } else if (keyAscii == 8) {
    if (selLength_ == 0) {
      if (selStart_ == 0) return;
      GlyphCode before[2];
      int got = ReadBefore(selStart_, 2, before);
      // Backspace after a CR LF removes both codes: before[0] is the code just before the caret
      // (10), and before[1] is the one before that (13).
      int n = (got == 2 && before[0] == 10 && before[1] == 13) ? 2 : 1;
      selStart_ -= n;
      selLength_ = n;
    }
    SetSelText({});
  } else if (keyAscii == 9 || (keyAscii >= 32 && keyAscii <= 255 && keyAscii != 127)) {
    GlyphCode c = static_cast<GlyphCode>(keyAscii);
    SetSelText(std::span<const GlyphCode>(&c, 1));
  }
}

GlyphString MemoryBox::Text() const {
  GlyphString t(buf_.begin(), buf_.begin() + gapStart_);
  t.insert(t.end(), buf_.begin() + gapEnd_, buf_.end());
  return t;
}

void MemoryBox::SetText(const GlyphString& text) {
  buf_ = text;
  // SetText calls no Notify, so SelChangeCount is left as it was.
  gapStart_ = gapEnd_ = static_cast<std::int32_t>(text.size());
  selStart_ = Len();
  selLength_ = 0;
}

}  // namespace engine
