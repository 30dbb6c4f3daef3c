#include "app/lists.h"

namespace app {

QStringList FontListEntries() {
  return {"Orlim",   "Mirudo", "Narovi Type",     "Dulmaver",           "NaroviT",
          "Kelavari", "UlvemarLipi", "Vostel",   "Arial",              "Times New Roman",
          "Lucida Handwriting", "Book Antiqua", "Symbol"};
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

std::optional<int> ChosenColor(const QString& name) {
  for (std::size_t i = 1; i < ColorTable.size(); ++i) {
    if (name == ColorTable[i].name) return ColorTable[i].bgr;
  }
  return std::nullopt;
}

FontClass FontClassOf(const QString& fontName) {
  if (fontName == "Orlim" || fontName == "Mirudo" || fontName == "Narovi Type" ||
      fontName == "Dulmaver")
    return FontClass::Bangla;
  if (fontName == "NaroviT" || fontName == "Kelavari") return FontClass::Bijoy;
  if (fontName == "UlvemarLipi") return FontClass::Munir;
  return FontClass::English;
}

}  // namespace app
