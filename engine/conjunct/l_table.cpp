// The l family: fused glyphs with k, g, h and l, the half form of l before
// d and F, and the l forms before any other glyph.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// Rows 49 and 50 switch the l in front of any glyph inside the word; a
// boundary after the l ends the word, and the l of the word before is not
// touched.
constexpr ConjunctRule kL[] = {
    Rep(1, 108, 105, 107, 3, {105, 232}),
    Rep(2, Any, 105, 232, 2, {108, 105, 107}),
    Rep(3, 108, AnyOf(101, 159), 107, 3, {101, 232}),
    Rep(4, Any, AnyOf(101, 159), 232, 2, {108, 101, 107}),
    Rep(5, Any, 108, 107, 2, {232}),
    Rep(6, Any, Any, 232, 1, {108, 107}),
    Rep(7, 108, 105, 103, 3, {105, 233}),
    Rep(8, Any, 105, 233, 2, {108, 105, 103}),
    Rep(9, Any, AnyOf(101, 159), 233, 2, {108, 101, 103}),
    Rep(10, 108, AnyOf(101, 159), 103, 3, {101, 233}),
    Rep(11, Any, 233, 97, 2, {108, 103, 97}),
    Rep(12, 108, 103, 73, 3, {233, 73}),
    Rep(13, 108, 103, 97, 3, {233, 97}),
    Rep(14, Any, 233, 73, 2, {108, 103, 73}),
    Rep(15, Any, 108, 103, 2, {233}),
    Rep(16, Any, Any, 233, 1, {108, 103}),
    Rep(17, 108, 105, 104, 3, {105, 234}),
    Rep(18, Any, 105, 234, 2, {108, 105, 104}),
    Rep(19, 108, AnyOf(101, 159), 104, 3, {101, 234}),
    Rep(20, Any, AnyOf(101, 159), 234, 2, {108, 101, 104}),
    Rep(21, Any, 108, 104, 2, {234}),
    Rep(22, Any, Any, 234, 1, {108, 104}),
    Rep(23, 108, 105, 108, 3, {105, 76}),
    Rep(24, Any, 105, 76, 2, {108, 105, 108}),
    Rep(25, 108, AnyOf(101, 159), 108, 3, {101, 76}),
    Rep(26, Any, AnyOf(101, 159), 76, 2, {108, 101, 108}),
    Rep(27, Any, 108, 108, 2, {76}),
    Rep(28, Any, Any, 76, 1, {108, 108}),
    Rep(29, 108, 105, 100, 3, {105, 230, 100}),
    Rep(30, 105, 230, 100, 3, {108, 105, 100}),
    Rep(31, 108, AnyOf(101, 159), 100, 3, {101, 230, 100}),
    Rep(32, AnyOf(101, 159), 230, 100, 3, {108, 101, 100}),
    Rep(33, 108, 100, 97, 3, {230, 100, 97}),
    Rep(34, 230, 100, 97, 3, {108, 100, 97}),
    Rep(35, 108, 100, 73, 3, {230, 100, 73}),
    Rep(36, 230, 100, 73, 3, {108, 100, 73}),
    Rep(37, Any, 108, 100, 2, {230, 100}),
    Rep(38, Any, 230, 100, 2, {108, 100}),
    Rep(39, 108, 105, 70, 3, {105, 230, 70}),
    Rep(40, 105, 230, 70, 3, {108, 105, 70}),
    Rep(41, 108, AnyOf(101, 159), 70, 3, {101, 230, 70}),
    Rep(42, AnyOf(101, 159), 230, 70, 3, {108, 101, 70}),
    Rep(43, 108, 70, 97, 3, {230, 70, 97}),
    Rep(44, 230, 70, 97, 3, {108, 70, 97}),
    Rep(45, 108, 70, 73, 3, {230, 70, 73}),
    Rep(46, 230, 70, 73, 3, {108, 70, 73}),
    Rep(47, Any, 108, 70, 2, {230, 70}),
    Rep(48, Any, 230, 70, 2, {108, 70}),
    Rewrite(49, Any, 230, InWord, 2, 108),
    Rewrite(50, Any, 108, InWord, 2, 230),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable l_Conj{"l_Conj", conjunct::kL};

}  // namespace engine
