// Compiled, never linked, by the ctests wordend.checked_list,
// wordend.unchecked_list and wordend.misnumbered_list (tests/CMakeLists.txt):
// a word-end list takes its rows only through Checked, which refuses ids out
// of order.
//   CHECKED_IN_ORDER   the way the lists are made: compiles
//   CHECKED_SWAPPED    two rows swapped: does not compile
//   (neither)          rows handed over as they are: does not compile
#include "engine/wordend/word_end_rule.h"

namespace engine::wordend {
namespace {

[[maybe_unused]] constexpr WordEndRule kInOrder[] = {
    W(1, kAnchor, {106, 97}, 2, 1, {90}, 1),
    W(2, kAnchor, {107, 97}, 2, 1, {90}, 1),
};
[[maybe_unused]] constexpr WordEndRule kSwapped[] = {
    W(2, kAnchor, {107, 97}, 2, 1, {90}, 1),
    W(1, kAnchor, {106, 97}, 2, 1, {90}, 1),
};

#if defined(CHECKED_IN_ORDER)
const WordEndList kList{"in_order", Checked<kInOrder>()};
#elif defined(CHECKED_SWAPPED)
const WordEndList kList{"swapped", Checked<kSwapped>()};
#else
const WordEndList kList{"unchecked", std::span<const WordEndRule>(kInOrder)};
#endif

}  // namespace
}  // namespace engine::wordend
