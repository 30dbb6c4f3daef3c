// A copy of a document that lays out and prints as the document does.
#pragma once
#include <QTextDocument>

namespace platform {

// A copy of `source`: every paragraph with its text, its character formats,
// its paragraph format, its mark's format and its list, and the document's
// page size, default font, text option and frame. Qt's QTextDocument::clone
// leaves an empty first paragraph without its paragraph format, mark format
// and list, and crashes on an empty document whose paragraph is a list's.
QTextDocument* CopyDocument(const QTextDocument& source, QObject* parent = nullptr);

}  // namespace platform
