// Word contexts in which the keys k and t both go in plain. Each table tries
// them at its own place and under its own row numbers.
#pragma once
#include <vector>

#include "engine/core/rules.h"

namespace engine::consonants {

// Ten words, rows 17 to 26 of k and 31 to 40 of t.
const std::vector<rules::Rule>& KtPlainWords();
// 112 227 101 116 89 before the 107: row 28 of k, 49 of t.
const std::vector<rules::Rule>& KtPlainAfterTyaK();
// 65 101 110 107 at a word start: row 30 of k, 51 of t.
const std::vector<rules::Rule>& KtPlainAfterAenK();

}  // namespace engine::consonants
