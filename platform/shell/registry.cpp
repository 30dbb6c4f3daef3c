/*
 * Keeps a registry of keys and values in one text file and rewrites the file whole on each change.
 * Store loads the file into a map keyed by root name plus case-folded path, so lookups ignore
 * case, while each KeyEntry keeps the spelling its path was first created with. Every Registry
 * method builds a fresh Store from the file, reads or edits it, and calls Save for a change;
 * nothing is kept between calls.
 */
#include "platform/shell/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>
#include <map>

namespace platform {

namespace {

// Indexed by RegRoot's underlying value, so this order must match the enum's.
constexpr const char* kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                      "HKEY_LOCAL_MACHINE"};
// Written as the first line. Load does not check it and skips it like any line without '='.
constexpr const char* kHeader = "talvenor-registry 1";

struct NamedValue {
  QString name;
  RegValue value;
};

struct KeyEntry {
  RegRoot root;
  QString path;
  std::map<QString, NamedValue> values;  // by case-folded name
};

QString Normal(const QString& path) {
  return path.split('\\', Qt::SkipEmptyParts).join('\\');
}

QString Folded(RegRoot root, const QString& normalPath) {
  // For example, CurrentUser and Software\App give HKEY_CURRENT_USER\software\app. The root name
  // is not folded but always comes from kRootNames.
  return QString(kRootNames[static_cast<int>(root)]) + '\\' + normalPath.toCaseFolded();
}

// File format, one item a line: "[ROOT\path]" opens a key, "name=type:hex"
// gives one of its values ("@" names the default value). Names are
// percent-encoded wherever they could be mistaken for the format.
class Store {
 public:
  // Reading happens here; a missing or unreadable file gives an empty store.
  explicit Store(const QString& file) : file_(file) { Load(); }

  KeyEntry* Find(RegRoot root, const QString& path) {
    auto it = keys_.find(Folded(root, Normal(path)));
    return it == keys_.end() ? nullptr : &it->second;
  }

  // Adds each missing ancestor on the way down, so Software\A\B also creates Software and
  // Software\A. try_emplace leaves existing entries, and their first spelling, untouched.
  KeyEntry& Create(RegRoot root, const QString& path) {
    const QStringList parts = path.split('\\', Qt::SkipEmptyParts);
    KeyEntry* entry = nullptr;
    QString prefix;
    for (int i = 0; i < parts.size(); ++i) {
      prefix = prefix.isEmpty() ? parts[i] : prefix + '\\' + parts[i];
      auto [it, added] = keys_.try_emplace(Folded(root, prefix), KeyEntry{root, prefix, {}});
      entry = &it->second;
    }
    // An empty or all-backslash path gives the root's own entry, stored as the root name plus a
    // trailing backslash.
    if (!entry) {  // the root itself
      auto [it, added] = keys_.try_emplace(Folded(root, QString()), KeyEntry{root, QString(), {}});
      entry = &it->second;
    }
    return *entry;
  }

  bool Save() const {
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray text = QByteArray(kHeader) + '\n';
    // The map sorts by folded key, so a parent comes before its children and the output does not
    // depend on insertion order.
    for (const auto& [folded, key] : keys_) {
      text += '[' + QByteArray(kRootNames[static_cast<int>(key.root)]);
      // Spaces and backslashes stay readable; characters such as ']' and '=' are percent-encoded.
      if (!key.path.isEmpty()) text += '\\' + QUrl::toPercentEncoding(key.path, " \\");
      text += "]\n";
      for (const auto& [fname, v] : key.values) {
        // An '@' inside a name is written as %40, so a bare @ marks only the default value.
        text += v.name.isEmpty() ? QByteArray("@") : QUrl::toPercentEncoding(v.name, QByteArray(), "@");
        // For example, the text "hi" stored through RegText gives name=1:686900.
        text += '=' + QByteArray::number(v.value.type) + ':' + v.value.data.toHex() + '\n';
      }
    }
    out.write(text);
    return out.commit();
  }

 private:
  void Load() {
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return;
    // std::map nodes stay put while other keys are added, so current stays valid across later
    // Create calls.
    KeyEntry* current = nullptr;
    while (!in.atEnd()) {
      // readLine keeps the newline; trimmed removes it along with any carriage return.
      const QByteArray line = in.readLine().trimmed();
      if (line.startsWith('[') && line.endsWith(']')) {
        current = nullptr;
        // A header with an unknown root leaves current null, so the values under it are skipped.
        const QString full = QUrl::fromPercentEncoding(line.mid(1, line.size() - 2));
        const QString rootName = full.section('\\', 0, 0);
        for (int r = 0; r < 3; ++r) {
          if (rootName == kRootNames[r]) current = &Create(static_cast<RegRoot>(r), full.section('\\', 1));
        }
        continue;
      }
      // The line splits at its first '=' and then at the first ':' after it; hex data holds
      // neither character, and encoded names hold no '='.
      const int eq = line.indexOf('='), colon = line.indexOf(':', eq + 1);
      if (!current || eq < 0 || colon < 0) continue;
      bool ok = false;
      const std::uint32_t type = line.mid(eq + 1, colon - eq - 1).toUInt(&ok);
      if (!ok) continue;
      const QByteArray rawName = line.left(eq);
      // A later line with the same folded name replaces an earlier one.
      const QString name = rawName == "@" ? QString() : QUrl::fromPercentEncoding(rawName);
      current->values[name.toCaseFolded()] =
          NamedValue{name, RegValue{type, QByteArray::fromHex(line.mid(colon + 1))}};
    }
  }

  QString file_;
  std::map<QString, KeyEntry> keys_;
};

}  // namespace

// Appends one NUL, so RegText("ab") is three bytes long.
QByteArray RegText(const QString& text) { return text.toUtf8() + '\0'; }

std::optional<Registry::Key> Registry::OpenKey(RegRoot root, const QString& path) const {
  Store store(file_);
  // An empty path opens the root even when the file holds no entry for it. Otherwise the stored
  // spelling is returned, not the caller's.
  if (Normal(path).isEmpty()) return Key{root, QString()};
  if (const KeyEntry* entry = store.Find(root, path)) return Key{root, entry->path};
  return std::nullopt;
}

std::optional<Registry::Key> Registry::CreateKey(RegRoot root, const QString& path) {
  Store store(file_);
  const KeyEntry& entry = store.Create(root, path);
  const Key key{root, entry.path};
  // The store is discarded on return, so a failed save leaves the file unchanged.
  if (!store.Save()) return std::nullopt;
  return key;
}

bool Registry::SetDefaultText(const Key& key, const QString& subKey, const QString& text) {
  Store store(file_);
  // An empty subKey leaves a trailing backslash that Normal removes, so the value goes on key
  // itself.
  const QString path = Normal(key.path + '\\' + subKey);
  store.Create(key.root, path).values[QString()] = NamedValue{QString(), {kRegSz, RegText(text)}};
  return store.Save();
}

bool Registry::SetValue(const Key& key, const QString& name, const RegValue& value) {
  Store store(file_);
  KeyEntry& entry = store.Create(key.root, key.path);
  auto it = entry.values.find(name.toCaseFolded());
  // The first spelling of a name is kept: setting "Path" after "PATH" stores the value under PATH.
  const QString kept = it == entry.values.end() ? name : it->second.name;
  entry.values[name.toCaseFolded()] = NamedValue{kept, value};
  return store.Save();
}

std::optional<RegValue> Registry::QueryValue(const Key& key, const QString& name) const {
  Store store(file_);
  // Reads without creating anything; an unknown key or name gives nothing rather than an empty
  // value.
  const KeyEntry* entry = store.Find(key.root, key.path);
  if (!entry) return std::nullopt;
  auto it = entry->values.find(name.toCaseFolded());
  if (it == entry->values.end()) return std::nullopt;
  return it->second.value;
}

}  // namespace platform
