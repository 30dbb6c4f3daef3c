// A typing box held in memory, with the rich-text box's semantics: the engine
// runs on it in tests, in the case runner and in the benchmarks.
#pragma once
#include <string>

#include "engine/core/edit_box.h"

namespace engine {

class MemoryBox final : public EditBox {
 public:
  MemoryBox() = default;
  explicit MemoryBox(const GlyphString& text) { SetText(text); }

  std::int32_t Len() const override;
  int ReadBefore(std::int32_t pos, int n, GlyphCode* out) const override;
  std::int32_t SelStart() const override { return selStart_; }
  std::int32_t SelLength() const override { return selLength_; }
  void SetSelStart(std::int32_t pos) override;
  void SetSelLength(std::int32_t n) override;
  void SetSelText(std::span<const GlyphCode> codes) override;
  void Refresh() override { ++refreshCount_; }

  // What the box itself does with a key the handlers left non-zero: Enter
  // writes a line break, Backspace deletes the selection, the previous
  // character or a whole line break, Esc and other control codes type nothing.
  void TypeKey(int keyAscii);

  // Whole-text access, for tests and set-up; not for the per-key path.
  GlyphString Text() const;
  void SetText(const GlyphString& text);  // caret at the end, nothing selected
  int RefreshCount() const { return refreshCount_; }
  int SelChangeCount() const { return selChanges_; }

 private:
  GlyphCode At(std::int32_t pos) const;
  void MoveGap(std::int32_t pos);
  void Notify();

  // Gap buffer: text = buf_[0, gapStart_) + buf_[gapEnd_, size), so that
  // edits near the caret cost the same however long the text is.
  GlyphString buf_;
  std::int32_t gapStart_ = 0;
  std::int32_t gapEnd_ = 0;
  std::int32_t selStart_ = 0;
  std::int32_t selLength_ = 0;
  int refreshCount_ = 0;
  int selChanges_ = 0;
};

}  // namespace engine
