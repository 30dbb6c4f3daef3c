// A document box and two find boxes in memory, wired to one engine as the
// frame wires them, for tests that look at flags and the character window.
#pragma once
#include <initializer_list>

#include "engine/core/engine.h"
#include "engine/core/keys.h"
#include "engine/core/memory_box.h"

namespace engine::testing {

inline GlyphString G(std::initializer_list<int> codes) {
  GlyphString s;
  for (int c : codes) s.push_back(static_cast<GlyphCode>(c));
  return s;
}

class Harness : public EngineHost {
 public:
  Harness() {
    doc.SetSelChangeHandler([this] { eng.SelChangeSync(); });
    for (auto& f : find) f.SetSelChangeHandler([this] { eng.TrackFindCaret(); });
  }
  bool BanglaPressed() const override { return bangla; }
  bool BanglaTyping() const override { return banglaTyping; }
  EditBox* DocumentBox() override { return &doc; }
  EditBox* FindBox(int index) override { return &find[index]; }

  MemoryBox& BoxOf(BoxKind kind) { return kind == BoxKind::Document ? doc : find[eng.flags.FindBoxIndex]; }

  // One key the whole way: key-down, key-press, then the box types what is left.
  void Type(char ch, BoxKind kind = BoxKind::Document) {
    KeyStroke k = StrokeForChar(static_cast<unsigned char>(ch));
    eng.KeyDownCommands(kind, k.keyCode, k.shiftState);
    std::int16_t key = static_cast<std::int16_t>(k.keyAscii);
    eng.KeyPressDispatch(kind, key);
    if (key) BoxOf(kind).TypeKey(key);
  }
  void Type(const char* keys, BoxKind kind = BoxKind::Document) {
    for (; *keys; ++keys) Type(*keys, kind);
  }

  bool bangla = true;
  bool banglaTyping = true;
  MemoryBox doc, find[2];
  Engine eng{*this};
};

}  // namespace engine::testing
