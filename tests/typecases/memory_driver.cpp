#include "engine/core/engine.h"
#include "engine/core/memory_box.h"
#include "driver.h"

namespace typecases {

namespace {

class Host final : public engine::EngineHost {
 public:
  bool bangla = true;
  engine::MemoryBox doc, find[2];
  bool BanglaPressed() const override { return bangla; }
  bool BanglaTyping() const override { return bangla; }
  engine::EditBox* DocumentBox() override { return &doc; }
  engine::EditBox* FindBox(int index) override { return &find[index]; }
};

class MemoryDriver final : public Driver {
 public:
  Outcome Run(const Case& c) override {
    Host host;
    engine::Engine eng(host);
    host.doc.SetSelChangeHandler([&] { eng.SelChangeSync(); });
    for (auto& f : host.find) f.SetSelChangeHandler([&] { eng.TrackFindCaret(); });

    engine::MemoryBox& box = c.box == engine::BoxKind::Document ? host.doc : host.find[c.findIndex];
    if (c.box == engine::BoxKind::Find) eng.FindBoxFocused(c.findIndex);
    engine::GlyphString text = c.before;
    text.insert(text.end(), c.after.begin(), c.after.end());
    box.SetText(text);
    box.SetSelStart(static_cast<int>(c.before.size()));
    for (engine::Flag f : c.flags) eng.flags[f] = true;

    for (const engine::KeyStroke& k : c.keys) {
      eng.KeyDownCommands(c.box, k.keyCode, k.shiftState);
      if (k.keyAscii < 0 || (k.shiftState & (engine::kCtrl | engine::kAlt))) continue;
      std::int16_t key = static_cast<std::int16_t>(k.keyAscii);
      eng.KeyPressDispatch(c.box, key);
      if (key != 0) box.TypeKey(key);
    }
    engine::GlyphString all = box.Text();
    auto caret = box.SelStart();
    auto end = caret + box.SelLength();
    return Outcome{{all.begin(), all.begin() + caret},
                   {all.begin() + caret, all.end()},
                   {all.begin() + caret, all.begin() + end}};
  }
};

}  // namespace

std::unique_ptr<Driver> MakeMemoryDriver() { return std::make_unique<MemoryDriver>(); }

}  // namespace typecases
