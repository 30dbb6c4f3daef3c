// The x family: the fused x F and x f, and the half form of x before p and P.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr ConjunctRule kX[] = {
    Rep(1, 120, 105, 70, 3, {105, 241}),
    Rep(2, Any, 105, 241, 2, {120, 105, 70}),
    Rep(3, 120, AnyOf(101, 159), 70, 3, {101, 241}),
    Rep(4, Any, AnyOf(101, 159), 241, 2, {120, 101, 70}),
    Rep(5, Any, 120, 70, 2, {241}),
    Rep(6, Any, Any, 241, 1, {120, 70}),
    Rep(7, 120, 105, 102, 3, {105, 242}),
    Rep(8, Any, 105, 242, 2, {120, 105, 102}),
    Rep(9, 120, AnyOf(101, 159), 102, 3, {101, 242}),
    Rep(10, Any, AnyOf(101, 159), 242, 2, {120, 101, 102}),
    Rep(11, Any, 120, 102, 2, {242}),
    Rep(12, Any, Any, 242, 1, {120, 102}),
    Rep(13, 120, 105, 112, 3, {105, 238, 112}),
    Rep(14, 105, 238, 112, 3, {120, 105, 112}),
    Rep(15, 120, AnyOf(101, 159), 112, 3, {101, 238, 112}),
    Rep(16, AnyOf(101, 159), 238, 112, 3, {120, 101, 112}),
    Rep(17, Any, 120, 112, 2, {238, 112}),
    Rep(18, Any, 238, 112, 2, {120, 112}),
    Rep(19, 120, 105, 80, 3, {105, 238, 80}),
    Rep(20, 105, 238, 80, 3, {120, 105, 80}),
    Rep(21, 120, AnyOf(101, 159), 80, 3, {101, 238, 80}),
    Rep(22, AnyOf(101, 159), 238, 80, 3, {120, 101, 80}),
    Rep(23, Any, 120, 80, 2, {238, 80}),
    Rep(24, Any, 238, 80, 2, {120, 80}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable x_Conj{"x_Conj", conjunct::kX};

}  // namespace engine
