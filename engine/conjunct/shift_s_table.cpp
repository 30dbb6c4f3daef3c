// The S family: the half form of S before c, C and F, and the fused S t.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr ConjunctRule kShiftS[] = {
    Rep(1, 83, 105, 99, 3, {105, 235, 99}),
    Rep(2, 105, 235, 99, 3, {83, 105, 99}),
    Rep(3, 83, AnyOf(101, 159), 99, 3, {101, 235, 99}),
    Rep(4, AnyOf(101, 159), 235, 99, 3, {83, 101, 99}),
    Rep(5, Any, 83, 99, 2, {235, 99}),
    Rep(6, Any, 235, 99, 2, {83, 99}),
    Rep(7, 83, 105, 67, 3, {105, 235, 67}),
    Rep(8, 105, 235, 67, 3, {83, 105, 67}),
    Rep(9, 83, AnyOf(101, 159), 67, 3, {101, 235, 67}),
    Rep(10, AnyOf(101, 159), 235, 67, 3, {83, 101, 67}),
    Rep(11, Any, 83, 67, 2, {235, 67}),
    Rep(12, Any, 235, 67, 2, {83, 67}),
    Rep(13, 83, 105, 116, 3, {105, 237}),
    Rep(14, Any, 105, 237, 2, {83, 105, 116}),
    Rep(15, 83, AnyOf(101, 159), 116, 3, {101, 237}),
    Rep(16, Any, AnyOf(101, 159), 237, 2, {83, 101, 116}),
    Rep(17, Any, 83, 116, 2, {237}),
    Rep(18, Any, Any, 237, 1, {83, 116}),
    Rep(19, 83, 105, 70, 3, {105, 235, 70}),
    Rep(20, 105, 235, 70, 3, {83, 105, 70}),
    Rep(21, 83, AnyOf(101, 159), 70, 3, {101, 235, 70}),
    Rep(22, AnyOf(101, 159), 235, 70, 3, {83, 101, 70}),
    Rep(23, Any, 83, 70, 2, {235, 70}),
    Rep(24, Any, 235, 70, 2, {83, 70}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable ShiftS_Conj{"ShiftS_Conj", conjunct::kShiftS};

}  // namespace engine
