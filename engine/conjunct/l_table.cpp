// The l family: fused glyphs with k, g, h and l, the half form of l before
// d and F, and the l forms before any other glyph.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// Rows 49 and 50 switch the l in front of any glyph inside the word; a
// boundary after the l ends the word, and the l of the word before is not
// touched.
constexpr auto kL = TableRows(
    Cluster(1, 108, 107, {232}),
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
    Cluster(17, 108, 104, {234}),
    Cluster(23, 108, 108, {76}),
    Cluster(29, 108, 100, {230, 100}).WithVowelSignAfter(),
    Cluster(39, 108, 70, {230, 70}).WithVowelSignAfter(),
    Rewrite(49, Any, 230, InWord, 2, 108),
    Rewrite(50, Any, 108, InWord, 2, 230)
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable l_Conj{"l_Conj", conjunct::Checked<conjunct::kL>()};

}  // namespace engine
