// A small registry of the program's own, kept in one per-user file: keys
// under three roots, each with named values of a type and raw data. Key and
// value names compare without regard to case and keep the case they were
// created with. Every call reads the file afresh and every change writes it
// whole, so two registries on one file always agree.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };

inline constexpr std::uint32_t kRegSz = 1, kRegBinary = 3, kRegDword = 4;

struct RegValue {
  std::uint32_t type = kRegSz;
  QByteArray data;
  bool operator==(const RegValue&) const = default;
};

class Registry {
 public:
  explicit Registry(QString file) : file_(std::move(file)) {}

  // An open key. It holds nothing but its name, so there is nothing to close.
  struct Key {
    RegRoot root;
    QString path;  // backslash-separated, without leading or trailing separators
  };

  // The key when it exists.
  std::optional<Key> OpenKey(RegRoot root, const QString& path) const;
  // The key, created with every missing key above it; nothing when the file
  // cannot be written.
  std::optional<Key> CreateKey(RegRoot root, const QString& path);
  // Sets the default (unnamed) value of `subKey` under `key`, or of `key`
  // itself when `subKey` is empty, to text ending in a NUL; the sub-key is
  // created when missing. False when the file cannot be written.
  bool SetDefaultText(const Key& key, const QString& subKey, const QString& text);
  // Sets a value by name; the empty name is the default value.
  bool SetValue(const Key& key, const QString& name, const RegValue& value);
  // Nothing when the key or the value does not exist.
  std::optional<RegValue> QueryValue(const Key& key, const QString& name) const;

  const QString& File() const { return file_; }

 private:
  QString file_;
};

// The text of a default value as SetDefaultText stores it.
QByteArray RegText(const QString& text);

}  // namespace platform
