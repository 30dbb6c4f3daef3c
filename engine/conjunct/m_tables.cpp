// The m family, and the m-phala toggle with n m.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// m m switches through the half form of the first m, rewriting that m alone.
constexpr auto kM = TableRows(
    Rewrite(1, Any, 218, 109, 2, 109),
    Rewrite(2, Any, 109, 109, 2, 218),
    Cluster(3, 109, 80, {219}),
    Cluster(9, 109, 98, {220}).SplitFirst(),
    Rep(15, Any, 109, 217, 2, {222}),
    Rep(16, Any, Any, 222, 1, {109, 217}),
    Cluster(17, 109, 66, {221}),
    Cluster(23, 109, 108, {223}).SplitFirst(),
    Cluster(29, 109, 112, {218, 112})
);

// Every m that reaches the last row becomes the m-phala. Rows 7 and 9 move
// the sign only inside the word; rows 8 and 10 leave the text as it is when
// the glyph that would carry the sign ends a word (see Edit::Join).
constexpr ConjunctRule kMPhala[] = {
    Rep(1, 110, 105, 109, 3, {105, 198, 109}),
    ClearRep(2, 105, 198, 109, 3, {110, 105, 109}),
    Rep(3, 110, AnyOf(101, 159), 109, 3, {101, 198, 109}),
    ClearRep(4, AnyOf(101, 159), 198, 109, 3, {110, 101, 109}),
    ClearRep(5, Any, 198, 109, 2, {110, 109}),
    ClearRep(6, Any, 110, 109, 2, {198, 109}),
    Split(7, 105, InWord, 77, 105, 109),
    Join(8, Any, 105, 109, 105, 77),
    Split(9, AnyOf(101, 159), InWord, 77, 101, 109),
    Join(10, Any, AnyOf(101, 159), 109, 101, 77),
    Rep(11, Any, Any, 77, 1, {109}),
    Rep(12, Any, Any, 109, 1, {77}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable m_Conj{"m_Conj", conjunct::Checked<conjunct::kM>()};
const conjunct::ConjunctTable m_Phala{"m_Phala", conjunct::Checked<conjunct::kMPhala>()};

}  // namespace engine
