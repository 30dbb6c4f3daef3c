// The handlers the dispatcher calls, each built in its own subsystem.
#pragma once
#include <cstdint>

#include "engine/core/engine.h"

namespace engine {

using KeyHandler = void (*)(Engine&, std::int16_t& keyAscii);
using VowelHandler = void (*)(Engine&);

// Vowel keys: the dispatcher has swallowed the key before calling them.
void KeyA(Engine& e);
void KeyE(Engine& e);
void KeyI(Engine& e);
void KeyO(Engine& e);
void KeyU(Engine& e);
void KeyShiftA(Engine& e);
void KeyShiftE(Engine& e);
void KeyShiftI(Engine& e);
void KeyShiftO(Engine& e);
void KeyShiftU(Engine& e);

// Consonant keys.
void KeyB(Engine& e, std::int16_t& k);
void KeyShiftB(Engine& e, std::int16_t& k);
void KeyC(Engine& e, std::int16_t& k);
void KeyShiftC(Engine& e, std::int16_t& k);
void KeyD(Engine& e, std::int16_t& k);
void KeyShiftD(Engine& e, std::int16_t& k);
void KeyF(Engine& e, std::int16_t& k);
void KeyShiftF(Engine& e, std::int16_t& k);
void KeyG(Engine& e, std::int16_t& k);
void KeyShiftG(Engine& e, std::int16_t& k);
void KeyH(Engine& e, std::int16_t& k);
void KeyJ(Engine& e, std::int16_t& k);
void KeyShiftJ(Engine& e, std::int16_t& k);
void KeyK(Engine& e, std::int16_t& k);
void KeyShiftK(Engine& e, std::int16_t& k);
void KeyL(Engine& e, std::int16_t& k);
void KeyShiftL(Engine& e, std::int16_t& k);
void KeyM(Engine& e, std::int16_t& k);
void KeyShiftM(Engine& e, std::int16_t& k);
void KeyN(Engine& e, std::int16_t& k);
void KeyShiftN(Engine& e, std::int16_t& k);
void KeyP(Engine& e, std::int16_t& k);
void KeyShiftP(Engine& e, std::int16_t& k);
void KeyQ(Engine& e, std::int16_t& k);
void KeyShiftQ(Engine& e, std::int16_t& k);
void KeyR(Engine& e, std::int16_t& k);
void KeyShiftR(Engine& e, std::int16_t& k);
void KeyS(Engine& e, std::int16_t& k);
void KeyShiftS(Engine& e, std::int16_t& k);
void KeyT(Engine& e, std::int16_t& k);
void KeyShiftT(Engine& e, std::int16_t& k);
void KeyV(Engine& e, std::int16_t& k);
void KeyShiftV(Engine& e, std::int16_t& k);
void KeyW(Engine& e, std::int16_t& k);
void KeyX(Engine& e, std::int16_t& k);
void KeyY(Engine& e, std::int16_t& k);
void KeyShiftY(Engine& e, std::int16_t& k);
void KeyZ(Engine& e, std::int16_t& k);
void KeyShiftZ(Engine& e, std::int16_t& k);

// The Zemvik key (backquote) and the tilde key.
void ZemvikKey(Engine& e, std::int16_t& k);
void TildeKey(Engine& e, std::int16_t& k);
// Both run it while IPending is set: the i before the caret becomes the
// E-sign in front of the cluster that stood before it.
void ReorderISign(Engine& e);

// Word-end corrections: respell the word before the caret when a word ends.
void WordEndRules(Engine& e);

// Punctuation and dash keys, and the conjunct toggle that "^" and F2 run.
void PunctKey(Engine& e, std::int16_t& k);
void DashKey(Engine& e, std::int16_t& k);
void ConjunctToggle(Engine& e);

// Sets NoJoin where the glyphs before the caret forbid a join (keys n and r).
void NoJoinContext(Engine& e);

// What the key h writes when none of its own rows decides: the aspirate or
// h-form of the glyph before the caret, or a plain 72. The key stays swallowed.
void HAspirateRules(Engine& e, std::int16_t& keyAscii);
// The g of the key g: 110 before the caret becomes 132, else 103 is
// inserted. The window is not read again, so the caller still sees the 110.
void GJoinRules(Engine& e);

}  // namespace engine
