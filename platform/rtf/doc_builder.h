// Fills a QTextDocument paragraph by paragraph and run by run, the way both
// file readers need it: glyphs arrive one at a time, formats change between
// them, and a paragraph's own format is known only when it ends.
#pragma once
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf_parser.h"
#include "platform/text_format.h"

namespace platform {

// The family text takes when it names no font: the document's default font,
// which is what the box shows it in.
QString DefaultFamily(const QTextDocument& doc);

class DocBuilder {
 public:
  // Empties doc; loading a file is not an edit the user can undo.
  explicit DocBuilder(QTextDocument& doc);
  ~DocBuilder();
  DocBuilder(const DocBuilder&) = delete;
  DocBuilder& operator=(const DocBuilder&) = delete;

  // The format of the glyphs added from now on.
  void SetCharFormat(const QTextCharFormat& format);
  void AddGlyph(int code);
  // Ends the current paragraph; props, when given, become its block format.
  // The next paragraph starts only when something is added to it, so that a
  // file's closing paragraph mark can be dropped by Finish.
  void EndParagraph(const ParaProps* props);
  // Ends the last paragraph. keep_last_break: a paragraph mark at the very end
  // is followed by an empty paragraph (plain text); otherwise it only closes
  // the last paragraph (RTF).
  void Finish(const ParaProps* props, bool keep_last_break);

 private:
  void Flush();
  void StartPendingParagraph();

  QTextDocument& doc_;
  QTextCursor cursor_;
  QTextCharFormat format_;
  QString run_;
  bool paragraph_empty_ = true;
  bool break_pending_ = false;
  bool undo_was_enabled_;
  BulletLists bullets_;
};

}  // namespace platform
