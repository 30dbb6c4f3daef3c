// Document files: RTF for .qxd and .rtf names, plain text for any other name.
// Glyph codes travel as single bytes in both formats; inside the QTextDocument
// each one is the character StoredChar gives it.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTextDocument>

namespace platform {

// Files larger than this are refused rather than loaded.
inline constexpr qint64 kMaxDocumentFileBytes = 64 * 1024 * 1024;

// True when the file name's last three characters, upper-cased, are "QXD" or "RTF".
bool IsRtfName(const QString& path);
// Replaces doc's content. false (doc left empty) when the bytes are not RTF.
bool ReadRtf(const QByteArray& bytes, QTextDocument& doc);
QByteArray WriteRtf(const QTextDocument& doc);
void ReadPlainText(const QByteArray& bytes, QTextDocument& doc);
// Opens a document file as RTF or plain text by its name. Only regular files
// of at most maxBytes (the parameter is there for tests). On failure returns
// false and leaves doc unchanged.
bool LoadDocumentFile(const QString& path, QTextDocument& doc,
                      qint64 maxBytes = kMaxDocumentFileBytes);
enum class SaveResult { Saved, TooLarge, Failed };
// Saves as RTF: the whole file is written beside the old one and synced, then
// takes its name (through a link, the linked file's), keeping its owner and
// group where the user may give them and its permission bits (set-id bits
// aside). The file is written unnamed where the file system allows it, so a
// save killed while it writes leaves nothing; what killed saves of the same
// document left elsewhere (hidden files beside it, named by a marker and a
// digest of its name) the next save removes, unless a running save holds it.
// Unless it returns Saved, no other file is left and the old file stays byte
// for byte as it was; the one exception is a failure to sync the folder after
// the rename, reported as Failed with the new file in place. Only a document
// name that the look at it finds missing is saved as a new file; any other
// failure of that look fails the save before anything is made. A document whose
// file would be larger than the load limit, maxBytes, is refused before
// anything is written (TooLarge): what is saved can be opened. Every step
// happens in the folder opened at the start, wherever it is moved meanwhile.
SaveResult SaveRtfFile(const QString& path, const QTextDocument& doc,
                       qint64 maxBytes = kMaxDocumentFileBytes);

// Called by every program that saves, at start-up before any thread starts.
// Under a limit on the size of files (ulimit -f, or one a login or a service
// sets), a write past it fails as a write to a full disk does, and the save
// reports it: by default the signal the kernel sends then ends the program,
// with every unsaved edit.
void ReportFileSizeLimitAsWriteFailure();

}  // namespace platform
