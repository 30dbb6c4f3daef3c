// A scratch copy of the text around the caret, on which a rule row is
// rehearsed before it edits the real box. It holds only a few dozen
// characters on either side of the caret (rows reach eleven glyphs back and a
// few ahead) but answers positions and the length as the real box would, so
// the rehearsal refuses exactly the edits the real box would refuse.
#pragma once
#include "engine/core/edit_box.h"

namespace engine {

class ScratchBox final : public EditBox {
 public:
  // How far on either side of the caret the copy reaches.
  static constexpr int kReach = 48;

  ScratchBox(const EditBox& source, std::int32_t caret);

  std::int32_t Len() const override;
  int ReadBefore(std::int32_t pos, int n, GlyphCode* out) const override;
  std::int32_t SelStart() const override { return selStart_; }
  std::int32_t SelLength() const override { return selLength_; }
  void SetSelStart(std::int32_t pos) override;
  void SetSelLength(std::int32_t n) override;
  void SetSelText(std::span<const GlyphCode> codes) override;
  void Refresh() override {}
  // How many writes replaced or added text on the copy.
  int Writes() const { return writes_; }
  // The copy's text from pos (a position of the whole text) to the copy's end,
  // and from the copy's start to pos.
  GlyphString From(std::int32_t pos) const;
  GlyphString Before(std::int32_t pos) const;

 private:
  std::int32_t base_ = 0;   // the position of text_[0] in the real text
  std::int32_t after_ = 0;  // characters of the real text behind the copy
  GlyphString text_;
  std::int32_t selStart_ = 0;
  std::int32_t selLength_ = 0;
  int writes_ = 0;
};

}  // namespace engine
