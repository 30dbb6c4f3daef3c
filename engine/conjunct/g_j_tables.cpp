// The g family (g g, g d through the half form of g, g D) and the j family.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr ConjunctRule kG[] = {
    Rep(1, 103, 105, 103, 3, {105, 148}),
    Rep(2, Any, 105, 148, 2, {103, 105, 103}),
    Rep(3, 103, AnyOf(101, 159), 103, 3, {101, 148}),
    Rep(4, Any, AnyOf(101, 159), 148, 2, {103, 101, 103}),
    Rep(5, Any, 103, 103, 2, {148}),
    Rep(6, Any, Any, 148, 1, {103, 103}),
    Rep(7, 103, 105, 100, 3, {105, 166, 100}),
    Rep(8, 105, 166, 100, 3, {103, 105, 100}),
    Rep(9, 103, AnyOf(101, 159), 100, 3, {101, 166, 100}),
    Rep(10, AnyOf(101, 159), 166, 100, 3, {103, 101, 100}),
    Rep(11, Any, 103, 100, 2, {166, 100}),
    Rep(12, Any, 166, 100, 2, {103, 100}),
    Rep(13, 103, 105, 68, 3, {105, 169}),
    Rep(14, Any, 105, 169, 2, {103, 105, 68}),
    Rep(15, 103, AnyOf(101, 159), 68, 3, {101, 169}),
    Rep(16, Any, AnyOf(101, 159), 169, 2, {103, 101, 68}),
    Rep(17, Any, 103, 68, 2, {169}),
    Rep(18, Any, Any, 169, 1, {103, 68}),
};

// The joins with an e-sign take only 101: a word-initial 159 between the
// two j stays split.
constexpr ConjunctRule kJ[] = {
    Rep(1, 106, 105, 106, 3, {105, 176}),
    Rep(2, Any, 105, 176, 2, {106, 105, 106}),
    Rep(3, 106, 101, 106, 3, {101, 176}),
    Rep(4, Any, AnyOf(101, 159), 176, 2, {106, 101, 106}),
    Rep(5, Any, 106, 106, 2, {176}),
    Rep(6, Any, Any, 176, 1, {106, 106}),
    Rep(7, 106, 105, 74, 3, {105, 177}),
    Rep(8, Any, 105, 177, 2, {106, 105, 74}),
    Rep(9, 106, 101, 74, 3, {101, 177}),
    Rep(10, Any, AnyOf(101, 159), 177, 2, {106, 101, 74}),
    Rep(11, Any, 106, 74, 2, {177}),
    Rep(12, Any, Any, 177, 1, {106, 74}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable g_Conj{"g_Conj", conjunct::kG};
const conjunct::ConjunctTable j_Conj{"j_Conj", conjunct::kJ};

}  // namespace engine
