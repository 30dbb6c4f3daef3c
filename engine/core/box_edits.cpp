/*
 * Builds each edit from selection moves and one write, and checks every start and end with
 * IsEditablePos. Positions come from win.CaretPos, so each step sees the caret the write before it
 * left.
 */
#include "engine/core/box_edits.h"

namespace engine {

bool IsEditablePos(Engine& e, std::int32_t pos) {
  if (pos < 0) return false;
  if (pos == 0 || pos >= e.Len()) return true;
  GlyphCode around[2];  // around[0] at pos, around[1] at pos - 1
  // Reads the glyphs at pos - 1 and pos. Pos 7, with 13 at 6 and 10 at 7, falls inside the break
  // and is refused; a short read is allowed.
  return !(e.Box().ReadBefore(pos + 1, 2, around) == 2 && around[1] == 13 && around[0] == 10);
}

bool SelStartAt(Engine& e, std::int32_t pos) {
  if (!IsEditablePos(e, pos)) return false;
  e.Box().SetSelStart(pos);
  return true;
}

bool SelLengthOf(Engine& e, std::int32_t n) {
  if (n < 0 || !IsEditablePos(e, e.Box().SelStart() + n)) return false;
  e.Box().SetSelLength(n);
  return true;
}

void SelText(Engine& e, Codes codes) { e.Box().SetSelText(codes); }

bool InsertAtCaret(Engine& e, Codes codes) {
  SelText(e, codes);
  return true;
}

bool ReplaceBeforeCaret(Engine& e, int k, int n, Codes codes) {
  std::int32_t start = e.win.CaretPos - k;
  if (!IsEditablePos(e, start) || !IsEditablePos(e, start + n)) return false;
  e.Box().SetSelStart(start);
  e.Box().SetSelLength(n);
  SelText(e, codes);
  return true;
}

bool InsertBeforeCluster(Engine& e, int k, Codes sign, Codes tail) {
  if (!SelStartAt(e, e.win.CaretPos - k)) return false;
  SelText(e, sign);
  // The sign's write leaves the caret after the sign, so + k lands after the cluster. A refusal
  // here leaves the sign written.
  if (!SelStartAt(e, e.win.CaretPos + k)) return false;
  if (!tail.empty()) SelText(e, tail);
  return true;
}

bool MoveCaret(Engine& e, int j) { return SelStartAt(e, e.win.CaretPos + j); }

}  // namespace engine
