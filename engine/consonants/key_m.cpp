// The keys m and M. m types 109; behind fifteen consonants it writes the form
// 77 or a joined pair (109 -> 218 109, 120 -> 238 109, 150 -> 170 109, 135 and
// 185 -> 116 77, 192 -> 100 77). Word rows come first: they keep 109 plain
// inside fixed words or respell the word before the m. M always writes 109
// and marks it for the b, v and h keys that follow (MPending).
#include "engine/core/handlers.h"
#include "engine/core/rules.h"

namespace engine {

using namespace rules;

namespace {

// Rows are listed in number order, and rows with no Swallow step let the key itself go in as 109.
// Row 15 comes before the pair rows, so a third m after 218 109 stays plain instead of row 44
// joining the last 109 again. Rows 3, 4 and 39 each have a document-box version with an extra
// condition (Off(NoJoin), or a non-boundary Prev3) and a find-box version without it. Row 34
// follows the word rows, so they still apply while NoJoin is set. Example: after 120, row 43
// swallows the key and turns that 120 into 238 109.
const RuleTable kKeyM{
    "KeyM",
    {
        DocRow(1, Ends({AnyOf(105, 83), AnyOf(83, 73), 83}), {}),
        Row(2, Word({98, 97, 115}), {}),
        DocRow(3, Ends({98, 227, 72}) && Off(Flag::NoJoin), {Swallow(), Replace(1, 1, {252})}),
        FindRow(3, Word({98, 227, 72}), {Swallow(), Replace(1, 1, {252})}),
        DocRow(4, Ends({98, 227, 97, 72}) && Off(Flag::NoJoin), {Swallow(), Replace(1, 1, {252})}),
        FindRow(4, Word({98, 227, 97, 72}), {Swallow(), Replace(1, 1, {252})}),
        Row(5, Word({86, 186, 161, 97}), {Replace(3, 2, {107, 114}), CaretMove(1)}),
        Row(6, Word({72, 97, AnyOf(115, 83)}), {}),
        Row(7, Word({AnyOf(106, 74), 108}), {}),
        Row(8, Word({105, AnyOf(106, 74), 108}), {}),
        Row(9, Word({AnyOf(115, 83), 97, 108}), {}),
        Row(10, Word({AnyOf(107, 86), 108}), {}),
        Row(11, Word({106, 81}), {Swallow(), Replace(2, 1, {90}), CaretMove(1), InsertAtCaret({77})}),
        Row(12, Word({115, 116}) && Off(Flag::NoJoin), {Swallow(), Replace(1, 1, {135, 109})}),
        Row(13, Ends({109, 152, 108}), {Swallow(), InsertAtCaret({109})}),
        Row(14, Ends({109, 132, 103, 108}), {Swallow(), InsertAtCaret({109})}),
        Row(15, Ends({218, 109}), {}),
        Row(16, Word({104, 97, 185, 161, 97}), {Swallow(), Replace(3, 3, {107, 116, 97, 109})}),
        Row(17, Word({104, 97, 163, 97}), {Swallow(), Replace(2, 2, {107, 108, 97, 109})}),
        Row(18, Word({AnyOf(159, 101), 114, 83}), {}),
        Row(19, Word({99, 83}), {}),
        Row(20, Word({98, 100}), {}),
        Row(21, Word({66, 73, 115}) && Off(Flag::NoJoin), {Swallow(), Replace(1, 1, {238, 109})}),
        Row(22, Word({66, 115}) && Off(Flag::NoJoin), {Swallow(), Replace(1, 1, {115, 77})}),
        Row(23, Word({134, 121, 97, 115}), {}),
        Row(24, Word({86, 243, 187, 97}), {Swallow(), Replace(3, 3, {115, 116, 97, 109})}),
        Row(25, Word({AnyOf(159, 101), 106, 115}), {}),
        Row(26, Word({AnyOf(119, 86), 115}), {}),
        Row(27, Word({112, 227, 68, 97, 110}), {}),
        Row(28, Ends({98, 108, 108}), {Replace(2, 2, {76})}),
        Row(29, Word({68, 97, 110}), {}),
        Row(30, Word({110, 121, 110}), {}),
        Row(31, Word({105, AnyOf(107, 99), 199, 187, 97}), {Replace(3, 3, {110, 116, 97})}),
        Row(32, Word({86, 199, 187, 97}), {Replace(3, 3, {110, 116, 97})}),
        Row(33, Word({AnyOf(159, 101), 107, 98, 108}), {}),
        Row(34, On(Flag::NoJoin), {Swallow(), InsertAtCaret({109})}),
        Row(35, P1 == 81, {Swallow(), InsertAtCaret({77})}),
        Row(36, P1 == 150, {Swallow(), Replace(1, 1, {170, 109})}),
        Row(37, P1 == 185, {Swallow(), Replace(1, 1, {116, 77})}),
        Row(38, P1 == 192, {Swallow(), Replace(1, 1, {100, 77})}),
        DocRow(39, P3.notIn(IsBoundary) && Ends({115, 115}), {Swallow(), Replace(2, 2, {115, 77})}),
        FindRow(39, Ends({115, 115}), {Swallow(), Replace(2, 2, {115, 77})}),
        Row(40, Ends({AnyOf(115, 83), 83}), {Swallow(), Replace(2, 2, {83, 77})}),
        Row(41, P1 == 135, {Swallow(), Replace(1, 1, {116, 77})}),
        Row(42, P1 == 110, {Swallow(), Replace(1, 1, {110, 77})}),
        Row(43, P1 == 120, {Swallow(), Replace(1, 1, {238, 109})}),
        Row(44, P1 == 109, {Swallow(), Replace(1, 1, {218, 109})}),
        Row(45, P1.in({108, 116, 115, 83, 103, 78, 100}), {Swallow(), InsertAtCaret({77})}),
        Row(46, Always, {}),
    }};

// A single Always row, so no preceding glyph or flag changes what M writes. It swallows the key,
// inserts 109 at the caret and sets MPending for the b, v and h keys to read.
const RuleTable kKeyShiftM{
    "KeyShiftM", {Row(1, Always, {Swallow(), InsertAtCaret({109}), Set(Flag::MPending)})}};

}  // namespace

// The key code is passed by reference into RunKey together with kKeyM, so the table's rows decide
// whether the typed key still goes in.
void KeyM(Engine& e, std::int16_t& k) { RunKey(kKeyM, e, k); }

// Runs kKeyShiftM the same way as KeyM runs kKeyM. Because its only row swallows the key, the 109
// it inserts replaces the typed M.
void KeyShiftM(Engine& e, std::int16_t& k) { RunKey(kKeyShiftM, e, k); }

}  // namespace engine
