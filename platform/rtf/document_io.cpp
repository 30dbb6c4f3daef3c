#include "platform/rtf/document_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/rtf/doc_builder.h"

namespace platform {

bool IsRtfName(const QString& path) {
  const QString ext = path.right(3).toUpper();
  return ext == QLatin1String("QXD") || ext == QLatin1String("RTF");
}

void ReadPlainText(const QByteArray& bytes, QTextDocument& doc) {
  DocBuilder builder(doc);
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r' || byte == '\n') {
      if (byte == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
      builder.EndParagraph(nullptr);
    } else {
      builder.AddGlyph(byte);
    }
  }
  builder.Finish(nullptr, true);
}

bool LoadDocumentFile(const QString& path, QTextDocument& doc, qint64 maxBytes) {
  // A FIFO or a device would block the open or the read, or never end.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > maxBytes) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) return false;
  if (!IsRtfName(path)) {
    ReadPlainText(bytes, doc);
    return true;
  }
  if (!bytes.startsWith("{\\rtf")) return false;
  return ReadRtf(bytes, doc);
}

SaveResult SaveRtfFile(const QString& path, const QTextDocument& doc, qint64 maxBytes) {
  const QByteArray bytes = WriteRtf(doc);
  if (bytes.size() > maxBytes) return SaveResult::TooLarge;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return SaveResult::Failed;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return SaveResult::Failed;
  }
  return file.commit() ? SaveResult::Saved : SaveResult::Failed;
}

}  // namespace platform
