// Which paragraphs past the end of a change Qt reports still hold their
// lines: what Qt itself does to a paragraph's lines, its revision and its
// data when it changes the paragraph, and what it reports for an undo that
// puts back list paragraphs; then the box layout's check that a paragraph's
// lines were laid out for what it holds now, told of changes shorter than
// the ones made.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "long_text.h"
#include "platform/box/box_layout.h"

namespace platform {
namespace {

// --- what Qt does ---

// A paragraph as a layout finds it when Qt reports a change.
struct Seen {
  int lines = 0;
  int revision = 0;
  bool data = false;  // the data set on it before the change is still there
  int format = -1, mark = -1;
};

class MarkedData : public QTextBlockUserData {};

// A layout that notes each report and what every paragraph holds at that
// moment, then lays every paragraph out in one line per 400 px.
class ReportNotes : public QAbstractTextDocumentLayout {
 public:
  using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
  struct Report {
    int from, removed, added;
    std::vector<Seen> paragraphs;
  };
  std::vector<Report> reports;

  void draw(QPainter*, const PaintContext&) override {}
  int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return {}; }
  QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
  QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

 protected:
  void documentChanged(int from, int removed, int added) override {
    Report r{from, removed, added, {}};
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
      r.paragraphs.push_back({b.layout()->lineCount(), b.revision(), dynamic_cast<MarkedData*>(b.userData()) != nullptr,
                              b.blockFormatIndex(), b.charFormatIndex()});
      QTextLayout* tl = b.layout();
      tl->beginLayout();
      for (QTextLine line = tl->createLine(); line.isValid(); line = tl->createLine()) line.setLineWidth(400);
      tl->endLayout();
    }
    reports.push_back(std::move(r));
  }
};

// Paragraphs "zero", "one two", "three", "four", each laid out, given data
// and the revision -7.
struct Noted {
  QTextDocument doc;
  ReportNotes* notes = new ReportNotes(&doc);
  Noted() {
    doc.setDocumentLayout(notes);
    QTextCursor(&doc).insertText(QStringLiteral("zero\none two\nthree\nfour"));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      b.setRevision(-7);
      b.setUserData(new MarkedData);
    }
    notes->reports.clear();
  }
  QTextCursor In(int paragraph, int offset, int anchorOffset = -1) {
    const int at = doc.findBlockByNumber(paragraph).position();
    QTextCursor c(&doc);
    c.setPosition(at + (anchorOffset < 0 ? offset : anchorOffset));
    c.setPosition(at + offset, QTextCursor::KeepAnchor);
    return c;
  }
};

// Qt leaves every paragraph it changes with the lines laid out before, and
// with the data set on it, until a layout lays it out again, and its report
// of such a change alone reaches into the paragraph. It sets the revision of
// a paragraph whose text it writes to its own count of changes, never below
// zero; an undo or a redo sets back the revision the paragraph had before
// the step's last write into it, the redo with the text written again. A
// change of formats leaves the revision: a paragraph format, a mark or a
// list moves the paragraph's format numbers, a character's format alone
// does not.
TEST(QtReport, AChangedParagraphHoldsItsOldLinesAtTheReport) {
  enum class Revision { kQtsOwn, kKept };
  struct Row {
    const char* change;
    std::function<void(Noted&)> make;
    Revision atChange, atUndo;  // at the redo as at the undo
    bool movesANumber;
  };
  const Row rows[] = {
      {"a character typed", [](Noted& n) { n.In(1, 3).insertText(QStringLiteral("x")); }, Revision::kQtsOwn,
       Revision::kKept, false},
      {"a character taken out", [](Noted& n) { n.In(1, 1, 0).removeSelectedText(); }, Revision::kQtsOwn,
       Revision::kKept, false},
      // Two writes in one step: its undo and redo end on the revision the
      // second write found, Qt's own.
      {"a character replaced by another",
       [](Noted& n) {
         QTextCursor c = n.In(1, 1, 0);
         c.beginEditBlock();
         c.removeSelectedText();
         c.insertText(QStringLiteral("O"));
         c.endEditBlock();
       },
       Revision::kQtsOwn, Revision::kQtsOwn, false},
      {"the paragraph format changed",
       [](Noted& n) {
         QTextBlockFormat f;
         f.setLeftMargin(30);
         n.In(1, 0).mergeBlockFormat(f);
       },
       Revision::kKept, Revision::kKept, true},
      {"the mark's size changed",
       [](Noted& n) {
         QTextCharFormat f;
         f.setFontPointSize(36);
         n.In(1, 0).mergeBlockCharFormat(f);
       },
       Revision::kKept, Revision::kKept, true},
      {"a bullet given", [](Noted& n) { n.In(1, 0).createList(QTextListFormat::ListDisc); }, Revision::kKept,
       Revision::kKept, true},
      {"a character's size changed",
       [](Noted& n) {
         QTextCharFormat f;
         f.setFontPointSize(36);
         n.In(1, 1, 0).mergeCharFormat(f);
       },
       Revision::kKept, Revision::kKept, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.change);
    Noted n;
    const QTextBlock paragraph = n.doc.findBlockByNumber(1);
    const int format = paragraph.blockFormatIndex(), mark = paragraph.charFormatIndex();
    const auto revisionIs = [](int revision, Revision expected) {
      return expected == Revision::kKept ? revision == -7 : revision >= 0;
    };
    enum Step { kChange, kUndo, kRedo };
    for (const Step step : {kChange, kUndo, kRedo}) {
      SCOPED_TRACE(step == kChange ? "the change" : step == kUndo ? "its undo" : "its redo");
      if (step == kChange) r.make(n);
      if (step == kUndo) n.doc.undo();
      if (step == kRedo) n.doc.redo();
      ASSERT_EQ(n.notes->reports.size(), 1u);
      const ReportNotes::Report report = n.notes->reports[0];
      n.notes->reports.clear();
      const Seen seen = report.paragraphs.at(1);
      EXPECT_EQ(seen.lines, 1) << "the old lines are gone";
      EXPECT_TRUE(seen.data);
      EXPECT_LE(report.from, paragraph.position() + paragraph.length() - 1);
      EXPECT_GE(report.from + report.added, paragraph.position()) << "the report misses the paragraph";
      EXPECT_TRUE(revisionIs(seen.revision, step == kChange ? r.atChange : r.atUndo)) << "revision " << seen.revision;
      const bool moved = seen.format != format || seen.mark != mark;
      EXPECT_EQ(moved, step != kUndo && r.movesANumber);
    }
  }
}

// An undo that puts back list paragraphs can be reported short, in one of
// two shapes, the lengths adding up in both: with less than nothing removed
// and an added count too short, or with removed not below zero and an end
// before characters whose formats the same step changed further on.
// Past the reported end, a paragraph that still holds the lines laid out
// before may have changed, and another be put back new, without lines or
// data; a paragraph whose characters' formats alone changed keeps every
// number a layout can read of it: its revision, its length and its format
// and mark's numbers.
TEST(QtReport, AnUndoThatPutsBackListParagraphsIsReportedShort) {
  enum class Shape {
    kRemovedBelowZero,
    kEndingBeforeTheFormat,  // removed not below zero
  };
  enum class Past {
    kPutBackNew,          // no lines, no data
    kMarkChanged,         // its old lines, its data, another mark
    kCharactersFormatted  // its old lines, its data, all its numbers as they were
  };
  struct Row {
    const char* name;
    QString text;
    int bullets;
    bool markedLast;        // the last paragraph's mark is 36 pt
    int start, endBlock, endOffset;  // the deletion
    int formatted;          // the paragraph whose first two characters the step formats after it, or -1
    Shape shape;
    int past;               // the paragraph past the reported end that changed
    Past changed;
  };
  const QString opening = QStringLiteral("kemon achhen ami bhalo");
  const QString paragraphs = opening + QStringLiteral("\nw one\nw two\nw three\nplain a\nplain b\nplain c\nab\n") +
                             opening.left(2) + QString(300, QLatin1Char('x')) + QStringLiteral("\nshort");
  const Row rows[] = {
      {"ab, cd, ef and an empty paragraph in a large mark, ab bulleted; the whole text deleted",
       QStringLiteral("ab\ncd\nef\n"), 1, true, 0, 3, 0, -1, Shape::kRemovedBelowZero, 3, Past::kMarkChanged},
      {"a bulleted paragraph and three more, three plain ones, ab, a paragraph that begins as the first and a "
       "short one; from 2 characters into the first to 2 into the one that begins alike",
       paragraphs, 4, false, 2, 8, 2, -1, Shape::kRemovedBelowZero, 8, Past::kPutBackNew},
      {"the same paragraphs; from 2 characters into the first to the fourth, then the first two characters of "
       "the sixth given another size",
       paragraphs, 4, false, 2, 3, 0, 5, Shape::kEndingBeforeTheFormat, 5, Past::kCharactersFormatted},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QTextDocument doc;
    auto* notes = new ReportNotes(&doc);
    doc.setDocumentLayout(notes);
    QTextCursor c(&doc);
    c.insertText(r.text);
    if (r.markedLast) {
      QTextCharFormat big;
      big.setFontPointSize(36);
      c.setBlockCharFormat(big);
    }
    QTextCursor list(&doc);
    list.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, r.bullets - 1);
    list.createList(QTextListFormat::ListDisc);
    doc.clearUndoRedoStacks();
    const int length = doc.characterCount();
    const int formattedAt = r.formatted < 0 ? -1 : doc.findBlockByNumber(r.formatted).position();
    QTextCursor sel(&doc);
    sel.beginEditBlock();
    sel.setPosition(r.start);
    const int end = doc.findBlockByNumber(r.endBlock).position() + r.endOffset;
    sel.setPosition(end, QTextCursor::KeepAnchor);
    sel.removeSelectedText();
    if (formattedAt >= 0) {
      QTextCursor two(&doc);
      two.setPosition(formattedAt - (end - r.start));
      two.setPosition(formattedAt - (end - r.start) + 2, QTextCursor::KeepAnchor);
      QTextCharFormat size;
      size.setFontPointSize(30);
      two.mergeCharFormat(size);
    }
    sel.endEditBlock();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) b.setUserData(new MarkedData);
    const int lengthBefore = doc.characterCount();
    const int markBefore = doc.lastBlock().charFormatIndex();
    const QTextBlock formatted = formattedAt < 0 ? QTextBlock() : doc.findBlock(formattedAt - (end - r.start));
    const Seen formattedBefore = formatted.isValid()
                                     ? Seen{1, formatted.revision(), true, formatted.blockFormatIndex(),
                                            formatted.charFormatIndex()}
                                     : Seen{};
    const int formattedLength = formatted.isValid() ? formatted.length() : 0;
    notes->reports.clear();
    doc.undo();
    ASSERT_EQ(doc.toPlainText(), r.text);
    ASSERT_EQ(doc.characterCount(), length);
    ASSERT_EQ(notes->reports.size(), 1u);
    const ReportNotes::Report& report = notes->reports[0];
    EXPECT_EQ(report.added - report.removed, length - lengthBefore);
    if (r.shape == Shape::kRemovedBelowZero) {
      EXPECT_LT(report.removed, 0);
    } else {
      EXPECT_GE(report.removed, 0);
      EXPECT_LE(report.from + report.added, formattedAt) << "the report reaches the characters formatted";
    }
    const QTextBlock past = doc.findBlockByNumber(r.past);
    EXPECT_EQ(doc.findBlock(report.from + report.added).next(), past) << "the report reaches another paragraph";
    const Seen seen = report.paragraphs.at(static_cast<size_t>(r.past));
    switch (r.changed) {
      case Past::kPutBackNew:
        EXPECT_EQ(seen.lines, 0);
        EXPECT_FALSE(seen.data);
        break;
      case Past::kMarkChanged:
        EXPECT_EQ(seen.lines, 1);
        EXPECT_TRUE(seen.data);
        EXPECT_NE(seen.mark, markBefore);
        break;
      case Past::kCharactersFormatted:
        EXPECT_EQ(seen.lines, 1);
        EXPECT_TRUE(seen.data);
        EXPECT_EQ(seen.revision, formattedBefore.revision);
        EXPECT_EQ(seen.format, formattedBefore.format);
        EXPECT_EQ(seen.mark, formattedBefore.mark);
        EXPECT_EQ(past.length(), formattedLength);
        EXPECT_NE(past.begin().fragment().charFormat().fontPointSize(), 30) << "the format is not taken back";
        break;
    }
  }
}

// A paragraph's revision keeps 31 bits: the lowest it holds is -2^30.
TEST(QtReport, ARevisionKeeps31Bits) {
  QTextDocument doc;
  QTextBlock block = doc.firstBlock();
  block.setRevision(-(1 << 30));
  EXPECT_EQ(block.revision(), -(1 << 30));
  block.setRevision(-(1 << 30) - 1);
  EXPECT_NE(block.revision(), -(1 << 30) - 1);
}

// --- the box layout's check ---

// A box layout that is told of the next change what `told` says, not what
// Qt reports: a change shorter than the one made, as Qt reports some undos.
class ToldLayout : public BoxLayout {
 public:
  using BoxLayout::BoxLayout;
  struct Report {
    int from, removed, added;
  };
  std::optional<Report> told;

 protected:
  void documentChanged(int from, int removed, int added) override {
    if (told) {
      const Report r = *std::exchange(told, std::nullopt);
      BoxLayout::documentChanged(r.from, r.removed, r.added);
      return;
    }
    BoxLayout::documentChanged(from, removed, added);
  }
};

// Paragraphs "ab", then `middle`, then "tail", laid out 400 px wide.
struct Told {
  QTextDocument doc;
  ToldLayout* layout = new ToldLayout(&doc);
  explicit Told(const QString& middle) {
    doc.setDocumentLayout(layout);
    doc.setTextWidth(400);
    QTextCursor(&doc).insertText(QStringLiteral("ab\n") + middle + QStringLiteral("\ntail"));
    doc.clearUndoRedoStacks();
    (void)layout->documentSize();
  }
  QTextCursor At(int pos) {
    QTextCursor c(&doc);
    c.setPosition(pos);
    return c;
  }
};

// A key typed into the first paragraph, and with it a change of the middle
// one, told as the key alone: the middle paragraph is laid out again where
// its text, its paragraph format or its mark changed, and kept only where
// nothing did, for an empty, a short and a long paragraph alike. A long one
// laid out again takes none of its old pieces: the report does not say
// where in it the text changed (with them, the piece that held the replaced
// character would serve again).
TEST(KeptLines, OnlyAParagraphThatHoldsWhatItWasLaidOutForIsKept) {
  struct Change {
    const char* name;
    std::function<void(Told&, int at, int length)> make;
    bool changes;
  };
  const Change changes[] = {
      {"a character replaced by another (typed and taken out again where there is none)",
       [](Told& t, int at, int length) {
         QTextCursor c = t.At(at + length / 2);
         if (length > 0) c.deleteChar();
         c.insertText(QStringLiteral("W"));
         if (length == 0) c.deletePreviousChar();
       },
       true},
      {"the paragraph format changed",
       [](Told& t, int at, int) {
         QTextBlockFormat f;
         f.setLeftMargin(40);
         t.At(at).mergeBlockFormat(f);
       },
       true},
      {"the mark's size changed",
       [](Told& t, int at, int) {
         QTextCharFormat f;
         f.setFontPointSize(36);
         t.At(at).mergeBlockCharFormat(f);
       },
       true},
      {"nothing changed", [](Told&, int, int) {}, false},
  };
  const struct {
    const char* name;
    QString text;
  } middles[] = {{"an empty paragraph", QString()},
                 {"a short paragraph", QStringLiteral("one two three")},
                 {"a long paragraph", LongParagraphText(6000, 3)}};
  for (const auto& middle : middles) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(middle.name) + ", " + change.name);
      Told t(middle.text);
      const int at = t.doc.findBlockByNumber(1).position();
      QTextCursor key = t.At(1);
      key.beginEditBlock();
      key.insertText(QStringLiteral("x"));
      change.make(t, at + 1, static_cast<int>(middle.text.size()));
      t.layout->told = ToldLayout::Report{1, 0, 1};
      key.endEditBlock();
      ASSERT_FALSE(t.layout->told) << "the change was not reported";
      EXPECT_EQ(t.layout->LastChangeLaidOut(), std::pair(0, change.changes ? 1 : 0));
      EXPECT_EQ(t.layout->CheckPieces().toStdString(), "");
    }
  }
}

// A change reported with fewer than none removed says nothing of where the
// old text it changed ends: no piece of a long paragraph laid out before it
// serves after it, not even one whose place the report would put past the
// change. (A report of the same lengths as the change, a character of the
// paragraph replaced, whose start plus its removed count, one less than
// nothing, falls on the paragraph's start: all of its old pieces lie at or
// past that end.)
TEST(KeptLines, AReportWithLessThanNothingRemovedHandsNoPieceOn) {
  Told t(LongParagraphText(9000, 5));
  const int at = t.doc.findBlockByNumber(1).position();
  QTextCursor c = t.At(at + 7000);
  c.beginEditBlock();
  c.deleteChar();
  c.insertText(QStringLiteral("W"));
  t.layout->told = ToldLayout::Report{at + 1, -1, -1};
  c.endEditBlock();
  (void)t.layout->LayOutBetween(0, 1e9);
  EXPECT_EQ(t.layout->CheckPieces().toStdString(), "");
}

}  // namespace
}  // namespace platform
