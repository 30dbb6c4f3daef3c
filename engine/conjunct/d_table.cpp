// The d family, the half form of d before g and G, and d with the fused B r.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// d with 217 has no sign rows: a sign in front of 173 stays in front.
constexpr ConjunctRule kD[] = {
    Rep(1, 100, 105, 100, 3, {105, 192}),
    Rep(2, Any, 105, 192, 2, {100, 105, 100}),
    Rep(3, 100, AnyOf(101, 159), 100, 3, {101, 192}),
    Rep(4, Any, AnyOf(101, 159), 192, 2, {100, 101, 100}),
    Rep(5, Any, 100, 100, 2, {192}),
    Rep(6, Any, Any, 192, 1, {100, 100}),
    Rep(7, 100, 105, 68, 3, {105, 193}),
    Rep(8, Any, 105, 193, 2, {100, 105, 68}),
    Rep(9, 100, AnyOf(101, 159), 68, 3, {101, 193}),
    Rep(10, Any, AnyOf(101, 159), 193, 2, {100, 101, 68}),
    Rep(11, Any, 100, 68, 2, {193}),
    Rep(12, Any, Any, 193, 1, {100, 68}),
    Rep(13, 100, 105, 98, 3, {105, 195}),
    Rep(14, Any, 105, 195, 2, {100, 105, 98}),
    Rep(15, 100, AnyOf(101, 159), 98, 3, {101, 195}),
    Rep(16, Any, AnyOf(101, 159), 195, 2, {100, 101, 98}),
    Rep(17, Any, 100, 98, 2, {195}),
    Rep(18, Any, Any, 195, 1, {100, 98}),
    Rep(19, 105, 194, 103, 3, {100, 105, 103}),
    Rep(20, 100, 105, 103, 3, {105, 194, 103}),
    Rep(21, AnyOf(101, 159), 194, 103, 3, {100, 101, 103}),
    Rep(22, 100, AnyOf(101, 159), 103, 3, {101, 194, 103}),
    Rep(23, Any, 194, 103, 2, {100, 103}),
    Rep(24, Any, 100, 103, 2, {194, 103}),
    Rep(25, 105, 194, 71, 3, {100, 105, 71}),
    Rep(26, 100, 105, 71, 3, {105, 194, 71}),
    Rep(27, AnyOf(101, 159), 194, 71, 3, {100, 101, 71}),
    Rep(28, 100, AnyOf(101, 159), 71, 3, {101, 194, 71}),
    Rep(29, Any, 194, 71, 2, {100, 71}),
    Rep(30, Any, 100, 71, 2, {194, 71}),
    Rep(31, Any, 105, 197, 2, {100, 105, 114}),
    Rep(32, 100, 105, 114, 3, {105, 197}),
    Rep(33, Any, AnyOf(101, 159), 197, 2, {100, 101, 114}),
    Rep(34, 100, AnyOf(101, 159), 114, 3, {101, 197}),
    Rep(35, Any, Any, 197, 1, {100, 114}),
    Rep(36, Any, 100, 114, 2, {197}),
    Rep(37, 100, 105, 66, 3, {105, 196}),
    Rep(38, Any, 105, 196, 2, {100, 105, 66}),
    Rep(39, 100, AnyOf(101, 159), 66, 3, {101, 196}),
    Rep(40, Any, AnyOf(101, 159), 196, 2, {100, 101, 66}),
    Rep(41, Any, 100, 66, 2, {196}),
    Rep(42, Any, Any, 196, 1, {100, 66}),
    Rep(43, Any, 100, 217, 2, {173}),
    Rep(44, Any, Any, 173, 1, {100, 217}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable d_Conj{"d_Conj", conjunct::kD};

}  // namespace engine
