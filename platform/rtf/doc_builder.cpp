/*
 * Builds a QTextDocument from streamed glyphs: they gather in run_, and Flush inserts them in one
 * call with format_ before any format change or paragraph end. EndParagraph only sets
 * break_pending_, and the next glyph or mark inserts the block, which lets Finish drop a closing
 * mark. The document is whole only after the destructor flushes and closes the edit block.
 */
#include "platform/rtf/doc_builder.h"

#include <QTextBlock>

#include "platform/text_format.h"

namespace platform {
namespace {

Qt::Alignment AlignmentOf(ParaAlign align) {
  switch (align) {
    case ParaAlign::Center: return Qt::AlignHCenter;
    case ParaAlign::Right: return Qt::AlignRight;
    case ParaAlign::Justify: return Qt::AlignJustify;
    case ParaAlign::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

QString DefaultFamily(const QTextDocument& doc) {
  const QFont font = doc.defaultFont();
  // The first of the font's families, or family() when that list is empty.
  return font.families().value(0, font.family());
}

DocBuilder::DocBuilder(QTextDocument& doc) : doc_(doc), undo_was_enabled_(doc.isUndoRedoEnabled()) {
  doc_.setUndoRedoEnabled(false);
  doc_.clear();
  cursor_ = QTextCursor(&doc_);
  // One edit block for the whole load: outside one, every insertion lays out
  // its line again to place the cursor.
  cursor_.beginEditBlock();
  run_.reserve(256);
}

DocBuilder::~DocBuilder() {
  Flush();
  cursor_.endEditBlock();
  doc_.setUndoRedoEnabled(undo_was_enabled_);
}

void DocBuilder::SetCharFormat(const QTextCharFormat& format) {
  Flush();
  format_ = format;
}

void DocBuilder::AddGlyph(int code) {
  if (break_pending_) StartPendingParagraph();
  // The buffer never holds 10 or 13: insertText would turn them into block breaks.
  run_.append(StoredChar(static_cast<engine::GlyphCode>(code)));
  paragraph_empty_ = false;
}

void DocBuilder::Flush() {
  if (run_.isEmpty()) return;
  cursor_.insertText(run_, format_);
  run_.clear();
}

void DocBuilder::StartPendingParagraph() {
  break_pending_ = false;
  cursor_.insertBlock(QTextBlockFormat(), format_);
  paragraph_empty_ = true;
}

void DocBuilder::EndParagraph(const ParaProps* props) {
  if (break_pending_) StartPendingParagraph();
  Flush();
  // An empty paragraph has no text to carry a format, so the block's own char format keeps the one
  // in force at its mark.
  if (paragraph_empty_) cursor_.setBlockCharFormat(format_);
  if (props) {
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(props->align));
    block.setLeftMargin(DocUnitsFromTwips(props->left_twips));
    block.setRightMargin(DocUnitsFromTwips(props->right_twips));
    SetFirstLineTwips(block, props->first_twips, props->bullet);
    cursor_.setBlockFormat(block);
    // Only paragraphs given props touch bullets_: a bulleted one is added to the current run, any
    // other ends it, and a paragraph without props leaves the run as it is.
    if (props->bullet) bullets_.Add(cursor_);
    else bullets_.EndRun();
  }
  break_pending_ = true;
}

void DocBuilder::Finish(const ParaProps* props, bool keep_last_break) {
  if (!break_pending_ || keep_last_break) EndParagraph(props);
  break_pending_ = false;
}

}  // namespace platform
