// The s family: s k, s F, s n, s t and s p.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr ConjunctRule kS[] = {
    Rep(1, 115, 105, 107, 3, {105, 244}),
    Rep(2, Any, 105, 244, 2, {115, 105, 107}),
    Rep(3, 115, AnyOf(101, 159), 107, 3, {101, 244}),
    Rep(4, Any, AnyOf(101, 159), 244, 2, {115, 101, 107}),
    Rep(5, Any, 115, 107, 2, {244}),
    Rep(6, Any, Any, 244, 1, {115, 107}),
    Rep(7, 115, 105, 70, 3, {105, 246}),
    Rep(8, Any, 105, 246, 2, {115, 105, 70}),
    Rep(9, 115, AnyOf(101, 159), 70, 3, {101, 246}),
    Rep(10, Any, AnyOf(101, 159), 246, 2, {115, 101, 70}),
    Rep(11, Any, 115, 70, 2, {246}),
    Rep(12, Any, Any, 246, 1, {115, 70}),
    Rep(13, 115, 105, SecondN, 3, {105, 248}),
    Rep(14, Any, 105, 248, 2, {115, 105, 110}),
    Rep(15, 115, AnyOf(101, 159), SecondN, 3, {101, 248}),
    Rep(16, Any, AnyOf(101, 159), 248, 2, {115, 101, 110}),
    Rep(17, Any, 115, SecondN, 2, {248}),
    Rep(18, Any, Any, 248, 1, {115, 110}),
    Rep(19, 115, 105, 116, 3, {105, 243, 187}),
    Rep(20, 105, 243, 187, 3, {115, 105, 116}),
    Rep(21, 115, AnyOf(101, 159), 116, 3, {101, 243, 187}),
    Rep(22, AnyOf(101, 159), 243, 187, 3, {115, 101, 116}),
    Rep(23, Any, 115, 116, 2, {243, 187}),
    Rep(24, Any, 243, 187, 2, {115, 116}),
    Rep(25, 115, 105, 112, 3, {105, 253, 112}),
    Rep(26, 105, 253, 112, 3, {115, 105, 112}),
    Rep(27, 115, AnyOf(101, 159), 112, 3, {101, 253, 112}),
    Rep(28, AnyOf(101, 159), 253, 112, 3, {115, 101, 112}),
    Rep(29, Any, 115, 112, 2, {253, 112}),
    Rep(30, Any, 253, 112, 2, {115, 112}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable s_Conj{"s_Conj", conjunct::kS};

}  // namespace engine
