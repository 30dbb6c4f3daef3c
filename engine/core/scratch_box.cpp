/*
 * Keeps a copy of at most kReach glyphs on each side of the caret, with base_ counting the real
 * glyphs in front of the copy and after_ those behind it, so positions and Len match the real
 * text. Reads and the From and Before views clamp positions into the copy, while the selection
 * setters clamp to the whole length. SetSelText edits only the copy, counts the writes that change
 * text, and shortens after_ by any selected part beyond the copy.
 */
#include "engine/core/scratch_box.h"

#include <algorithm>

namespace engine {

ScratchBox::ScratchBox(const EditBox& source, std::int32_t caret) {
  const std::int32_t len = source.Len();
  caret = std::clamp<std::int32_t>(caret, 0, len);
  // Example: length 100 and caret 10 give base_ 0, end 58, after_ 42 and a copy of 58 glyphs; the
  // copy never exceeds 2 * kReach, the size of nearestFirst.
  const std::int32_t end = std::min<std::int32_t>(len, caret + kReach);
  base_ = std::max<std::int32_t>(0, caret - kReach);
  after_ = len - end;
  text_.resize(end - base_);
  GlyphCode nearestFirst[2 * kReach];
  const int got = source.ReadBefore(end, end - base_, nearestFirst);
  // ReadBefore gives the nearest glyph first, so the copy is filled from its end backwards.
  for (int i = 0; i < got; ++i) text_[text_.size() - 1 - i] = nearestFirst[i];
  selStart_ = source.SelStart();
  selLength_ = source.SelLength();
}

std::int32_t ScratchBox::Len() const {
  // The copy's size changes with each edit, so Len follows the edited length.
  return base_ + static_cast<std::int32_t>(text_.size()) + after_;
}

int ScratchBox::ReadBefore(std::int32_t pos, int n, GlyphCode* out) const {
  // Only the copy can be read; the rows never reach beyond it.
  pos = std::clamp<std::int32_t>(pos - base_, 0, static_cast<std::int32_t>(text_.size()));
  int got = 0;
  while (got < n && pos - got > 0) {
    out[got] = text_[pos - got - 1];
    ++got;
  }
  return got;
}

GlyphString ScratchBox::From(std::int32_t pos) const {
  const auto size = static_cast<std::int32_t>(text_.size());
  pos = std::clamp<std::int32_t>(pos - base_, 0, size);
  return GlyphString(text_.begin() + pos, text_.end());
}

GlyphString ScratchBox::Before(std::int32_t pos) const {
  const auto size = static_cast<std::int32_t>(text_.size());
  pos = std::clamp<std::int32_t>(pos - base_, 0, size);
  return GlyphString(text_.begin(), text_.begin() + pos);
}

void ScratchBox::SetSelStart(std::int32_t pos) {
  selStart_ = std::clamp<std::int32_t>(pos, 0, Len());
  selLength_ = 0;
  RaiseSelChange();
}

void ScratchBox::SetSelLength(std::int32_t n) {
  // The selection may not run past Len.
  selLength_ = std::clamp<std::int32_t>(n, 0, Len() - selStart_);
  RaiseSelChange();
}

void ScratchBox::SetSelText(std::span<const GlyphCode> codes) {
  // A selection reaching outside the copy is cut to it; such rows are beyond
  // any rule's reach, and what matters here is which edits are refused.
  const auto size = static_cast<std::int32_t>(text_.size());
  const std::int32_t from = std::clamp<std::int32_t>(selStart_ - base_, 0, size);
  const std::int32_t to = std::clamp<std::int32_t>(selStart_ + selLength_ - base_, from, size);
  const std::int32_t outside = selLength_ - (to - from);
  // Only writes that replace or add text count; an empty write over no selection does not.
  if (selLength_ > 0 || !codes.empty()) ++writes_;
  text_.erase(text_.begin() + from, text_.begin() + to);
  text_.insert(text_.begin() + from, codes.begin(), codes.end());
  // Selected glyphs beyond the copy are taken from the count behind it.
  after_ = std::max<std::int32_t>(0, after_ - outside);
  selStart_ = base_ + from + static_cast<std::int32_t>(codes.size());
  selLength_ = 0;
  RaiseSelChange();
}

}  // namespace engine
