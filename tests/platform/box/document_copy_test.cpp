// The copy of a document that the print lays out: what Qt's own clone keeps
// of a paragraph, and that CopyDocument keeps every paragraph whole.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <memory>
#include <sstream>
#include <string>

#include "platform/document_copy.h"
#include "platform/text_format.h"

namespace platform {
namespace {

// Empty where `copy` holds the paragraphs of `source`: each one's text, its
// character formats, its paragraph format, its mark's format and its list
// (the list of the paragraph before, or another); else what differs,
// paragraph by paragraph.
std::string CopyAgainstSource(const QTextDocument& source, const QTextDocument& copy) {
  std::ostringstream s;
  QTextBlock a = source.begin(), b = copy.begin();
  for (int n = 0; a.isValid() && b.isValid(); a = a.next(), b = b.next(), ++n) {
    const auto differs = [&](const char* what) { s << "paragraph " << n << ": " << what << "; "; };
    if (a.text() != b.text()) differs("the text");
    QTextBlockFormat fa = a.blockFormat(), fb = b.blockFormat();
    fa.clearProperty(QTextFormat::ObjectIndex);
    fb.clearProperty(QTextFormat::ObjectIndex);
    if (fa != fb) differs("the paragraph format");
    if (a.charFormat() != b.charFormat()) differs("the mark's format");
    QTextBlock::iterator ia = a.begin(), ib = b.begin();
    for (; !ia.atEnd() && !ib.atEnd(); ++ia, ++ib) {
      if (ia.fragment().position() != ib.fragment().position() ||
          ia.fragment().charFormat() != ib.fragment().charFormat()) {
        differs("a character format");
        break;
      }
    }
    if (ia.atEnd() != ib.atEnd()) differs("the runs of character formats");
    const QTextList* la = a.textList();
    const QTextList* lb = b.textList();
    if (!la != !lb) {
      differs(la ? "the list is lost" : "a list is added");
    } else if (la) {
      if (la->format() != lb->format()) differs("the list's format");
      // (Where the paragraph before lost its list or gained one, that is said there.)
      const QTextList* before = a.previous().isValid() ? a.previous().textList() : nullptr;
      const QTextList* copiedBefore = b.previous().isValid() ? b.previous().textList() : nullptr;
      if (!before == !copiedBefore && (before == la) != (copiedBefore == lb))
        differs("the list is another than the paragraph before's");
    }
  }
  if (a.isValid() != b.isValid()) s << "another count of paragraphs; ";
  if (source.defaultFont() != copy.defaultFont()) s << "the default font; ";
  if (source.pageSize() != copy.pageSize()) s << "the page size; ";
  if (source.rootFrame()->frameFormat() != copy.rootFrame()->frameFormat()) s << "the frame's format; ";
  std::string found = s.str();
  if (!found.empty()) found.resize(found.size() - 2);
  return found;
}

// Three bulleted paragraphs of 10-point text, one of them the paragraph
// under test at `place` (0, 1 or 2): right aligned, indented, hanging, its
// mark 72 points, and holding `text`.
std::unique_ptr<QTextDocument> Source(int place, const QString& text) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setPageSize(QSizeF(500, 700));
  QTextCharFormat small;
  small.setFontPointSize(10);
  QTextCharFormat large;
  large.setFontPointSize(72);
  QTextCursor c(doc.get());
  for (int i = 0; i < 3; ++i) {
    if (i > 0) c.insertBlock(QTextBlockFormat(), small);
    c.setBlockCharFormat(small);
    if (i == place) {
      QTextBlockFormat format;
      format.setAlignment(Qt::AlignRight);
      format.setLeftMargin(30);
      SetFirstLineTwips(format, -360, false);
      c.setBlockFormat(format);
      c.setBlockCharFormat(large);
      c.insertText(text, large);
    } else {
      c.insertText(QStringLiteral("rice"), small);
    }
  }
  c.setPosition(0);
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  SetBullet(c, true);
  return doc;
}

struct CloneCase {
  const char* name;
  int place;
  const char* text;
  bool cloneKeeps;
};

void PrintTo(const CloneCase& c, std::ostream* os) { *os << c.name; }

class DocumentCopy : public testing::TestWithParam<CloneCase> {};

// Qt's clone loses an empty first paragraph's paragraph format, mark format
// and list, and only that paragraph's; CopyDocument keeps them.
TEST_P(DocumentCopy, KeepsEveryParagraphWhereQtsCloneLosesTheEmptyFirst) {
  const CloneCase& c = GetParam();
  const auto source = Source(c.place, QString::fromLatin1(c.text));
  const std::unique_ptr<QTextDocument> cloned(source->clone());
  const std::string byClone = CopyAgainstSource(*source, *cloned);
  if (c.cloneKeeps) {
    EXPECT_EQ(byClone, "");
  } else {
    EXPECT_EQ(byClone,
              "paragraph 0: the paragraph format; paragraph 0: the mark's format; paragraph 0: "
              "the list is lost");
  }
  const std::unique_ptr<QTextDocument> copy(CopyDocument(*source));
  EXPECT_EQ(CopyAgainstSource(*source, *copy), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentCopy,
                         testing::Values(CloneCase{"emptyFirst", 0, "", false},
                                         CloneCase{"emptyMiddle", 1, "", true},
                                         CloneCase{"emptyLast", 2, "", true},
                                         CloneCase{"firstWithText", 0, "x", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A document that is one empty paragraph, bulleted or not: its copy holds
// that paragraph with its formats. (Qt's clone crashes on the bulleted one.)
TEST(DocumentCopyOfAnEmptyDocument, KeepsItsParagraph) {
  for (bool bulleted : {false, true}) {
    SCOPED_TRACE(bulleted);
    QTextDocument source;
    source.setPageSize(QSizeF(500, 700));
    QFont font = source.defaultFont();
    font.setPointSize(15);
    source.setDefaultFont(font);
    QTextFrameFormat frame = source.rootFrame()->frameFormat();
    frame.setMargin(7);
    source.rootFrame()->setFrameFormat(frame);
    QTextCursor c(&source);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter);
    format.setRightMargin(20);
    c.setBlockFormat(format);
    QTextCharFormat large;
    large.setFontPointSize(72);
    c.setBlockCharFormat(large);
    if (bulleted) SetBullet(c, true);
    const std::unique_ptr<QTextDocument> copy(CopyDocument(source));
    EXPECT_TRUE(copy->isEmpty());
    EXPECT_EQ(CopyAgainstSource(source, *copy), "");
  }
}

}  // namespace
}  // namespace platform
