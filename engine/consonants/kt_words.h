// What the tables of the keys k and t share: their edits, and the word
// contexts in which both keys go in plain (each table tries those at its own
// place and under its own row numbers).
#pragma once
#include <utility>
#include <vector>

#include "engine/core/rules.h"

namespace engine::consonants {

// The edits of the k and t families' rows, each with the key swallowed.
// The glyph before the caret becomes `codes`, in one write.
inline rules::Steps Becomes(rules::CodeList codes) {
  return {rules::Replace(1, 1, std::move(codes)), rules::Swallow()};
}
// The same in two writes: the glyph goes, then `codes` go in at the caret.
inline rules::Steps DropThenWrite(rules::CodeList codes) {
  return {rules::Replace(1, 1, {}), rules::InsertAtCaret(std::move(codes)), rules::Swallow()};
}
// `codes` at the caret, in place of any selected text.
inline rules::Steps Writes(rules::CodeList codes) {
  return {rules::InsertAtCaret(std::move(codes)), rules::Swallow()};
}

// Ten words, rows 17 to 26 of k and 31 to 40 of t.
const std::vector<rules::Rule>& KtPlainWords();
// 112 227 101 116 89 before the 107: row 28 of k, 49 of t.
const std::vector<rules::Rule>& KtPlainAfterTyaK();
// 65 101 110 107 at a word start: row 30 of k, 51 of t.
const std::vector<rules::Rule>& KtPlainAfterAenK();

}  // namespace engine::consonants
