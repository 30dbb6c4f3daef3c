/*
 * Picks the record file's folder, then reads or overwrites the fixed-length record at the start of
 * that file; a read yields zeros wherever the file falls short.
 */
#include "app/settings_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

QString SettingsRecordPath(const QString& programFolder, const QString& dataFolder) {
  const QString name = "Vemlo.dat";
  const QFileInfo existing(QDir(programFolder).filePath(name));
  // An existing file decides by its own write permission and a missing one by its folder's, so a
  // read-only file in a writable folder still sends the record to dataFolder.
  const bool usable = existing.exists() ? existing.isWritable() : QFileInfo(programFolder).isWritable();
  // With an empty dataFolder the program-folder path comes back even when it cannot be written.
  if (usable || dataFolder.isEmpty()) return existing.filePath();
  return QDir(dataFolder).filePath(name);
}

SettingsRecord ReadSettingsRecord(const QString& path) {
  SettingsRecord record;
  QFile file(path);
  if (!file.exists()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    file.open(QIODevice::WriteOnly);  // created empty; a failure leaves the record zero
    return record;
  }
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return record;
  const QByteArray head = file.read(kRecordLength);
  // A 100-byte file fills bytes 0 to 99 and leaves the rest zero, the welcome byte at 530
  // included.
  for (int i = 0; i < head.size(); ++i) record.bytes[i] = static_cast<std::uint8_t>(head[i]);
  return record;
}

bool WriteSettingsRecord(const QString& path, const SettingsRecord& record) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // ReadWrite opens without truncating, so seeking to 0 and writing kRecordLength bytes keeps any
  // tail past the record.
  if (!file.open(QIODevice::ReadWrite)) return false;
  const QByteArray bytes(reinterpret_cast<const char*>(record.bytes.data()), kRecordLength);
  return file.seek(0) && file.write(bytes) == kRecordLength && file.flush();
}

}  // namespace app
