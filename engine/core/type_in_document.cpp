/*
 * Runs one stroke on a throwaway engine over a memory box: it loads the text and flags, runs the
 * key-down commands, then the key-press dispatch, and types any code the dispatch leaves. The
 * flags go back to the caller.
 */
#include "engine/core/type_in_document.h"

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/memory_box.h"

namespace engine {

namespace {

// The engine on one document box, Bangla on; the frame's operations do nothing.
class OneBoxHost final : public EngineHost {
 public:
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  EditBox* DocumentBox() override { return &box; }
  EditBox* FindBox(int) override { return nullptr; }
  MemoryBox box;
};

}  // namespace

GlyphString TypeInDocument(const GlyphString& before, KeyStroke key, EngineFlags& flags) {
  OneBoxHost host;
  Engine eng(host);
  host.box.SetText(before);
  // Lets the engine follow each selection change the box raises.
  host.box.SetSelChangeHandler([&eng] { eng.SelChangeSync(); });
  eng.flags = flags;
  eng.KeyDownCommands(BoxKind::Document, key.keyCode, key.shiftState);
  // Only a stroke with a character and without Ctrl or Alt takes the key-press path.
  if (key.keyAscii >= 0 && !(key.shiftState & (kCtrl | kAlt))) {
    std::int16_t code = static_cast<std::int16_t>(key.keyAscii);
    eng.KeyPressDispatch(BoxKind::Document, code);
    // Zero means the dispatch took the key itself.
    if (code != 0) host.box.TypeKey(code);
  }
  flags = eng.flags;
  return host.box.Text();
}

}  // namespace engine
