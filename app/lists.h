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
// The value of a colour list name, "Blue-Gray" included; nothing for a name
// that is no row.
std::optional<int> ColorValueOf(const QString& name);
// The name the colour list shows for a value: the rows in the order of their
// values, "Blue-Gray" last; nothing for a value of no row.
std::optional<QString> ColorNameOf(int bgr);

enum class FontClass { Bangla, Bijoy, Munir, English };
FontClass FontClassOf(const QString& fontName);

// A Bangla font of the engine's encoding and its English partner.
struct PartnerRow {
  const char* bangla;
  const char* english;
};
extern const std::array<PartnerRow, 4> PartnerFonts;

}  // namespace app
