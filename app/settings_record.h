// The settings record file Vemlo.dat: record 1, its first 533 bytes, holds
// the welcome byte at offset 530.
#pragma once
#include <QString>
#include <array>
#include <cstdint>

namespace app {

inline constexpr int kRecordLength = 533;
inline constexpr int kWelcomeByte = 530;

struct SettingsRecord {
  std::array<std::uint8_t, kRecordLength> bytes{};
  // 1: the user turned the welcome box off.
  bool WelcomeOff() const { return bytes[kWelcomeByte] == 1; }
};

// Where Vemlo.dat lives: the program folder, or the per-user data folder
// when the program folder cannot be written.
QString SettingsRecordPath(const QString& programFolder, const QString& dataFolder);

// Reads record 1 into a zero-filled record, creating the file empty when it
// is missing. Never fails: whatever cannot be read stays zero. Never changes
// an existing file.
SettingsRecord ReadSettingsRecord(const QString& path);

// Writes record 1 whole over the file's first 533 bytes, creating the file and
// its folder when missing; whatever follows the record stays. False when it
// cannot be written.
bool WriteSettingsRecord(const QString& path, const SettingsRecord& record);

}  // namespace app
