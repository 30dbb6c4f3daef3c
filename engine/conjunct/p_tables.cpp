// The p family (p p, p t, p s through the half form of p) and P r.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr ConjunctRule kPr[] = {
    Rep(1, Any, 105, 210, 2, {80, 105, 114}),
    Rep(2, 80, 105, 114, 3, {105, 210}),
    Rep(3, Any, AnyOf(101, 159), 210, 2, {80, 101, 114}),
    Rep(4, 80, AnyOf(101, 159), 114, 3, {101, 210}),
    Rep(5, Any, Any, 210, 1, {80, 114}),
    Rep(6, Any, 80, 114, 2, {210}),
};

constexpr ConjunctRule kP[] = {
    Rep(1, 112, 105, 112, 3, {105, 209}),
    Rep(2, Any, 105, 209, 2, {112, 105, 112}),
    Rep(3, 112, AnyOf(101, 159), 112, 3, {101, 209}),
    Rep(4, Any, AnyOf(101, 159), 209, 2, {112, 101, 112}),
    Rep(5, Any, 112, 112, 2, {209}),
    Rep(6, Any, Any, 209, 1, {112, 112}),
    Rep(7, 112, 105, 116, 3, {105, 208}),
    Rep(8, Any, 105, 208, 2, {112, 105, 116}),
    Rep(9, 112, AnyOf(101, 159), 116, 3, {101, 208}),
    Rep(10, Any, AnyOf(101, 159), 208, 2, {112, 101, 116}),
    Rep(11, Any, 112, 116, 2, {208}),
    Rep(12, Any, Any, 208, 1, {112, 116}),
    Rep(13, 112, 105, 115, 3, {105, 204, 115}),
    Rep(14, 105, 204, 115, 3, {112, 105, 115}),
    Rep(15, 112, AnyOf(101, 159), 115, 3, {101, 204, 115}),
    Rep(16, AnyOf(101, 159), 204, 115, 3, {112, 101, 115}),
    Rep(17, Any, 112, 115, 2, {204, 115}),
    Rep(18, Any, 204, 115, 2, {112, 115}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable Pr_Conj{"Pr_Conj", conjunct::kPr};
const conjunct::ConjunctTable p_Conj{"p_Conj", conjunct::kP};

}  // namespace engine
