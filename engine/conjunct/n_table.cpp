// The nasal clusters that begin with n or N: fused glyphs, the half forms
// 198 and 207, and the two-glyph forms of n t. One table serves both kinds
// of box; only the second n of n n differs (SecondN).
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// Row 15 takes only the short u-signs: 152 with a long U-sign would come
// back from the toggle as the short 117. Rows 49 and 50 rewrite the n alone
// and leave F and the u-sign where they stand.
constexpr auto kN = TableRows(
    Cluster(1, 110, 107, {171}).ESignFirst().WithVowelSignAfter(),
    Rep(11, 110, 105, 103, 3, {105, 152}),
    Rep(12, Any, 105, 152, 2, {110, 105, 103}),
    Rep(13, 110, 101, 103, 3, {101, 152}),
    Rep(14, Any, AnyOf(101, 159), 152, 2, {110, 101, 103}),
    Rep(15, Any, 152, AnyOf(117, 153), 2, {110, 167}),
    Rep(16, Any, 110, 167, 2, {152, 117}),
    Rep(17, Any, 110, 103, 2, {152}),
    Rep(18, Any, Any, 152, 1, {110, 103}),
    Cluster(19, 110, 99, {130}).PlainEOnly(),
    Cluster(25, 110, 67, {174}).PlainEOnly(),
    Cluster(31, 110, 106, {178}).PlainEOnly(),
    Cluster(37, 110, 74, {179}).PlainEOnly(),
    Cluster(43, 110, 70, {198, 70}),
    Rewrite(49, 110, 70, 117, 3, 198),
    Rewrite(50, 198, 70, 117, 3, 110),
    Cluster(51, 110, 102, {203}),
    Cluster(57, 78, 70, {207, 70}),
    Cluster(63, 78, 102, {165}),
    Cluster(69, 110, 104, {184}),
    Cluster(75, 78, 104, {168}),
    Cluster(81, 110, 68, {201}),
    Cluster(87, 110, SecondN, {202}),
    Rep(93, 110, 116, 117, 3, {199, 188}),
    Rep(94, Any, 199, 188, 2, {110, 116, 117}),
    Cluster(95, 110, 116, {199, 187}).ESignFirst().PlainEOnly(),
    Rep(101, 110, 70, 97, 3, {198, 70, 97}),
    Rep(102, 198, 70, 97, 3, {110, 70, 97}),
    Rep(103, 110, 70, 73, 3, {198, 70, 73}),
    Rep(104, 198, 70, 73, 3, {110, 70, 73}),
    Cluster(105, 110, 100, {198, 100}).WithVowelSignAfter(),
    Cluster(115, 110, 115, {198, 115}).WithVowelSignAfter()
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable n_Conj{"n_Conj", conjunct::Checked<conjunct::kN>()};

}  // namespace engine
