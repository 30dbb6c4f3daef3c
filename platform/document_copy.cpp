#include "platform/document_copy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>

namespace platform {

QTextDocument* CopyDocument(const QTextDocument& source, QObject* parent) {
  QTextDocument* copy;
  if (source.isEmpty()) {
    // What clone takes over from the document, without its paragraph.
    copy = new QTextDocument(parent);
    copy->setDefaultFont(source.defaultFont());
    copy->setDefaultTextOption(source.defaultTextOption());
    copy->setIndentWidth(source.indentWidth());
    copy->setPageSize(source.pageSize());
    copy->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
  } else {
    copy = source.clone(parent);
  }
  // Every other paragraph clone copies whole; an empty first one is given
  // its formats and its list here.
  const QTextBlock first = source.firstBlock();
  if (first.length() == 1) {
    QTextCursor c(copy->firstBlock());
    QTextBlockFormat format = first.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex);  // an object of the source's
    c.setBlockFormat(format);
    c.setBlockCharFormat(first.charFormat());
    if (const QTextList* list = first.textList()) {
      // The list of the paragraph after it, where that is its list too.
      const QTextBlock copied = copy->firstBlock();
      QTextList* joined = first.next().textList() == list ? copied.next().textList() : nullptr;
      if (joined) {
        joined->add(copied);
      } else {
        c.createList(list->format());
      }
    }
  }
  copy->clearUndoRedoStacks();
  return copy;
}

}  // namespace platform
