// The fonts the frame names, each spelled once. Every name is matched
// exactly, case and all: the lists, the files and the input modes compare
// whole names.
#pragma once

namespace app {

// Bangla fonts: they draw the engine's 8-bit glyph codes.
inline constexpr const char* kOrlim = "Orlim";
inline constexpr const char* kMirudo = "Mirudo";
inline constexpr const char* kNaroviType = "Narovi Type";
inline constexpr const char* kDulmaver = "Dulmaver";
// The fonts of the outside keyboard programs: Bijoy's and Munir's.
inline constexpr const char* kNaroviT = "NaroviT";
inline constexpr const char* kKelavari = "Kelavari";
inline constexpr const char* kUlvemarLipi = "UlvemarLipi";
// English fonts.
inline constexpr const char* kVostel = "Vostel";
inline constexpr const char* kArial = "Arial";
inline constexpr const char* kTimesNewRoman = "Times New Roman";
inline constexpr const char* kLucidaHandwriting = "Lucida Handwriting";
inline constexpr const char* kBookAntiqua = "Book Antiqua";
inline constexpr const char* kSymbol = "Symbol";

// The font of a new document, and the one a switch to Bangla or English sets
// when it leaves Bijoy or Munir.
inline constexpr const char* kBanglaDefault = kOrlim;
inline constexpr const char* kEnglishDefault = kTimesNewRoman;

}  // namespace app
