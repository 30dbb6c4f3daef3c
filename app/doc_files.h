// Reading and writing document files. A build without the RTF reader and
// writer opens plain text only and cannot save.
#pragma once
#include <QString>
#include <QTextDocument>

namespace app {

// RTF or plain text by the name; only regular files of a sane size. False on
// failure, and the document is then unchanged.
bool LoadDocument(const QString& path, QTextDocument& doc);
// Always RTF, whatever the name; the old file stays whole on failure.
bool SaveDocumentFile(const QString& path, const QTextDocument& doc);

}  // namespace app
