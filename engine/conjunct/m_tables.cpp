// The m family, and the m-phala toggle with n m.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// m m switches through the half form of the first m, rewriting that m alone.
constexpr ConjunctRule kM[] = {
    Rewrite(1, Any, 218, 109, 2, 109),
    Rewrite(2, Any, 109, 109, 2, 218),
    Rep(3, 109, 105, 80, 3, {105, 219}),
    Rep(4, Any, 105, 219, 2, {109, 105, 80}),
    Rep(5, 109, AnyOf(101, 159), 80, 3, {101, 219}),
    Rep(6, Any, AnyOf(101, 159), 219, 2, {109, 101, 80}),
    Rep(7, Any, 109, 80, 2, {219}),
    Rep(8, Any, Any, 219, 1, {109, 80}),
    Rep(9, Any, 105, 220, 2, {109, 105, 98}),
    Rep(10, 109, 105, 98, 3, {105, 220}),
    Rep(11, Any, AnyOf(101, 159), 220, 2, {109, 101, 98}),
    Rep(12, 109, AnyOf(101, 159), 98, 3, {101, 220}),
    Rep(13, Any, Any, 220, 1, {109, 98}),
    Rep(14, Any, 109, 98, 2, {220}),
    Rep(15, Any, 109, 217, 2, {222}),
    Rep(16, Any, Any, 222, 1, {109, 217}),
    Rep(17, 109, 105, 66, 3, {105, 221}),
    Rep(18, Any, 105, 221, 2, {109, 105, 66}),
    Rep(19, 109, AnyOf(101, 159), 66, 3, {101, 221}),
    Rep(20, Any, AnyOf(101, 159), 221, 2, {109, 101, 66}),
    Rep(21, Any, 109, 66, 2, {221}),
    Rep(22, Any, Any, 221, 1, {109, 66}),
    Rep(23, Any, 105, 223, 2, {109, 105, 108}),
    Rep(24, 109, 105, 108, 3, {105, 223}),
    Rep(25, Any, AnyOf(101, 159), 223, 2, {109, 101, 108}),
    Rep(26, 109, AnyOf(101, 159), 108, 3, {101, 223}),
    Rep(27, Any, Any, 223, 1, {109, 108}),
    Rep(28, Any, 109, 108, 2, {223}),
    Rep(29, 109, 105, 112, 3, {105, 218, 112}),
    Rep(30, 105, 218, 112, 3, {109, 105, 112}),
    Rep(31, 109, AnyOf(101, 159), 112, 3, {101, 218, 112}),
    Rep(32, AnyOf(101, 159), 218, 112, 3, {109, 101, 112}),
    Rep(33, Any, 109, 112, 2, {218, 112}),
    Rep(34, Any, 218, 112, 2, {109, 112}),
};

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

const conjunct::ConjunctTable m_Conj{"m_Conj", conjunct::kM};
const conjunct::ConjunctTable m_Phala{"m_Phala", conjunct::kMPhala};

}  // namespace engine
