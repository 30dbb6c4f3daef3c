// A consonant followed by plain n, l or r and its phala form; the class of
// the consonant chooses the phala glyph. The joins that move a sign repaint
// the document box.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// Rows 1 and 5 move the sign only inside the word.
constexpr ConjunctRule kLPhala[] = {
    Split(1, 105, InWord, AnyOf(229, 231), 105, 108),
    Join(2, LPhalaClass229, 105, 108, 105, 229).Repaint(),
    Join(3, LPhalaClass231, 105, 108, 105, 231).Repaint(),
    EndFalse(4, Any, 105, 108),
    Split(5, AnyOf(101, 159), InWord, AnyOf(229, 231), 101, 108),
    Join(6, LPhalaClass229, AnyOf(101, 159), 108, 101, 229).Repaint(),
    Join(7, LPhalaClass231, AnyOf(101, 159), 108, 101, 231).Repaint(),
    EndFalse(8, Any, AnyOf(101, 159), 108),
    Rep(9, Any, Any, AnyOf(229, 231), 1, {108}),
    Rep(10, Any, LPhalaClass229, 108, 1, {229}),
    Rep(11, Any, LPhalaClass231, 108, 1, {231}),
};

// s n is left to the s family.
constexpr ConjunctRule kNPhala[] = {
    Split(1, 105, InWord, AnyOf(200, 254), 105, 110),
    Join(2, Less(NPhalaClass200, 115), 105, SecondN, 105, 200).Repaint(),
    Join(3, NPhalaClass254, 105, SecondN, 105, 254).Repaint(),
    EndFalse(4, Less(Any, 115), 105, SecondN),
    Split(5, AnyOf(101, 159), InWord, AnyOf(200, 254), 101, 110),
    Join(6, Less(NPhalaClass200, 115), AnyOf(101, 159), SecondN, 101, 200).Repaint(),
    Join(7, NPhalaClass254, AnyOf(101, 159), SecondN, 101, 254).Repaint(),
    EndFalse(8, Less(Any, 115), AnyOf(101, 159), SecondN),
    Rep(9, Any, Any, AnyOf(200, 254), 1, {110}),
    Rep(10, Any, Less(NPhalaClass200, 115), SecondN, 1, {200}),
    Rep(11, Any, NPhalaClass254, SecondN, 1, {254}),
};

constexpr ConjunctRule kRPhala[] = {
    Split(1, 105, InWord, AnyOf(227, 228), 105, 114),
    Join(2, RPhalaClass227, 105, 114, 105, 227).Repaint(),
    Join(3, RPhalaClass228, 105, 114, 105, 228).Repaint(),
    EndFalse(4, Any, 105, 114),
    Split(5, AnyOf(101, 159), InWord, AnyOf(227, 228), 101, 114),
    Join(6, RPhalaClass227, AnyOf(101, 159), 114, 101, 227).Repaint(),
    Join(7, RPhalaClass228, AnyOf(101, 159), 114, 101, 228).Repaint(),
    EndFalse(8, Any, AnyOf(101, 159), 114),
    Rep(9, Any, Any, AnyOf(227, 228), 1, {114}),
    Rep(10, Any, RPhalaClass227, 114, 1, {227}),
    Rep(11, Any, RPhalaClass228, 114, 1, {228}),
};

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable l_Phala{"l_Phala", conjunct::kLPhala};
const conjunct::ConjunctTable n_Phala{"n_Phala", conjunct::kNPhala};
const conjunct::ConjunctTable r_Phala{"r_Phala", conjunct::kRPhala};

}  // namespace engine
