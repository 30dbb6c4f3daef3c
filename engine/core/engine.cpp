/*
 * Gives the engine's flags access by enum and by name, chooses and reads the active box, and
 * applies the flag resets. The switch cases and the names both expand from ENGINE_FLAGS, so a flag
 * added to that list reaches them here too. ReadCharWindow dereferences box_, so it needs a
 * successful Activate or a live ActiveBox first.
 */
#include "engine/core/engine.h"

namespace engine {

bool& EngineFlags::operator[](Flag f) {
  switch (f) {
#define ENGINE_FLAG_CASE(name) \
  case Flag::name:             \
    return name;
    ENGINE_FLAGS(ENGINE_FLAG_CASE)
#undef ENGINE_FLAG_CASE
  }
  return EscPressed;  // not reached: the switch names every flag
}

const char* FlagName(Flag f) {
  switch (f) {
#define ENGINE_FLAG_NAME(name) \
  case Flag::name:             \
    return #name;
    ENGINE_FLAGS(ENGINE_FLAG_NAME)
#undef ENGINE_FLAG_NAME
  }
  return "";
}

bool Engine::Activate(BoxKind from) {
  active_ = from;
  box_ = from == BoxKind::Document ? host_.DocumentBox() : host_.FindBox(flags.FindBoxIndex);
  return box_ != nullptr;
}

void Engine::SelChangeSync() {
  if (EditBox* doc = host_.DocumentBox()) win.CaretPos = doc->SelStart();
}

void Engine::TrackFindCaret() {
  if (EditBox* box = host_.FindBox(flags.FindBoxIndex)) win.CaretPos = box->SelStart();
}

void Engine::ClearCharWindow() { win.Prev.fill(32); }

void Engine::ReadCharWindow() {
  // Only the eleven characters before the caret are read, never the whole text.
  GlyphCode before[11];
  // The count is min(CaretPos, 11): at CaretPos 4, four codes fill Prev[1..4], and Prev[5..11]
  // keep the 32 that Refill's clear put there.
  int got = box_->ReadBefore(win.CaretPos, win.CaretPos < 11 ? win.CaretPos : 11, before);
  for (int k = 1; k <= got; ++k) win.Prev[k] = before[k - 1];
}

void Engine::Refresh() {
  // Nothing repaints while a rehearsal runs, so only real keys refresh the document.
  if (Rehearsing()) return;
  if (EditBox* doc = host_.DocumentBox()) doc->Refresh();
}

void Apply(const FlagReset& reset, EngineFlags& flags) {
  for (int k = 0; k < kFlagCount; ++k) {
    const Flag f = static_cast<Flag>(k);
    // Clearing comes before raising, so a flag named in both masks ends raised.
    if (reset.clear.has(f)) flags[f] = false;
    if (reset.raise.has(f)) flags[f] = true;
  }
}

void GiveBack(const FlagMask& mask, const EngineFlags& from, EngineFlags& flags) {
  for (int k = 0; k < kFlagCount; ++k) {
    const Flag f = static_cast<Flag>(k);
    // Only raises flags and never clears any, so flags already raised in `flags` stay raised.
    if (mask.has(f) && from[f]) flags[f] = true;
  }
}

void ResetModeFlags(Engine& e) { Apply(resets::kModeFlags, e.flags); }

}  // namespace engine
