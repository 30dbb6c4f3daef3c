// The entries of the main window's three drop-down lists, the colour table and
// the input-mode class of a font.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace app {

QStringList FontListEntries();
QStringList SizeListEntries();
QStringList ColorListEntries();

struct ColorRow {
  const char* name;
  int bgr;  // 0xBBGGRR
};
// In the colour list's order; "Blue-Gray", the mode colour, comes first.
extern const std::array<ColorRow, 15> ColorTable;
inline constexpr int kModeColorBgr = 0xFF8080;
// The value a colour choice gives: the rows from "Black" on; nothing for
// "Blue-Gray" or a name that is no row.
std::optional<int> ChosenColor(const QString& name);

enum class FontClass { Bangla, Bijoy, Munir, English };
FontClass FontClassOf(const QString& fontName);

}  // namespace app
