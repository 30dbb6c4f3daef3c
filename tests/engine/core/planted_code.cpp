// Constant tables of each kind, for the tests that a glyph code outside
// 0..255 planted in one stops the build with the code in the compiler's
// message, and, in a table's row, the row's file and line (tests/CMakeLists.txt
// compiles this file once per place, with that place's code set outside the
// byte). As it stands, every code is inside the byte and the file compiles.
#include "engine/conjunct/conjunct_rule.h"
#include "engine/wordend/word_end_rule.h"

#ifndef GLYPH_CLASS_CODE
#define GLYPH_CLASS_CODE 108
#endif
#ifndef CONJUNCT_CELL_CODE
#define CONJUNCT_CELL_CODE 107
#endif
#ifndef CONJUNCT_WRITES_CODE
#define CONJUNCT_WRITES_CODE 113
#endif
#ifndef CLUSTER_FUSED_CODE
#define CLUSTER_FUSED_CODE 113
#endif
#ifndef WORD_END_CELL_CODE
#define WORD_END_CELL_CODE 97
#endif
#ifndef WORD_END_WRITES_CODE
#define WORD_END_WRITES_CODE 90
#endif

namespace engine::planted {

using conjunct::Any;
using conjunct::Cluster;
using conjunct::Rep;
using conjunct::TableRows;
using wordend::kAnchor;
using wordend::W;

inline constexpr GlyphSet kClass = Glyphs(101, To(105, 107), GLYPH_CLASS_CODE);

constexpr auto kConjunct = TableRows(Rep(1, Any, 107, CONJUNCT_CELL_CODE, 2, {113}),
                                     Rep(2, Any, 108, 108, 2, {CONJUNCT_WRITES_CODE}),
                                     Cluster(3, 109, 109, {CLUSTER_FUSED_CODE}));

constexpr wordend::WordEndRule kWordEnd[] = {
    W(1, kAnchor, {106, WORD_END_CELL_CODE}, 1, 1, {WORD_END_WRITES_CODE}),
};

// The tables' checks, as the engine's tables are built.
[[maybe_unused]] constexpr conjunct::CheckedRows kConjunctChecked = conjunct::Checked<kConjunct>();
[[maybe_unused]] constexpr wordend::CheckedRows kWordEndChecked = wordend::Checked<kWordEnd>();

}  // namespace engine::planted
