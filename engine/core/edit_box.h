// The engine's side of a typing box: what the transliteration engine reads
// and writes. Positions count a line break as the two codes 13 10.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/glyph.h"

namespace engine {

class EditBox {
 public:
  virtual ~EditBox() = default;

  // Length of the whole text. Must be cheap: rules test it on every key.
  virtual std::int32_t Len() const = 0;
  // Copies up to n characters that stand before pos, nearest first
  // (out[0] is the character at pos - 1). Returns how many were copied;
  // fewer than n near the start of the text. Never reads past the text.
  virtual int ReadBefore(std::int32_t pos, int n, GlyphCode* out) const = 0;
  // Where the selection starts now, and how many characters it holds.
  virtual std::int32_t SelStart() const = 0;
  virtual std::int32_t SelLength() const = 0;

  // Puts the caret at pos (clamped to the text) with nothing selected.
  virtual void SetSelStart(std::int32_t pos) = 0;
  // Selects n characters forward from the selection start (clamped).
  virtual void SetSelLength(std::int32_t n) = 0;
  // Replaces the selection by the codes; the caret ends right behind them.
  virtual void SetSelText(std::span<const GlyphCode> codes) = 0;
  virtual void Refresh() = 0;

  // Raised inside every selection write above, before that write returns,
  // and whenever the user moves the selection.
  void SetSelChangeHandler(std::function<void()> handler) { onSelChange_ = std::move(handler); }

 protected:
  void RaiseSelChange() {
    if (onSelChange_) onSelChange_();
  }

 private:
  std::function<void()> onSelChange_;
};

}  // namespace engine
