// Compiled, never linked, by the ctests conjunct.checked_table and
// conjunct.unchecked_table (tests/CMakeLists.txt): a toggle table takes its
// rows only through Checked, which refuses ids out of order.
//   CHECKED_IN_ORDER   the way the tables are made: compiles
//   CHECKED_BACKWARDS  ids out of order: does not compile
//   (neither)          rows handed over as they are: does not compile
#include "engine/conjunct/conjunct_rule.h"

namespace engine::conjunct {
namespace {

[[maybe_unused]] constexpr ConjunctRule kInOrder[] = {
    Rep(1, Any, 107, 107, 2, {113}),
    Rep(2, Any, 108, 108, 2, {76}),
};
[[maybe_unused]] constexpr ConjunctRule kBackwards[] = {
    Rep(2, Any, 108, 108, 2, {76}),
    Rep(1, Any, 107, 107, 2, {113}),
};

#if defined(CHECKED_IN_ORDER)
const ConjunctTable kTable{"in_order", Checked<kInOrder>()};
#elif defined(CHECKED_BACKWARDS)
const ConjunctTable kTable{"backwards", Checked<kBackwards>()};
#else
const ConjunctTable kTable{"unchecked", std::span<const ConjunctRule>(kInOrder)};
#endif

}  // namespace
}  // namespace engine::conjunct
