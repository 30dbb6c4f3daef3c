// F F, t t and t r with their fused glyphs.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr ConjunctRule kF[] = {
    Rep(1, 70, 105, 70, 3, {105, 180}),
    Rep(2, Any, 105, 180, 2, {70, 105, 70}),
    Rep(3, 70, AnyOf(101, 159), 70, 3, {101, 180}),
    Rep(4, Any, AnyOf(101, 159), 180, 2, {70, 101, 70}),
    Rep(5, Any, 70, 70, 2, {180}),
    Rep(6, Any, Any, 180, 1, {70, 70}),
};

constexpr ConjunctRule kT[] = {
    Rep(1, 116, 105, 116, 3, {105, 185}),
    Rep(2, Any, 105, 185, 2, {116, 105, 116}),
    Rep(3, 116, AnyOf(101, 159), 116, 3, {101, 185}),
    Rep(4, Any, AnyOf(101, 159), 185, 2, {116, 101, 116}),
    Rep(5, Any, 116, 116, 2, {185}),
    Rep(6, Any, Any, 185, 1, {116, 116}),
    Rep(7, Any, 105, 186, 2, {116, 105, 114}),
    Rep(8, 116, 105, 114, 3, {105, 186}),
    Rep(9, Any, AnyOf(101, 159), 186, 2, {116, 101, 114}),
    Rep(10, 116, AnyOf(101, 159), 114, 3, {101, 186}),
    Rep(11, Any, Any, 186, 1, {116, 114}),
    Rep(12, Any, 116, 114, 2, {186}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable F_Conj{"F_Conj", conjunct::kF};
const conjunct::ConjunctTable t_Conj{"t_Conj", conjunct::kT};

}  // namespace engine
