// Reading a syllable through the tilde. The tilde key writes 131 behind the
// syllable before the caret, and the next key's rows would test the slot next
// to the caret, where the 131 now stands, instead of the syllable's sign or
// vowel letter: a y would write the ya-phala, an i nothing at all, a u a
// second sign or one with no consonant. So the vowel keys and y, on a
// syllable that carries a sign or is a vowel letter, or on a consonant or
// cluster whose o was pending when the tilde was typed, run their rows as
// though the 131 were not there, and the 131 stays directly behind the
// syllable, in front of what the key wrote for the next one.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/edit_box.h"
#include "engine/core/engine.h"

namespace engine {

// A view of a box with the glyph at one position hidden: positions behind it
// are one less, and a write at the hidden glyph's place lands behind it. A
// write wholly in front of the hidden glyph moves it along; a write over it
// loses it. Every write of the real box raises this box's selection change
// too, after the real box's own.
class HiddenGlyphBox final : public EditBox {
 public:
  HiddenGlyphBox(EditBox& real, std::int32_t hidden) : real_(real), hidden_(hidden) {}

  // Where the hidden glyph stands in the real box now.
  std::int32_t Hidden() const { return hidden_; }
  // False once a write replaced the hidden glyph.
  bool Kept() const { return kept_; }

  std::int32_t Len() const override { return real_.Len() - 1; }
  int ReadBefore(std::int32_t pos, int n, GlyphCode* out) const override;
  std::int32_t SelStart() const override;
  std::int32_t SelLength() const override;
  void SetSelStart(std::int32_t pos) override;
  void SetSelLength(std::int32_t n) override;
  void SetSelText(std::span<const GlyphCode> codes) override;
  void Refresh() override { real_.Refresh(); }

 private:
  EditBox& real_;
  std::int32_t hidden_;
  bool kept_ = true;
};

// Where a 131 stands behind a syllable that carries a sign or is a vowel
// letter (at Prev1, or at Prev2 behind a glide 121 or 119), or right behind a
// consonant or cluster whose o was pending when the tilde was typed, and the
// typed key is one of a e i o u E I O U y: runs `key` on the text without
// that 131 and keeps the 131 directly behind the syllable. It does so only
// where the key, rehearsed on a copy of the text without the 131, writes
// something behind the syllable, leaves the caret behind it and leaves every
// glyph before the 131's place as it was, save these edits:
// - the key e may take away the syllable's own pre-base e-sign (159 or 101),
//   as it does without the tilde when it writes 73 behind the consonant;
// - a key that completes the o-sign around a cluster whose o is pending
//   writes its opening part (101 or 159) in front of it, and the 131 then
//   goes behind the closing part (97 or 79); where it writes only the
//   opening part and nothing behind, the 131 stays behind the cluster;
// - where that o was pending on the glide 121 that the key i wrote, a key
//   that turns the glide into 134 writes in front of the 131, and the 131
//   then goes back right behind the 134;
// and in a syllable whose o is pending, a sign the key writes right behind
// the 131 (the o-sign's closing part, or the a-sign the key a writes
// straight on the consonant: on h, on the ya-phala, on a glide that the key
// y wrote behind 134) belongs to it: the 131 goes behind that sign.
// True when it ran the key. Otherwise it runs nothing and returns false: the
// key runs on the text as it stands. Right after the tilde key, at the 131
// it wrote, the key reads NoJoin as the key before the tilde left it, and
// over a consonant whose o is pending OPending and IAfterCluster too; a
// key-down command in between ends that.
bool KeyThroughTilde(Engine& e, std::int16_t& keyAscii,
                     const std::function<void(std::int16_t&)>& key);

}  // namespace engine
