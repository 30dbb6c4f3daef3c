/*
 * Supplies the entries of the font, size and colour lists, the colour table that maps names to BGR
 * values both ways, the Bangla-to-English partner fonts, and the mode each font name selects.
 */
#include "app/lists.h"

#include "app/font_names.h"

namespace app {

QStringList FontListEntries() {
  return {kOrlim,  kMirudo, kNaroviType,    kDulmaver,          kNaroviT,     kKelavari, kUlvemarLipi,
          kVostel, kArial,  kTimesNewRoman, kLucidaHandwriting, kBookAntiqua, kSymbol};
}

QStringList SizeListEntries() {
  return {"10", "12", "14", "16", "18", "20", "22", "24", "28", "30",
          "36", "42", "48", "60", "66", "72", "80", "88", "100"};
}

const std::array<ColorRow, 15> ColorTable = {{
    {"Blue-Gray", kModeColorBgr},
    {"Black", 0x000000},
    {"Gray-50%", 0x808080},
    {"Gray-25%", 0xE0E0E0},
    {"Dark Red", 0x000080},
    {"Red", 0x0000FF},
    {"Dark Blue", 0x800000},
    {"Blue", 0xFF0000},
    {"Green", 0x008000},
    {"Bright Green", 0x00FF00},
    {"Teal", 0x808000},
    {"Dark Yellow", 0x008080},
    {"Yellow", 0x00FFFF},
    {"Magenta", 0xFF00FF},
    {"Violet", 0x800080},
}};

QStringList ColorListEntries() {
  QStringList names;
  for (const ColorRow& row : ColorTable) names << row.name;
  return names;
}

std::optional<int> ColorValueOf(const QString& name) {
  for (const ColorRow& row : ColorTable) {
    // The match is exact and case-sensitive, so a name with stray spaces finds no row.
    if (name == row.name) return row.bgr;
  }
  return std::nullopt;
}

std::optional<QString> ColorNameOf(int bgr) {
  // The mode colour's row stands first in the list but last by value.
  for (std::size_t i = 1; i <= ColorTable.size(); ++i) {
    // The index runs 1 to 14 and then wraps to 0, so the mode colour's row is tried last, and any
    // other row with the same value names that value first.
    const ColorRow& row = ColorTable[i % ColorTable.size()];
    if (row.bgr == bgr) return QString(row.name);
  }
  return std::nullopt;
}

// Each row is a Bangla font and its English partner; SwapPartnerFont reads it in both directions.
const std::array<PartnerRow, 4> PartnerFonts = {{
    {kOrlim, kVostel},
    {kMirudo, kTimesNewRoman},
    {kNaroviType, kBookAntiqua},
    {kDulmaver, kLucidaHandwriting},
}};

FontClass FontClassOf(const QString& fontName) {
  if (fontName == kOrlim || fontName == kMirudo || fontName == kNaroviType ||
      fontName == kDulmaver)
    return FontClass::Bangla;
  if (fontName == kNaroviT || fontName == kKelavari) return FontClass::Bijoy;
  if (fontName == kUlvemarLipi) return FontClass::Munir;
  // Any name not listed, an empty one included, counts as English.
  return FontClass::English;
}

}  // namespace app
