// The b family (b j, b d, b D) and B r.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// b d keeps a u-sign behind the cluster in both forms.
constexpr ConjunctRule kB[] = {
    Rep(1, 98, 105, 106, 3, {105, 214}),
    Rep(2, Any, 105, 214, 2, {98, 105, 106}),
    Rep(3, 98, AnyOf(101, 159), 106, 3, {101, 214}),
    Rep(4, Any, AnyOf(101, 159), 214, 2, {98, 101, 106}),
    Rep(5, Any, 98, 106, 2, {214}),
    Rep(6, Any, Any, 214, 1, {98, 106}),
    Rep(7, Any, 105, 215, 2, {98, 105, 100}),
    Rep(8, 98, 105, 100, 3, {105, 215}),
    Rep(9, Any, AnyOf(101, 159), 215, 2, {98, 101, 100}),
    Rep(10, 98, AnyOf(101, 159), 100, 3, {101, 215}),
    Rep(11, Any, 215, 117, 2, {98, 100, 117}),
    Rep(12, 98, 100, 117, 3, {215, 117}),
    Rep(13, Any, Any, 215, 1, {98, 100}),
    Rep(14, Any, 98, 100, 2, {215}),
    Rep(15, 98, 105, 68, 3, {105, 216}),
    Rep(16, Any, 105, 216, 2, {98, 105, 68}),
    Rep(17, 98, AnyOf(101, 159), 68, 3, {101, 216}),
    Rep(18, Any, AnyOf(101, 159), 216, 2, {98, 101, 68}),
    Rep(19, Any, 98, 68, 2, {216}),
    Rep(20, Any, Any, 216, 1, {98, 68}),
};

constexpr ConjunctRule kBr[] = {
    Rep(1, Any, 105, 217, 2, {66, 105, 114}),
    Rep(2, 66, 105, 114, 3, {105, 217}),
    Rep(3, Any, AnyOf(101, 159), 217, 2, {66, 101, 114}),
    Rep(4, 66, AnyOf(101, 159), 114, 3, {101, 217}),
    Rep(5, Any, Any, 217, 1, {66, 114}),
    Rep(6, Any, 66, 114, 2, {217}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable b_Conj{"b_Conj", conjunct::kB};
const conjunct::ConjunctTable Br_Conj{"Br_Conj", conjunct::kBr};

}  // namespace engine
