// The box edits every rule is written in. Each works through the active box's
// selection and relies on the selection change keeping CaretPos current.
// An edit that would start before the text or split a line break's 13 10 is
// not made: it returns false and the caller makes no further edit of that rule.
#pragma once
#include <cstdint>
#include <span>

#include "engine/core/engine.h"

namespace engine {

using Codes = std::span<const GlyphCode>;

// True when an edit may start or end at pos: not before the text, not between
// the 13 and 10 of a line break. A position past the end clamps to the end.
bool IsEditablePos(Engine& e, std::int32_t pos);

// SelStart := pos.
bool SelStartAt(Engine& e, std::int32_t pos);
// SelLength := n, from the current selection start.
bool SelLengthOf(Engine& e, std::int32_t n);
// SelText := codes.
void SelText(Engine& e, Codes codes);

bool InsertAtCaret(Engine& e, Codes codes);
bool ReplaceBeforeCaret(Engine& e, int k, int n, Codes codes);
bool InsertBeforeCluster(Engine& e, int k, Codes sign, Codes tail);
// caret := CaretPos + j
bool MoveCaret(Engine& e, int j);

// Convenience for literal code lists: InsertAtCaret(e, {44}).
inline bool InsertAtCaret(Engine& e, std::initializer_list<GlyphCode> codes) {
  return InsertAtCaret(e, Codes(codes.begin(), codes.size()));
}
inline bool ReplaceBeforeCaret(Engine& e, int k, int n, std::initializer_list<GlyphCode> codes) {
  return ReplaceBeforeCaret(e, k, n, Codes(codes.begin(), codes.size()));
}

}  // namespace engine
