// Qt's QTextDocument::clone of an empty document whose one paragraph is a
// list's: the copy's paragraph is handed the list's number in the source's
// store of formats. The test that runs this expects it to be killed; where
// it returns, Qt copies such a document, and CopyDocument's own way for an
// empty document may go.
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextListFormat>
#include <memory>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTextDocument doc;
  QTextListFormat format;
  format.setStyle(QTextListFormat::ListDisc);
  QTextCursor(&doc).createList(format);
  const std::unique_ptr<QTextDocument> copy(doc.clone());
  return copy->isEmpty() ? 0 : 1;
}
