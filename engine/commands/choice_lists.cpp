// The glyph-choice lists: for each letter, the glyphs that belong to it
// (conjuncts, phala forms, vowel signs), in the order the list shows them.
#include <array>

#include "engine/commands/key_down.h"

namespace engine {

namespace {

// Gives each letter key a fixed, ordered list of glyph codes: each ChoiceList pairs an uppercase
// letter with a constexpr array, kLists gathers all of them, and ChoiceListOf scans kLists for a
// key code. The arrays are static, so a returned span stays valid for the program's whole life.
struct ChoiceList {
  char letter;
  std::span<const GlyphCode> glyphs;
};

// Entries keep the order written here, and one code may appear in several letters' lists, as 87
// does in kA and kH.
constexpr GlyphCode kA[] = {131, 132, 87, 135, 118, 137, 138, 139, 140};
constexpr GlyphCode kB[] = {147, 211, 212, 255, 213, 214, 215, 216};
constexpr GlyphCode kC[] = {172, 130, 174};
constexpr GlyphCode kD[] = {194, 192, 195, 193, 191, 197, 196, 173};
constexpr GlyphCode kE[] = {159, 101, 111, 69, 79};
constexpr GlyphCode kF[] = {210, 219};
constexpr GlyphCode kG[] = {166, 168, 169, 175, 152};
constexpr GlyphCode kH[] = {249, 250, 87};
constexpr GlyphCode kJ[] = {89, 176, 177, 178, 179, 175};
constexpr GlyphCode kK[] = {161, 113, 162, 232, 163, 164, 81};
constexpr GlyphCode kL[] = {230, 229, 231, 76, 232, 233, 234};
constexpr GlyphCode kM[] = {218, 77, 219, 220, 221, 222, 223, 252};
constexpr GlyphCode kN[] = {152, 151, 161, 198, 207, 199, 200, 254, 170,
                            130, 174, 178, 179, 201, 165, 203, 184, 168};
constexpr GlyphCode kP[] = {204, 209, 208};
constexpr GlyphCode kQ[] = {36, 145, 146, 94, 88, 46};
constexpr GlyphCode kR[] = {118, 205, 224, 227, 228, 225, 226};
constexpr GlyphCode kS[] = {235, 237, 238, 239, 240, 241, 242, 253, 243, 244, 245, 246, 247, 248};
constexpr GlyphCode kT[] = {135, 187, 188, 189, 190, 180, 185, 186, 165, 203};
constexpr GlyphCode kU[] = {117, 153, 155, 85, 154, 156};
constexpr GlyphCode kV[] = {147, 217, 196, 173, 221, 222, 252};
constexpr GlyphCode kX[] = {238, 239, 240, 241, 242};

// I, O, W, Y and Z have no entry, so their lookups return empty.
constexpr ChoiceList kLists[] = {
    {'A', kA}, {'B', kB}, {'C', kC}, {'D', kD}, {'E', kE}, {'F', kF}, {'G', kG},
    {'H', kH}, {'J', kJ}, {'K', kK}, {'L', kL}, {'M', kM}, {'N', kN}, {'P', kP},
    {'Q', kQ}, {'R', kR}, {'S', kS}, {'T', kT}, {'U', kU}, {'V', kV}, {'X', kX},
};
// Adding or dropping a letter means updating this count too.
static_assert(std::size(kLists) == 21);

}  // namespace

std::span<const GlyphCode> ChoiceListOf(int keyCode) {
  // The char letter is compared with the int key code, so only the uppercase codes match;
  // lowercase 'a' (97) finds nothing.
  for (const ChoiceList& list : kLists)
    if (list.letter == keyCode) return list.glyphs;
  // For a key with no list, the span returned is empty.
  return {};
}

}  // namespace engine
