// A box the case runner types into: the in-memory box, or the Qt box.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "case_file.h"
#include "engine/core/engine.h"

namespace typecases {

// What one key of a case did: the rows that fired for it and the text after it.
struct KeyTrace {
  std::vector<engine::Engine::Fired> fired;
  engine::GlyphString text;
  std::int32_t caret = 0;
};

struct Outcome {
  engine::GlyphString before, after;  // around the caret
  engine::GlyphString selected;       // should be empty
  std::vector<KeyTrace> trace;        // one per key
};

// A document box and two find boxes of one kind, each wired to the engine's
// selection-change handler as the frame wires them, with the gate open.
template <typename Box>
class BoxHost final : public engine::EngineHost {
 public:
  void Wire(engine::Engine& eng) {
    doc.SetSelChangeHandler([&eng] { eng.SelChangeSync(); });
    for (auto& f : find) f.SetSelChangeHandler([&eng] { eng.TrackFindCaret(); });
  }
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  engine::EditBox* DocumentBox() override { return &doc; }
  engine::EditBox* FindBox(int index) override { return &find[index]; }
  Box doc, find[2];
};

// Puts the case's text around the caret of the box it names, and sets the
// flags it names: the state every case starts from.
template <typename Box>
Box& Prepare(BoxHost<Box>& host, engine::Engine& eng, const Case& c) {
  Box& box = c.box == engine::BoxKind::Document ? host.doc : host.find[c.findIndex];
  if (c.box == engine::BoxKind::Find) eng.FindBoxFocused(c.findIndex);
  engine::GlyphString text = c.before;
  text.insert(text.end(), c.after.begin(), c.after.end());
  box.SetSelText(text);
  box.SetSelStart(static_cast<std::int32_t>(c.before.size()));
  for (engine::Flag f : c.flags) eng.flags[f] = true;
  return box;
}

// The text around a box's selection.
inline Outcome OutcomeOf(const engine::GlyphString& all, std::int32_t caret, std::int32_t length) {
  return Outcome{{all.begin(), all.begin() + caret},
                 {all.begin() + caret, all.end()},
                 {all.begin() + caret, all.begin() + caret + length},
                 {}};
}

class Driver {
 public:
  virtual ~Driver() = default;
  // Runs one case from program start: fresh engine, flags, window and boxes.
  virtual Outcome Run(const Case& c) = 0;
  // Every row that fired in the cases run so far.
  const std::vector<engine::Engine::Fired>& Fired() const { return fired_; }
  // After each key of a case: its rows (those fired since the last call)
  // and the text.
  void NoteKey(Outcome& o, const engine::GlyphString& text, std::int32_t caret) {
    o.trace.push_back({{fired_.begin() + static_cast<std::ptrdiff_t>(traced_), fired_.end()}, text, caret});
    traced_ = fired_.size();
  }

 protected:
  void Watch(engine::Engine& eng) {
    eng.SetFiredLog(&fired_);
    traced_ = fired_.size();
  }

 private:
  std::vector<engine::Engine::Fired> fired_;
  std::size_t traced_ = 0;
};

std::unique_ptr<Driver> MakeMemoryDriver();
// The real Qt typing box, driven by Qt key events.
std::unique_ptr<Driver> MakeQtDriver();

}  // namespace typecases
