/*
 * Loads and saves documents in one of two builds: with the RTF library, both calls pass straight
 * to the platform's reader and writer; without it, loading takes plain text one byte at a time and
 * saving always fails.
 */
#include "app/doc_files.h"

#ifdef TALVENOR_HAVE_RTF
#include "platform/rtf/document_io.h"

namespace app {
bool LoadDocument(const QString& path, QTextDocument& doc) {
  return platform::LoadDocumentFile(path, doc);
}
bool SaveDocumentFile(const QString& path, const QTextDocument& doc) {
  return platform::SaveRtfFile(path, doc);
}
}  // namespace app

#else
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>

#include "platform/text_format.h"

namespace app {

bool LoadDocument(const QString& path, QTextDocument& doc) {
  const QString upper = path.right(3).toUpper();
  if (upper == "QXD" || upper == "RTF") return false;
  const QFileInfo info(path);
  constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
  if (!info.isFile() || info.size() > kMaxBytes) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  QString text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto code = static_cast<engine::GlyphCode>(static_cast<unsigned char>(c));
    // Each byte is one glyph code; CR is dropped and LF ends a paragraph, so "ab\r\nc" gives the
    // paragraphs "ab" and "c".
    if (code == '\r') continue;
    text += code == '\n' ? QChar(QChar::ParagraphSeparator) : platform::StoredChar(code);
  }
  // The document is cleared only here, so every earlier false leaves it as it was.
  doc.clear();
  QTextCursor(&doc).insertText(text);
  return true;
}

bool SaveDocumentFile(const QString&, const QTextDocument&) { return false; }

}  // namespace app
#endif
