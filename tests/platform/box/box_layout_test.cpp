// The box's own layout against Qt's QTextDocumentLayout: two typing boxes of
// one size hold the same document, one laid out by Qt, the other by
// BoxLayout, and everything the user can see or touch must come out the same:
// line breaks, line and paragraph geometry, caret rectangles, cursor moves by
// line, where clicks land, and the painted pixels. A failure names the
// document, the size, the block, the line and both values; images that differ
// are written to a temporary directory.
#include "platform/box/box_layout.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextList>
#include <stdexcept>

#include "glyphs.h"
#include "layout_compare.h"

namespace platform {
namespace {

using namespace layout_test;

// --- documents ---

// A family no machine has: Qt draws another one in its place.
constexpr const char* kMissingFamily = "Nonexistent Family 7Q";

struct Row {
  const char* name;
  Fill fill;
};

// Each paragraph's mark is in the size of its first run, as a file read back
// gives it: Qt sizes a bullet by the paragraph's mark, the box by its first
// character.
void FillTall(Writer& w) {
  const auto points = [](int i) { return 10.0 + i % 4 * 3; };
  for (int i = 0; i < 40; ++i) {
    w.Run(Words(3 + i % 11, 500 + i), {.points = points(i)});
    if (i % 5 == 1) w.Run(Words(2, 600 + i), {.bold = true});
    if (i % 7 == 3) w.Indents(720, -360, 360);
    if (i % 9 == 4) w.Bullets();
    if (i % 6 == 5) w.Align(Qt::AlignHCenter);
    if (i < 39) w.Para({.points = points(i + 1)});
  }
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"ShortParagraphs",
       [](Writer& w) {
         w.Run(Words(5, 1)).Para().Run(Words(3, 2)).Para().Run(Stored({'a', 0xE0, 'b'})).Para();
         w.Run(Words(8, 3));
       }},
      {"CharacterFormats",
       [](Writer& w) {
         w.Run(Words(4, 10))
             .Run(Words(3, 11), {.family = "DejaVu Serif", .points = 8})
             .Run(Words(2, 12), {.family = "DejaVu Sans", .points = 28, .bold = true})
             .Run(Words(3, 13), {.family = kMissingFamily, .points = 14, .italic = true})
             .Run(Words(3, 14), {.family = "DejaVu Sans Mono", .points = 10, .underline = true})
             .Run(Words(4, 15), {.points = 18,
                                 .bold = true,
                                 .italic = true,
                                 .underline = true,
                                 .color = QColor(200, 30, 30)})
             .Run(Words(5, 16));
         // One tall glyph in the second line of small ones.
         w.Para().Run(Words(9, 17), {.points = 9}).Run(Stored({0xC5}), {.points = 26});
         w.Run(Words(12, 18), {.points = 9});
         w.Para().Run(Words(10, 19), {.family = "DejaVu Serif",
                                      .points = 16,
                                      .italic = true,
                                      .color = QColor(20, 90, 200)});
         w.Para().Run(Words(6, 20), {.family = kMissingFamily, .points = 11, .underline = true});
       }},
      {"Alignment",
       [](Writer& w) {
         w.Run(Words(30, 30)).Align(Qt::AlignLeft).Para();
         w.Run(Words(30, 31)).Align(Qt::AlignRight).Para();
         w.Run(Words(2, 32)).Align(Qt::AlignRight).Para();
         w.Run(Words(30, 33)).Align(Qt::AlignHCenter).Para();
         w.Run(Words(2, 34)).Run(Words(1, 35), {.points = 22}).Align(Qt::AlignHCenter).Para();
         w.Run(Words(4, 36) + Repeat(" ", 30)).Align(Qt::AlignRight);
       }},
      {"Indents",
       [](Writer& w) {
         w.Run(Words(30, 40)).Indents(720, 0, 0).Para();
         w.Run(Words(30, 41)).Indents(0, 0, 1440).Para();
         w.Run(Words(30, 42)).Indents(0, 720, 0).Para();
         w.Run(Words(30, 43)).Indents(720, -540, 0).Para();
         w.Run(Words(30, 44)).Indents(360, 360, 360).Para();
         w.Run(Words(20, 45)).Indents(720, 0, 720).Align(Qt::AlignHCenter).Para();
         w.Run(Words(20, 46)).Indents(0, 720, 0).Align(Qt::AlignRight).Para();
         // Wider than a narrow box leaves.
         w.Run(Words(10, 47)).Indents(2880, 0, 1440);
       }},
      {"Bullets",
       [](Writer& w) {
         w.Run(Words(3, 50)).Para().Run(Words(25, 51)).Para().Run(Words(6, 52)).Bullets(3).Para();
         w.Run(Words(25, 53)).Bullets().Indents(720, -360, 0).Para();
         w.Run(Words(20, 54)).Indents(360, -360, 0).Bullets().Para();
         w.Bullets().Para();  // an empty bulleted paragraph
         w.Run(Words(15, 55)).Indents(0, 360, 0).Bullets().Para();
         w.Run(Words(6, 56), {.points = 20}).Bullets().Para();
         // Coloured and large from its paragraph mark on, bullet included.
         const Look green{.points = 16, .color = QColor(30, 140, 40)};
         w.Run(Words(3, 58)).Para(green).Run(Words(8, 59), green).Indents(720, -360, 0).Bullets();
         w.Para().Run(Words(12, 57));
       }},
      {"LongParagraph",
       [](Writer& w) {
         w.Run(Words(300, 60)).Run(Words(20, 61), {.bold = true}).Run(Words(300, 62));
         w.Para().Run(Words(5, 63));
       }},
      {"EmptyParagraphs",
       [](Writer& w) {
         w.Run(Stored({'a', 'b', 'c'})).Para().Para().Para().Run(Words(4, 70)).Para();
       }},
      {"EmptyDocument", [](Writer&) {}},
      {"Tabs",
       [](Writer& w) {
         w.Run("\t" + Stored({'a', 'b'}) + "\t" + Stored({0xE2, 'c'}) + "\t\t" + Words(2, 80));
         w.Para().Run(Words(3, 81)).Run("\t", {.points = 24}).Run(Words(3, 82));
         w.Para().Run("\t" + Words(3, 83) + "\t" + Words(2, 84)).Indents(720, -360, 0);
         w.Para().Run(Words(2, 85) + "\t" + Words(2, 86)).Align(Qt::AlignHCenter);
         w.Para().Run(Repeat("\t", 12) + Words(4, 87));
       }},
      {"LongWord",
       [](Writer& w) {
         w.Run(LongWord(300, 90)).Para();
         w.Run(Words(2, 91) + LongWord(200, 92) + " " + Words(3, 93)).Para();
         w.Run(LongWord(60, 94), {.points = 20}).Indents(360, 360, 0);
       }},
      {"SpacesAndSpecialGlyphs",
       [](Writer& w) {
         // Runs of spaces, a no-break space joining words, soft hyphens
         // inside words; the box holds them as the codes 0xA0 and 0xAD.
         w.Run(Stored({'a'}) + Repeat(" ", 60) + Stored({'b'})).Para();
         QString joined;
         for (int i = 0; i < 12; ++i) joined += LongWord(5, 100 + i) + Stored({0xA0});
         w.Run(joined).Para();
         QString hyphened;
         for (int i = 0; i < 10; ++i)
           hyphened += LongWord(6, 110 + i) + Stored({0xAD}) + LongWord(7, 120 + i) + " ";
         w.Run(hyphened).Para();
         w.Run(Repeat(" ", 80)).Para();
         w.Run(Words(6, 130) + Repeat(" ", 40) + Words(6, 131));
       }},
      {"Tall", FillTall},
  };
  return rows;
}

const Row& RowNamed(const std::string& name) {
  for (const Row& r : Rows())
    if (name == r.name) return r;
  throw std::runtime_error("no row " + name);
}

// --- the checks ---

void CompareBlocks(Boxes& b, Findings& f) {
  QTextDocument *qd = b.qt->document(), *xd = b.box->document();
  if (qd->blockCount() != xd->blockCount()) {
    f.Add("block count", "qt " + std::to_string(qd->blockCount()) + ", box " +
                             std::to_string(xd->blockCount()));
    return;
  }
  for (QTextBlock q = qd->begin(), x = xd->begin(); q.isValid(); q = q.next(), x = x.next()) {
    const std::string block = "block " + std::to_string(q.blockNumber()) + " (pos " +
                              std::to_string(q.position()) + ", length " +
                              std::to_string(q.length()) + ")";
    // Asking for the rectangle lays the block out, as QTextEdit relies on
    // when it reads a block's lines for the caret.
    QRectF qr = Layout(b.qt)->blockBoundingRect(q), xr = Layout(b.box)->blockBoundingRect(x);
    if (!Near(qr, xr)) f.Add("blockBoundingRect", block + ": qt " + Show(qr) + ", box " + Show(xr));
    QTextLayout *ql = q.layout(), *xl = x.layout();
    if (ql->lineCount() != xl->lineCount()) {
      f.Add("line count", block + ": qt " + std::to_string(ql->lineCount()) + " lines, box " +
                              std::to_string(xl->lineCount()));
    }
    for (int i = 0; i < std::min(ql->lineCount(), xl->lineCount()); ++i) {
      QTextLine a = ql->lineAt(i), c = xl->lineAt(i);
      const std::string line = block + " line " + std::to_string(i);
      if (a.textStart() != c.textStart() || a.textLength() != c.textLength()) {
        f.Add("line breaks", line + ": qt from column " + std::to_string(a.textStart()) +
                                 " length " + std::to_string(a.textLength()) +
                                 ", box from column " + std::to_string(c.textStart()) +
                                 " length " + std::to_string(c.textLength()));
      }
      if (!Near(a.rect(), c.rect()) || !Near(a.naturalTextWidth(), c.naturalTextWidth())) {
        std::ostringstream s;
        s << line << ": qt rect " << Show(a.rect()) << " natural width " << a.naturalTextWidth()
          << ", box rect " << Show(c.rect()) << " natural width " << c.naturalTextWidth();
        f.Add("line geometry (in its block's layout)", s.str());
      }
    }
  }
}

// Every position in a small document; in a large one a sample and every
// line's ends.
std::vector<int> Positions(QTextDocument* doc) {
  std::vector<int> out;
  const int end = doc->characterCount() - 1;
  const int step = end <= 800 ? 1 : 13;
  for (int p = 0; p <= end; p += step) out.push_back(p);
  if (step > 1) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      QTextLayout* l = b.layout();
      for (int i = 0; i < l->lineCount(); ++i) {
        out.push_back(b.position() + l->lineAt(i).textStart());
        out.push_back(b.position() + l->lineAt(i).textStart() + l->lineAt(i).textLength());
      }
    }
    out.push_back(end);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return out;
}

void CompareCarets(Boxes& b, Findings& f) {
  QTextDocument *qd = b.qt->document(), *xd = b.box->document();
  if (qd->characterCount() != xd->characterCount()) {
    f.Add("character count", "qt " + std::to_string(qd->characterCount()) + ", box " +
                                 std::to_string(xd->characterCount()));
    return;
  }
  static const std::pair<QTextCursor::MoveOperation, const char*> kMoves[] = {
      {QTextCursor::Up, "Up"},
      {QTextCursor::Down, "Down"},
      {QTextCursor::StartOfLine, "StartOfLine"},
      {QTextCursor::EndOfLine, "EndOfLine"}};
  for (int p : Positions(qd)) {
    QTextCursor qc(qd), xc(xd);
    qc.setPosition(p);
    xc.setPosition(p);
    QRect qr = b.qt->cursorRect(qc), xr = b.box->cursorRect(xc);
    if (!Near(qr, xr)) f.Add("caret rectangle", Where(qd, p) + ": qt " + Show(qr) + ", box " + Show(xr));
    for (auto [op, name] : kMoves) {
      QTextCursor qm = qc, xm = xc;
      qm.movePosition(op);
      xm.movePosition(op);
      if (qm.position() != xm.position()) {
        f.Add("cursor move by line", Where(qd, p) + ": " + name + " goes to qt " +
                                         Where(qd, qm.position()) + ", box pos " +
                                         std::to_string(xm.position()));
      }
    }
  }
}

// A grid over the whole viewport: left of the text, right of line ends,
// between paragraphs, above the first line and below the last.
void CompareHits(Boxes& b, Findings& f) {
  const QSize vp = b.qt->viewport()->size();
  const QPointF scroll(b.qt->horizontalScrollBar()->value(), b.qt->verticalScrollBar()->value());
  QTextDocument* qd = b.qt->document();
  // Every third row, and the rows on and around each shown line's edges,
  // where a click changes lines or paragraphs.
  std::vector<int> rows;
  for (int y = 0; y < vp.height(); y += 3) rows.push_back(y);
  for (QTextBlock block = qd->begin(); block.isValid(); block = block.next()) {
    const QRectF r = Layout(b.qt)->blockBoundingRect(block).translated(-scroll);
    if (r.bottom() < 0 || r.top() > vp.height()) continue;
    QTextLayout* l = block.layout();
    for (int i = 0; i < l->lineCount(); ++i) {
      for (qreal edge : {r.top() + l->lineAt(i).y(), r.top() + l->lineAt(i).rect().bottom()}) {
        const int y = static_cast<int>(std::floor(edge));
        for (int row : {y - 1, y, y + 1}) rows.push_back(row);
      }
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int y : rows) {
    if (y < 0 || y >= vp.height()) continue;
    for (int x = 0; x < vp.width(); x += 5) {
      const QPoint pt(x, y);
      const std::string at = "viewport point " + Show(QPointF(pt));
      int q = b.qt->cursorForPosition(pt).position(), c = b.box->cursorForPosition(pt).position();
      if (q != c) {
        f.Add("click position (cursorForPosition)",
              at + ": qt " + Where(qd, q) + ", box pos " + std::to_string(c));
      }
      q = Layout(b.qt)->hitTest(pt + scroll, Qt::ExactHit);
      c = Layout(b.box)->hitTest(pt + scroll, Qt::ExactHit);
      if (q != c) {
        f.Add("exact hit (hitTest ExactHit)", at + ": qt " + std::to_string(q) + ", box " +
                                                  std::to_string(c));
      }
    }
  }
}

// Everything but clicks and the caret, with neither box focused.
void CompareAll(Boxes& b, const std::string& where) {
  Findings f(where);
  CompareFrame(b, f);
  CompareBlocks(b, f);
  CompareCarets(b, f);
  CompareHits(b, f);
  ComparePages(b, "no caret", f);
}

// The selection from a third of the text to two thirds, across paragraphs
// where there are several.
void CompareSelectionPainting(Boxes& b, Findings& f) {
  const int end = b.qt->document()->characterCount() - 1;
  b.Both([&](TypingBox& t) {
    QTextCursor c(t.document());
    c.setPosition(end / 3);
    c.setPosition(2 * end / 3, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
  });
  ComparePages(b, "selection", f);
  b.Both([](TypingBox& t) { t.setTextCursor(QTextCursor(t.document())); });
}

// The caret drawn steadily in each box in turn.
void CompareCaretPainting(Boxes& b, int pos, Findings& f) {
  QStyleHints* hints = QGuiApplication::styleHints();
  const int flash = hints->cursorFlashTime();
  hints->setCursorFlashTime(0);
  b.Both([&](TypingBox& t) {
    QTextCursor c(t.document());
    c.setPosition(pos);
    t.setTextCursor(c);
  });
  b.qt->setFocus();
  Settle();
  QImage q = Grab(b.qt->viewport());
  b.box->setFocus();
  Settle();
  QImage x = Grab(b.box->viewport());
  b.Unfocus();
  hints->setCursorFlashTime(flash);
  CompareImages(q, x, "caret at " + std::to_string(pos), f);
}

// Real mouse clicks at a few telling points; the caret lands on both alike.
void CompareClicks(Boxes& b, Findings& f) {
  QTextDocument* qd = b.qt->document();
  const QSize vp = b.qt->viewport()->size();
  auto caretCentre = [&](int pos) {
    QTextCursor c(qd);
    c.setPosition(pos);
    return b.qt->cursorRect(c).center() + QPoint(2, 0);
  };
  const QTextBlock first = qd->begin();
  const QRect firstCaret = b.qt->cursorRect(QTextCursor(first));
  QTextCursor lastLine(qd);
  lastLine.movePosition(QTextCursor::End);
  const QRect endCaret = b.qt->cursorRect(lastLine);
  const QRectF firstRect = Layout(b.qt)->blockBoundingRect(first);
  const std::pair<const char*, QPoint> points[] = {
      {"middle of the text", caretCentre((qd->characterCount() - 1) / 2)},
      {"right of the first line's end", QPoint(vp.width() - 3, firstCaret.center().y())},
      {"left of the last line", QPoint(1, endCaret.center().y())},
      {"between the first two paragraphs",
       QPoint(vp.width() / 3, int(firstRect.bottom()) - b.qt->verticalScrollBar()->value())},
      {"below the last line", QPoint(vp.width() / 2, vp.height() - 2)},
      {"above the first line", QPoint(vp.width() / 2, 1)},
  };
  for (auto [name, pt] : points) {
    if (!QRect(QPoint(0, 0), vp).contains(pt)) continue;
    QTest::mouseClick(b.qt->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseClick(b.box->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    Settle();
    QTextCursor q = b.qt->textCursor(), x = b.box->textCursor();
    if (q.position() != x.position() || q.anchor() != x.anchor()) {
      f.Add("mouse click", std::string(name) + " at " + Show(QPointF(pt)) + ": qt caret " +
                               Where(qd, q.position()) + " anchor " + std::to_string(q.anchor()) +
                               ", box caret pos " + std::to_string(x.position()) + " anchor " +
                               std::to_string(x.anchor()));
    }
  }
  b.Unfocus();
}

// --- the table ---

struct Size {
  const char* name;
  QSize size;
};
const Size kWide{"Wide", QSize(400, 300)};
const Size kNarrow{"Narrow", QSize(160, 300)};

struct Case {
  std::string row;
  Size size;
  Boxes::Install install;
};

std::string CaseName(const Case& c) {
  return c.row + c.size.name + (c.install == Boxes::Install::AfterFill ? "InstalledAfter" : "");
}

void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const Row& r : Rows())
    for (const Size& s : {kWide, kNarrow}) out.push_back({r.name, s, Boxes::Install::BeforeFill});
  for (const char* r : {"CharacterFormats", "Bullets", "LongParagraph"})
    out.push_back({r, kWide, Boxes::Install::AfterFill});
  return out;
}

class BoxLayoutMatchesQt : public testing::TestWithParam<Case> {};

TEST_P(BoxLayoutMatchesQt, Document) {
  const Case& c = GetParam();
  Boxes b(c.size.size, RowNamed(c.row).fill, c.install);
  ASSERT_TRUE(b.Ready()) << "window shown, layouts " << LayoutClass(b.qt) << " and "
                         << LayoutClass(b.box);
  const std::string where = CaseName(c);
  CompareAll(b, where);
  Findings f(where);
  CompareSelectionPainting(b, f);
  if (b.Active()) {
    CompareCaretPainting(b, (b.qt->document()->characterCount() - 1) / 2, f);
    CompareClicks(b, f);
  } else {
    ADD_FAILURE() << where << ": the window never became active; caret and clicks unchecked";
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, BoxLayoutMatchesQt, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return CaseName(info.param);
                         });

// A document taller than the box, scrolled to the middle and to the end on
// both sides, then edited above what is shown and inside it.
TEST(BoxLayoutScrolled, MatchesQt) {
  for (const Size& size : {kWide, kNarrow}) {
    Boxes b(size.size, FillTall);
    ASSERT_TRUE(b.Ready());
    const std::string where = std::string("Tall") + size.name + "Scrolled";
    ASSERT_GT(b.qt->verticalScrollBar()->maximum(), 0) << where << ": the document fits the box";
    auto scrollTo = [&](int value) {
      b.Both([&](TypingBox& t) { t.verticalScrollBar()->setValue(value); });
    };
    const int max = b.qt->verticalScrollBar()->maximum();
    scrollTo(max / 2);
    CompareAll(b, where + "Middle");
    {
      Findings f(where + "Middle");
      if (b.Active()) CompareClicks(b, f);
      // The view keeps its place however the clicks scrolled it.
      scrollTo(max / 2);
      CompareSelectionPainting(b, f);
    }
    scrollTo(max);
    CompareAll(b, where + "End");

    // A paragraph written above what is shown; both views keep their value.
    scrollTo(max / 2);
    b.Both([](TypingBox& t) {
      QTextCursor c(t.document());
      c.insertText(Words(40, 700));
      c.insertBlock();
    });
    CompareAll(b, where + "MiddleAfterAnEditAbove");
    Findings f(where + "MiddleAfterAnEditAbove");
    CompareScreen(b, f);

    // An edit inside the view, at the caret the middle of the view holds.
    b.Both([&](TypingBox& t) {
      QTextCursor c = t.cursorForPosition(QPoint(t.viewport()->width() / 2,
                                                  t.viewport()->height() / 2));
      c.insertText(Words(25, 701), CharFormat({.points = 20}));
    });
    CompareAll(b, where + "MiddleAfterAnEditInView");
    CompareScreen(b, f);
  }
}

// Edits of a shown multi-paragraph document, through the box's own key path
// and its setters, each compared after it, then undone.
TEST(BoxLayoutEdits, FollowTheDocument) {
  Boxes b(QSize(220, 360), [](Writer& w) {
    w.Run(Words(12, 800)).Para();
    w.Run(Words(14, 801), {.points = 10}).Run(Words(3, 802), {.bold = true}).Para();
    w.Run(Words(9, 803)).Indents(360, -360, 0).Para();
    w.Run(Words(6, 804)).Bullets().Para();
    w.Run(Words(10, 805)).Align(Qt::AlignHCenter).Para();
    w.Run(Words(5, 806));
  });
  ASSERT_TRUE(b.Ready());
  auto caretAt = [](TypingBox& t, int block, int column, int selectTo = -1) {
    QTextCursor c(t.document()->findBlockByNumber(block));
    c.setPosition(c.position() + column);
    if (selectTo >= 0) c.setPosition(selectTo, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
  };
  struct Step {
    const char* name;
    std::function<void(TypingBox&)> act;
  };
  const Step steps[] = {
      {"TypingInParagraph1AddsALine",
       [&](TypingBox& t) {
         caretAt(t, 1, 5);
         QTest::keyClicks(&t, "typed into the middle of it");
       }},
      {"EnterInsideAWord",
       [&](TypingBox& t) {
         caretAt(t, 0, 7);
         QTest::keyClick(&t, Qt::Key_Return);
       }},
      {"BackspaceJoinsParagraphs3And4",
       [&](TypingBox& t) {
         caretAt(t, 4, 0);
         QTest::keyClick(&t, Qt::Key_Backspace);
       }},
      {"DeleteASelectionAcrossParagraphs",
       [&](TypingBox& t) {
         caretAt(t, 1, 3, t.document()->findBlockByNumber(2).position() + 4);
         QTest::keyClick(&t, Qt::Key_Delete);
       }},
      {"LargerFontOnARange",
       [&](TypingBox& t) {
         caretAt(t, 2, 0, t.document()->findBlockByNumber(2).position() + 12);
         t.SetSelFontSize(24);
       }},
      {"IndentsOnAParagraph",
       [&](TypingBox& t) {
         caretAt(t, 1, 2);
         t.SetSelIndent(720);
         t.SetSelHangingIndent(360);
       }},
      {"BulletsOnTwoParagraphs",
       [&](TypingBox& t) {
         caretAt(t, 0, 1, t.document()->findBlockByNumber(1).position() + 1);
         t.SetSelBullet(true);
       }},
      {"SeveralParagraphsWrittenAtOnce",
       [&](TypingBox& t) {
         caretAt(t, 2, 2);
         t.SetSelText(testing_glyphs::G({'x', ' ', 0xE5, 13, 10, 'y', 'y', 13, 10, 13, 10, 0xC1, 'z'}));
       }},
      {"EnterAndTypingAtTheEnd",
       [&](TypingBox& t) {
         t.moveCursor(QTextCursor::End);
         QTest::keyClick(&t, Qt::Key_Return);
         QTest::keyClicks(&t, "end");
       }},
      {"UndoEverything",
       [&](TypingBox& t) {
         while (t.document()->isUndoAvailable()) t.undo();
       }},
      {"RedoTwice",
       [&](TypingBox& t) {
         t.redo();
         t.redo();
       }},
  };
  for (const Step& step : steps) {
    b.Both(step.act);
    b.Unfocus();
    ASSERT_EQ(b.qt->toPlainText(), b.box->toPlainText()) << step.name;
    const std::string where = std::string("Edits/") + step.name;
    CompareAll(b, where);
    Findings f(where);
    CompareScreen(b, f);
  }
}

// A bullet's size comes from its paragraph's first character, however many
// stretches of that character's format Qt holds after it (Qt's first
// stretch reaches over all of them), and only an empty paragraph's from its
// mark.
TEST(BulletRect, IsSizedByTheFirstCharacterOrAnEmptyParagraphsMark) {
  QTextDocument doc;
  QTextCharFormat small, large;
  small.setFontPointSize(12);
  large.setFontPointSize(48);
  QTextCursor c(&doc);
  c.setBlockCharFormat(large);
  c.insertText(QStringLiteral("b"), small);
  // Characters written one by one in front of the last: each its own
  // stretch of Qt's store, all of one format.
  for (int i = 0; i < 50; ++i) {
    c.setPosition(1);
    c.insertText(QStringLiteral("a"), small);
  }
  c.movePosition(QTextCursor::End);
  c.insertBlock(QTextBlockFormat(), large);
  QTextCursor(&doc).createList(QTextListFormat::ListDisc);
  QTextCursor(doc.lastBlock()).createList(QTextListFormat::ListDisc);
  doc.setTextWidth(400);
  (void)doc.documentLayout()->documentSize();
  const auto side = [&](const QTextBlock& b) { return BulletRect(QPointF(), b, b.layout()).height(); };
  EXPECT_EQ(doc.firstBlock().begin().fragment().length(), 51);
  EXPECT_EQ(side(doc.firstBlock()), qreal(QFontMetrics(small.font()).lineSpacing() / 3));
  EXPECT_EQ(side(doc.lastBlock()), qreal(QFontMetrics(large.font()).lineSpacing() / 3));
}

// A bullet stands beside its paragraph's first word, whatever else the first
// line holds: its middle lies, within a pixel, above the baseline Qt draws
// the first character on by half that character's font's ascent less its
// descent, as on a line of that format alone, and left of the line. An empty
// paragraph's bullet stands where a character in its mark's format would
// put it. The baseline is read from the glyphs Qt lays out.
TEST(BulletRect, StandsBesideItsFirstWord) {
  struct Run {
    QString text;
    const char* family;
    qreal points;
  };
  struct Row {
    const char* name;
    std::vector<Run> runs;  // none: an empty paragraph in a mark of 20 pt
  };
  const char* english = "Times New Roman";
  const char* bangla = "Mirudo";
  const Row rows[] = {
      {"a later word at 28 pt",
       {{"buy fresh ", english, 12}, {"fish", english, 28}, {" today", english, 12}}},
      {"a later word at 72 pt",
       {{"buy fresh ", english, 12}, {"fish", english, 72}, {" today", english, 12}}},
      {"a later word of the same size in the other language's font",
       {{"kemon achhen ", bangla, 12}, {"ami", english, 12}, {" bhalo", bangla, 12}}},
      {"the first letter 8 pt in 24-pt text", {{"B", english, 8}, {"ig words", english, 24}}},
      {"a 36-pt first letter with 12-pt text", {{"B", english, 36}, {"ig words", english, 12}}},
      {"one size throughout", {{"buy fresh fish today", english, 12}}},
      {"an empty paragraph", {}},
  };
  const auto format = [](const char* family, qreal points) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromLatin1(family)});
    f.setFontPointSize(points);
    return f;
  };
  // One list paragraph of these runs in a mark of `mark`, laid out by the
  // box's layout.
  const auto make = [&](QTextDocument& doc, const std::vector<Run>& runs, const QTextCharFormat& mark,
                        Qt::Alignment align) {
    UseBoxLayout(&doc);
    QTextCursor c(&doc);
    QTextBlockFormat paragraph;
    paragraph.setAlignment(align);
    c.setBlockFormat(paragraph);
    c.setBlockCharFormat(mark);
    for (const Run& run : runs) c.insertText(run.text, format(run.family, run.points));
    c.createList(QTextListFormat::ListDisc);
    doc.setTextWidth(600);
    (void)doc.documentLayout()->documentSize();
  };
  for (const Row& r : rows) {
    for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
      const char* aligned = align == Qt::AlignLeft      ? "left"
                            : align == Qt::AlignHCenter ? "centred"
                                                        : "right";
      SCOPED_TRACE(testing::Message() << r.name << ", aligned " << aligned);
      const QTextCharFormat mark = r.runs.empty() ? format(english, 20) : format(english, 12);
      QTextDocument doc;
      make(doc, r.runs, mark, align);
      // The character whose baseline the bullet follows: the first, or in
      // an empty paragraph one written in its mark's format.
      const std::vector<Run> first =
          r.runs.empty() ? std::vector<Run>{{"x", english, 20}} : r.runs;
      QTextDocument held;
      if (r.runs.empty()) make(held, first, mark, align);
      const QTextLayout* tl = (r.runs.empty() ? held : doc).firstBlock().layout();
      const QList<QGlyphRun> glyphs = tl->glyphRuns(0, 1);
      ASSERT_FALSE(glyphs.isEmpty());
      ASSERT_FALSE(glyphs.front().positions().isEmpty());
      const QPointF glyph = tl->position() + glyphs.front().positions().front();
      const QFontMetricsF metrics(format(first.front().family, first.front().points).font());
      const qreal expected = glyph.y() - (metrics.ascent() - metrics.descent()) / 2;

      const QRectF bullet = BulletRect(QPointF(), doc.firstBlock(), doc.firstBlock().layout());
      ASSERT_FALSE(bullet.isNull());
      EXPECT_NEAR(bullet.center().y(), expected, 1.0) << "the baseline at " << glyph.y();
      // Within its first line, so that the repaint of a change that moves
      // it, which covers the line's old and new place, covers the bullet's.
      const QTextLine line = doc.firstBlock().layout()->lineAt(0);
      const qreal top = doc.firstBlock().layout()->position().y() + line.y();
      EXPECT_GE(bullet.top(), top);
      EXPECT_LE(bullet.bottom(), top + line.height());
      if (!r.runs.empty()) {
        EXPECT_LT(bullet.right(), glyph.x()) << "the bullet stands left of the first character";
      }
    }
  }
}

}  // namespace
}  // namespace platform
