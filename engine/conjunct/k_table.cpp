// The k family: k k, k K, k l, k s, k F, k t and k r with their fused forms.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// A sign between the consonants goes in front of the fused form and back;
// the fused forms of k t and k r are two glyphs.
constexpr ConjunctRule kK[] = {
    Rep(1, 107, AnyOf(101, 159), 107, 3, {101, 113}),
    Rep(2, Any, AnyOf(101, 159), 113, 2, {107, 101, 107}),
    Rep(3, 107, 105, 107, 3, {105, 113}),
    Rep(4, Any, 105, 113, 2, {107, 105, 107}),
    Rep(5, Any, 107, 107, 2, {113}),
    Rep(6, Any, Any, 113, 1, {107, 107}),
    Rep(7, 107, 105, 75, 3, {105, 81}),
    Rep(8, Any, 105, 81, 2, {107, 105, 75}),
    Rep(9, 107, AnyOf(101, 159), 75, 3, {101, 81}),
    Rep(10, Any, AnyOf(101, 159), 81, 2, {107, 101, 75}),
    Rep(11, Any, 107, 75, 2, {81}),
    Rep(12, Any, Any, 81, 1, {107, 75}),
    Rep(13, 107, 105, 108, 3, {105, 163}),
    Rep(14, Any, 105, 163, 2, {107, 105, 108}),
    Rep(15, 107, AnyOf(101, 159), 108, 3, {101, 163}),
    Rep(16, Any, AnyOf(101, 159), 163, 2, {107, 101, 108}),
    Rep(17, Any, 107, 108, 2, {163}),
    Rep(18, Any, Any, 163, 1, {107, 108}),
    Rep(19, Any, 105, 164, 2, {107, 105, 115}),
    Rep(20, 107, 105, 115, 3, {105, 164}),
    Rep(21, Any, AnyOf(101, 159), 164, 2, {107, 101, 115}),
    Rep(22, 107, AnyOf(101, 159), 115, 3, {101, 164}),
    Rep(23, Any, Any, 164, 1, {107, 115}),
    Rep(24, Any, 107, 115, 2, {164}),
    Rep(25, 105, 185, 161, 3, {107, 105, 116}),
    Rep(26, 107, 105, 116, 3, {105, 185, 161}),
    Rep(27, AnyOf(101, 159), 185, 161, 3, {107, 101, 116}),
    Rep(28, 107, AnyOf(101, 159), 116, 3, {101, 185, 161}),
    Rep(29, Any, 185, 161, 2, {107, 116}),
    Rep(30, Any, 107, 116, 2, {185, 161}),
    Rep(31, 107, 105, 70, 3, {105, 162}),
    Rep(32, Any, 105, 162, 2, {107, 105, 70}),
    Rep(33, 107, AnyOf(101, 159), 70, 3, {101, 162}),
    Rep(34, Any, AnyOf(101, 159), 162, 2, {107, 101, 70}),
    Rep(35, Any, 107, 70, 2, {162}),
    Rep(36, Any, Any, 162, 1, {107, 70}),
    Rep(37, 105, 186, 161, 3, {107, 105, 114}),
    Rep(38, 107, 105, 114, 3, {105, 186, 161}),
    Rep(39, AnyOf(101, 159), 186, 161, 3, {107, 101, 114}),
    Rep(40, 107, AnyOf(101, 159), 114, 3, {101, 186, 161}),
    Rep(41, Any, 186, 161, 2, {107, 114}),
    Rep(42, Any, 107, 114, 2, {186, 161}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable k_Conj{"k_Conj", conjunct::kK};

}  // namespace engine
