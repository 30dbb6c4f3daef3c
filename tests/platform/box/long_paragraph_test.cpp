// Long paragraphs in the typing box. The box layout lays a paragraph of more
// than a few thousand characters out in pieces and leaves the paragraph's own
// QTextLayout empty, so the typing box places, moves, draws, blinks and
// scrolls to the caret there itself. Qt's QTextEdit lays such a paragraph out
// whole and is the truth: beside the box under test stands a typing box laid
// out by Qt's QTextDocumentLayout (no paragraph is long for it, so every key
// takes Qt's own path), holding the same document at the same size. Line
// breaks, caret rectangles, key moves, clicks, scrolling and the painting after
// edits must come out the same. Small thresholds give pieces in documents of a
// few thousand characters; the default ones a paragraph of 20,000.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QKeySequence>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/engine.h"
#include "glyphs.h"
#include "fresh_layout.h"
#include "layout_compare.h"
#include "long_text.h"
#include "platform/box/long_paragraph_caret.h"
#include "platform/document_copy.h"

namespace platform {
namespace {

using namespace layout_test;

// --- documents ---

// A long paragraph of `chars` characters: runs of words in changing
// character formats, one of them holding a word longer than a line.
void LongParagraph(Writer& w, int chars, unsigned seed) {
  static const Look kLooks[] = {
      {},
      {.points = 16},
      {.bold = true},
      {.family = "DejaVu Serif", .points = 9, .italic = true},
      {.points = 13, .underline = true, .color = QColor(200, 30, 30)},
      {.points = 20, .bold = true},
  };
  int written = 0;
  w.BeginEdit();
  for (int i = 0; written < chars; ++i) {
    QString run = Words(20 + i * 13 % 50, seed + static_cast<unsigned>(i));
    if (i == 2) run += LongWord(120, seed + 99) + " ";
    run.truncate(chars - written);
    w.Run(run, kLooks[i % 6]);
    written += static_cast<int>(run.size());
  }
  w.EndEdit();
}

struct Doc {
  const char* name;
  Pieces pieces;
  QSize size;
  Fill fill;
};

// Around each long paragraph: a paragraph whose lines run to the right edge,
// and between them one of two glyphs, so that a run of Up or Down keys
// crossing into or out of the long paragraph keeps its x through a short line.
const Doc kSmall{"SmallPieces", {300, 100}, QSize(360, 260), [](Writer& w) {
                   w.Run(Words(6, 1)).Para();
                   w.Run(Words(25, 2)).Para();
                   w.Run(Stored({'a', 'b'})).Para();
                   LongParagraph(w, 3000, 10);
                   w.Indents(360, 720, 360).Para();
                   w.Run(Stored({'c', 0xE3})).Para();
                   w.Run(Words(25, 3)).Para();
                   LongParagraph(w, 2000, 20);
                   w.Indents(720, -360, 0).Align(Qt::AlignHCenter).Para();
                   w.Run(Words(20, 4));
                 }};

const Doc kDefault{"DefaultPieces", {}, QSize(400, 300), [](Writer& w) {
                     w.Run(Words(6, 5)).Para();
                     w.Run(Words(25, 6)).Para();
                     w.Run(Stored({'a', 'b'})).Para();
                     LongParagraph(w, 20000, 30);
                     w.Indents(360, 720, 360).Para();
                     w.Run(Stored({'c', 0xE3})).Para();
                     w.Run(Words(25, 7)).Para();
                     LongParagraph(w, 6000, 40);
                     w.Indents(720, -360, 0);
                   }};

// The document starts and ends inside long paragraphs.
const Doc kEnds{"LongAtBothEnds", {300, 100}, QSize(300, 220), [](Writer& w) {
                  LongParagraph(w, 1500, 50);
                  w.Para().Run(Stored({'c', 0xE3})).Para();
                  w.Run(Words(25, 8)).Para();
                  LongParagraph(w, 1500, 60);
                  w.Indents(0, 360, 360);
                }};

void PrintTo(const Doc& d, std::ostream* os) { *os << d.name; }
std::string DocName(const testing::TestParamInfo<Doc>& info) { return info.param.name; }

// --- reading both sides ---

QPointF Scroll(TypingBox* t) {
  return {qreal(t->horizontalScrollBar()->value()), qreal(t->verticalScrollBar()->value())};
}

BoxLayout* BoxLayoutIn(TypingBox* t) { return BoxLayoutOf(t->document()); }

// Where the box draws the caret for a position, in viewport coordinates.
QRectF BoxCaret(TypingBox* t, int pos) {
  return BoxLayoutIn(t)->CaretRect(pos).translated(-Scroll(t));
}

// Qt's laid-out lines of a block. Asking for the block's rectangle lays it
// out, as QTextEdit does before it reads a block's lines.
QTextLayout* QtLines(TypingBox* qt, const QTextBlock& block) {
  Layout(qt)->blockBoundingRect(block);
  return block.layout();
}
QTextLayout* QtLines(TypingBox* qt, int blockNumber) {
  return QtLines(qt, qt->document()->findBlockByNumber(blockNumber));
}

// A position on Qt's line `line` of a block (negative: counted from its
// end), `fraction` of the way along the line's text.
int OnLine(TypingBox* qt, int blockNumber, int line, double fraction) {
  const QTextBlock b = qt->document()->findBlockByNumber(blockNumber);
  const QTextLayout* tl = QtLines(qt, b);
  const int n = tl->lineCount();
  const QTextLine l = tl->lineAt(std::clamp(line < 0 ? n + line : line, 0, n - 1));
  const int along = std::min(static_cast<int>(fraction * l.textLength()), l.textLength() - 1);
  return b.position() + l.textStart() + std::max(0, along);
}

int BlockStart(Boxes& b, int number) {
  return b.qt->document()->findBlockByNumber(number).position();
}
int BlockEnd(Boxes& b, int number) {
  const QTextBlock block = b.qt->document()->findBlockByNumber(number);
  return block.position() + block.length() - 1;
}
int Middle(Boxes& b, int number) { return (BlockStart(b, number) + BlockEnd(b, number)) / 2; }

// The paragraphs the box lays out in pieces.
std::vector<int> LongBlocks(TypingBox* box) {
  std::vector<int> out;
  for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
    if (BoxLayoutIn(box)->IsLong(b)) out.push_back(b.blockNumber());
  return out;
}

// Puts the caret (and the anchor) at the same place in both boxes.
void Place(Boxes& b, int pos, int anchor = -1) {
  b.Both([&](TypingBox& t) {
    QTextCursor c(t.document());
    c.setPosition(anchor < 0 ? pos : anchor);
    c.setPosition(pos, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
  });
}

void ScrollBoth(Boxes& b, int value) {
  b.Both([&](TypingBox& t) { t.verticalScrollBar()->setValue(value); });
}

// Scrolls both boxes so that a position's Qt line is the view's `row`th line
// from the top (a negative row: from the bottom, -1 being the last).
void ScrollToLine(Boxes& b, int pos, int row) {
  const QTextBlock block = b.qt->document()->findBlock(pos);
  const QRectF br = Layout(b.qt)->blockBoundingRect(block);
  const QTextLine line = QtLines(b.qt, block)->lineForTextPosition(pos - block.position());
  const qreal top = br.top() + line.y();
  const int height = b.qt->viewport()->height();
  const int value = row >= 0 ? static_cast<int>(top - row * line.height())
                             : static_cast<int>(std::ceil(top + (-row) * line.height())) - height;
  ScrollBoth(b, value);
}

void Keys(Boxes& b, const QString& typed) {
  b.Both([&](TypingBox& t) { QTest::keyClicks(&t, typed); });
}
void Key(Boxes& b, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  b.Both([&](TypingBox& t) { QTest::keyClick(&t, key, mods); });
}

// Qt's text control shows its caret after an editing key even in a widget
// without the focus; the focus passing through each box puts every caret
// out.
void HideCarets(Boxes& b) {
  b.qt->setFocus();
  Settle();
  b.box->setFocus();
  Settle();
  b.Unfocus();
}

std::string Cursor(const QTextCursor& c) {
  return "pos " + std::to_string(c.position()) + " anchor " + std::to_string(c.anchor());
}

// --- the checks ---

// The caret rectangle the box draws against the one Qt's QTextEdit gives,
// and the box's line against Qt's, at every position; or, with a stride, at
// every stride-th position, at every line's ends and at every position near
// `around`.
void CompareLines(Boxes& b, Findings& f, int stride = 1, int around = -1) {
  QTextDocument* qd = b.qt->document();
  if (b.qt->toPlainText() != b.box->toPlainText()) {
    f.Add("text", "the two documents differ");
    return;
  }
  constexpr int kNear = 200;
  const BoxLayout* layout = BoxLayoutIn(b.box);
  const QPointF scroll = Scroll(b.box);
  for (QTextBlock block = qd->begin(); block.isValid(); block = block.next()) {
    const QRectF br = Layout(b.qt)->blockBoundingRect(block);
    const QTextLayout* tl = block.layout();
    int k = 0;  // Qt's line of the position, found as lineForTextPosition does
    for (int rel = 0; rel < block.length(); ++rel) {
      while (k + 1 < tl->lineCount() &&
             rel >= tl->lineAt(k).textStart() + tl->lineAt(k).textLength())
        ++k;
      const QTextLine line = tl->lineCount() ? tl->lineAt(k) : QTextLine();
      const int pos = block.position() + rel;
      const bool lineEnd = line.isValid() && (rel == line.textStart() ||
                                              rel + 1 == line.textStart() + line.textLength());
      if (rel % stride != 0 && !lineEnd && std::abs(pos - around) > kNear) continue;
      QTextCursor c(qd);
      c.setPosition(pos);
      const QRectF qr = b.qt->cursorRect(c);
      const QRectF xr = layout->CaretRect(pos).translated(-scroll);
      if (!Near(qr, xr))
        f.Add("caret rectangle", Where(qd, pos) + ": qt " + Show(qr) + ", box " + Show(xr));
      if (!line.isValid()) continue;
      const BoxLayout::Line x = layout->LineAt(pos);
      const int start = block.position() + line.textStart();
      const int end = start + line.textLength();
      if (x.start != start || x.end != end) {
        f.Add("line", Where(qd, pos) + ": qt from " + std::to_string(start) + " to " +
                          std::to_string(end) + ", box from " + std::to_string(x.start) +
                          " to " + std::to_string(x.end));
      }
      const QRectF qlr = line.rect().translated(br.topLeft());
      if (!Near(qlr, x.rect))
        f.Add("line rectangle", Where(qd, pos) + ": qt " + Show(qlr) + ", box " + Show(x.rect));
    }
  }
}

// Qt's paths read a paragraph's own QTextLayout; had one of them laid a long
// paragraph out there, it would have read the whole paragraph for a key.
void CheckUnlaid(TypingBox* box, const std::string& after, Findings& f) {
  for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
    if (BoxLayoutIn(box)->IsLong(b) && b.layout()->lineCount() != 0) {
      f.Add("a long paragraph laid out whole",
            after + ": block " + std::to_string(b.blockNumber()) + " (" +
                std::to_string(b.length()) + " characters) holds " +
                std::to_string(b.layout()->lineCount()) + " lines of its own");
    }
  }
}

// The box's caret lies inside its viewport.
void CheckCaretShown(TypingBox* box, const std::string& after, Findings& f) {
  const QRectF caret = BoxCaret(box, box->textCursor().position());
  const QRectF view(QPointF(0, 0), QSizeF(box->viewport()->size()));
  if (caret.top() < -1e-6 || caret.bottom() > view.bottom() + 1e-6 || caret.left() < -1e-6 ||
      caret.left() > view.right()) {
    f.Add("caret out of view", after + ": caret " + Show(caret) + " in a viewport of " +
                                   Show(view) + ", scrolled to " + Show(Scroll(box)));
  }
}

// After a key, the same caret and anchor in both boxes, scrolled alike, the
// box's caret in view and its long paragraphs left to the box layout. True
// when the carets agree.
bool CompareAfterKey(Boxes& b, const std::string& step, Findings& f) {
  const QTextCursor q = b.qt->textCursor(), x = b.box->textCursor();
  CheckCaretShown(b.box, step, f);
  CheckUnlaid(b.box, step, f);
  if (q.position() != x.position() || q.anchor() != x.anchor()) {
    f.Add("key move", step + ": qt " + Cursor(q) + " (" + Where(b.qt->document(), q.position()) +
                          "), box " + Cursor(x));
    return false;
  }
  const int qv = b.qt->verticalScrollBar()->value(), xv = b.box->verticalScrollBar()->value();
  if (qv != xv) {
    f.Add("scrolled to the caret",
          step + ": qt scrolled to " + std::to_string(qv) + ", box to " + std::to_string(xv));
    return true;
  }
  // Where an input method's window goes.
  for (Qt::InputMethodQuery query : {Qt::ImCursorRectangle, Qt::ImAnchorRectangle}) {
    const QRect qr = b.qt->inputMethodQuery(query).toRect();
    const QRect xr = b.box->inputMethodQuery(query).toRect();
    if (!Near(QRectF(qr), QRectF(xr))) {
      f.Add(query == Qt::ImCursorRectangle ? "input method caret" : "input method anchor",
            step + ": qt " + Show(QRectF(qr)) + ", box " + Show(QRectF(xr)));
    }
  }
  return true;
}

// A fixture of two boxes holding one of the documents, with the box's long
// paragraphs checked to be long.
class LongParagraphs : public testing::TestWithParam<Doc> {
 protected:
  void SetUp() override {
    const Doc& d = GetParam();
    b_.emplace(d.size, d.fill, Boxes::Install::BeforeFill, d.pieces);
    ASSERT_TRUE(b_->Ready()) << "window shown, layouts " << LayoutClass(b_->qt) << " and "
                             << LayoutClass(b_->box);
    longs_ = LongBlocks(b_->box);
    ASSERT_FALSE(longs_.empty()) << d.name << ": no paragraph is laid out in pieces";
    for (int n : longs_) {
      ASSERT_GT(b_->qt->document()->findBlockByNumber(n).length(), d.pieces.longBlock)
          << d.name << ": block " << n << " is laid out in pieces but is not long";
    }
  }
  Boxes& B() { return *b_; }
  std::string Name() const { return GetParam().name; }
  std::optional<Boxes> b_;
  std::vector<int> longs_;  // the block numbers of the long paragraphs
};

// --- 1. line breaks and carets ---

TEST_P(LongParagraphs, LinesAndCaretsMatchQt) {
  Boxes& b = B();
  {
    Findings f(Name() + " at the top");
    CompareFrame(b, f);
    CompareLines(b, f);
    CheckUnlaid(b.box, "laying the document out", f);
  }
  // The middle of the first long paragraph at the top of the view.
  const int middle = OnLine(b.qt, longs_.front(), QtLines(b.qt, longs_.front())->lineCount() / 2, 0);
  ScrollToLine(b, middle, 0);
  Findings f(Name() + " scrolled to " + std::to_string(b.qt->verticalScrollBar()->value()));
  CompareFrame(b, f);
  CompareLines(b, f, 7);
  ComparePages(b, "every page", f);
}

// --- 2. edits ---

using Longs = const std::vector<int>&;

// An edit through the typing box, made alike in both boxes; `longs` are the
// long paragraphs before the first edit.
struct Edit {
  const char* name;
  std::function<void(Boxes&, const std::vector<int>& longs)> act;
};

const std::vector<Edit>& Edits() {
  using L = const std::vector<int>&;
  static const std::vector<Edit> edits = {
      {"TypeInTheMiddle",
       [](Boxes& b, L l) {
         Place(b, Middle(b, l[0]));
         Keys(b, "typed in ");
       }},
      {"DeleteARangeInOneLine",
       [](Boxes& b, L l) {
         Place(b, Middle(b, l[0]) + 10, Middle(b, l[0]) - 20);
         Key(b, Qt::Key_Delete);
       }},
      {"DeleteARangeOfManyLines",
       [](Boxes& b, L l) {
         const int from = BlockStart(b, l[0]) + (BlockEnd(b, l[0]) - BlockStart(b, l[0])) / 5;
         Place(b, from, from + 700);
         Key(b, Qt::Key_Delete);
       }},
      {"BackspaceAtALineStart",
       [](Boxes& b, L l) {
         Place(b, OnLine(b.qt, l[0], 9, 0));
         Key(b, Qt::Key_Backspace);
         Key(b, Qt::Key_Backspace);
       }},
      {"DeleteTheFirstLettersOfALine",
       [](Boxes& b, L l) {
         Place(b, OnLine(b.qt, l[0], 12, 0));
         for (int i = 0; i < 4; ++i) Key(b, Qt::Key_Delete);
       }},
      {"DeleteTheSpaceThatEndsALine",
       [](Boxes& b, L l) {
         Place(b, OnLine(b.qt, l[0], 15, 1.0));
         Key(b, Qt::Key_Delete);
       }},
      {"EnterSplitsIt",
       [](Boxes& b, L l) {
         Place(b, Middle(b, l[0]) + 3);
         Key(b, Qt::Key_Return);
       }},
      {"BackspaceJoinsItBack",
       [](Boxes& b, L l) {
         Place(b, BlockStart(b, l[0] + 1));
         Key(b, Qt::Key_Backspace);
       }},
      {"EnterLeavesAShortTail",
       [](Boxes& b, L l) {
         Place(b, BlockEnd(b, l[0]) - 40);
         Key(b, Qt::Key_Return);
       }},
      {"TypeAtTheTailsStart",
       [](Boxes& b, L l) {
         Place(b, BlockStart(b, l[0] + 1));
         Keys(b, "new");
       }},
      {"TypeAtTheTailsEnd",
       [](Boxes& b, L l) {
         Place(b, BlockEnd(b, l[0] + 1));
         Keys(b, " tail");
       }},
      {"BackspaceJoinsTheTailBack",
       [](Boxes& b, L l) {
         Place(b, BlockStart(b, l[0] + 1));
         Key(b, Qt::Key_Backspace);
       }},
      {"DeleteIntoTheNextParagraph",
       [](Boxes& b, L l) {
         Place(b, BlockStart(b, l[0] + 1) + 1, BlockEnd(b, l[0]) - 30);
         Key(b, Qt::Key_Delete);
       }},
      {"SeveralParagraphsWrittenIntoIt",
       [](Boxes& b, L l) {
         Place(b, Middle(b, l[0]) - 100);
         b.Both([](TypingBox& t) {
           t.SetSelText(testing_glyphs::G({'x', ' ', 0xE5, 13, 10, 'y', 'y', 13, 10, 0xC1, 'z'}));
         });
       }},
      {"UndoThat", [](Boxes& b, L) { Key(b, Qt::Key_Z, Qt::ControlModifier); }},
      {"LargerBoldTextOnARange",
       [](Boxes& b, L l) {
         Place(b, Middle(b, l[0]) + 250, Middle(b, l[0]) - 300);
         b.Both([](TypingBox& t) {
           t.SetSelFontSize(22);
           t.SetSelBold(true);
         });
         // The selection's painting has a test of its own.
         Place(b, Middle(b, l[0]) + 250);
       }},
      {"NewIndents",
       [](Boxes& b, L l) {
         Place(b, Middle(b, l[0]));
         b.Both([](TypingBox& t) {
           t.SetSelIndent(1080);
           t.SetSelHangingIndent(360);
           t.SetSelRightIndent(0);
         });
       }},
      {"TypeAtItsEnd",
       [](Boxes& b, L l) {
         Place(b, BlockEnd(b, l[0]));
         Keys(b, " the end");
       }},
      {"UndoThrice",
       [](Boxes& b, L) {
         for (int i = 0; i < 3; ++i) Key(b, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"RedoTwice",
       [](Boxes& b, L) {
         for (int i = 0; i < 2; ++i) Key(b, Qt::Key_Y, Qt::ControlModifier);
       }},
      {"UndoEverything",
       [](Boxes& b, L) {
         b.Both([](TypingBox& t) {
           while (t.document()->isUndoAvailable()) t.undo();
         });
       }},
      {"RedoEverything",
       [](Boxes& b, L) {
         b.Both([](TypingBox& t) {
           while (t.document()->isRedoAvailable()) t.redo();
         });
       }},
  };
  return edits;
}

// Past an edit whose new line breaks do not meet the old ones soon, the box
// lays the rest of a long paragraph out when the typing pauses, its height
// estimated until then: waits for that (the document as tall as Qt's).
void WaitForTheRest(Boxes& b) {
  // Where it never comes, the comparisons that follow tell.
  (void)QTest::qWaitFor(
      [&] { return Layout(b.qt)->documentSize() == Layout(b.box)->documentSize(); }, 1000);
  Settle();
}

// The same text, frame, lines and carets (densely near the caret), the same
// painting of the view, and Qt's paths kept out of the long paragraphs.
void CompareAfterEdit(Boxes& b, const std::string& where, Findings& f) {
  CompareFrame(b, f);
  CompareLines(b, f, 11, b.qt->textCursor().position());
  ComparePainting(b, "the view", f);
  CheckUnlaid(b.box, where, f);
}

// The edits run on the documents with a long paragraph between short ones.
class Edited : public LongParagraphs {};

// Each edit, compared once the typing pauses.
TEST_P(Edited, EditsMatchQt) {
  Boxes& b = B();
  for (const Edit& e : Edits()) {
    e.act(b, longs_);
    HideCarets(b);
    WaitForTheRest(b);
    const std::string where = Name() + " after " + e.name;
    ASSERT_EQ(b.qt->toPlainText(), b.box->toPlainText()) << where;
    Findings f(where);
    CompareAfterEdit(b, where, f);
  }
}

// Right after an edit whose line breaks do not meet the old ones soon
// (Backspace or Delete at a line start, a larger font), before the typing
// pauses, the lines past the few pieces laid out again are painted and
// answered for as far as the view, a caret place or a line move needs.
TEST_P(Edited, EditsAreShownAndAnsweredAtOnce) {
  Boxes& b = B();
  for (const Edit& e : Edits()) {
    e.act(b, longs_);
    HideCarets(b);
    const std::string where = Name() + " at once after " + e.name;
    Findings f(where);
    CompareAfterEdit(b, where, f);
    // Down through the lines past the edit, while in a long paragraph (out of
    // it, line moves are Qt's, which forget the run's x: tested apart). Not
    // after new indents: Qt's cursor keeps the place across it had before
    // the indents moved the text, the box moves from where the caret is now.
    for (int i = 1; i <= 12 && e.name != std::string("NewIndents") && b.box->textCursor().block().isValid() &&
                    BoxLayoutIn(b.box)->IsLong(b.box->textCursor().block());
         ++i) {
      Key(b, Qt::Key_Down);
      if (!CompareAfterKey(b, "Down " + std::to_string(i) + " after the edit", f)) break;
    }
    WaitForTheRest(b);
    Place(b, b.qt->textCursor().position());
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, Edited, testing::Values(kSmall, kDefault), DocName);

// After each edit, and again once the rest is laid out, the screen shows
// what a full repaint of the box does: the layout reported every area it
// changed.
void EditsOnScreen(Boxes& b, Longs longs, const std::string& name) {
  for (const Edit& e : Edits()) {
    e.act(b, longs);
    HideCarets(b);
    Findings f(name + " after " + e.name);
    CompareScreen(b, f);
    WaitForTheRest(b);
    CompareScreen(b, f);
  }
}

// Glyphs reach above their line's top (accented capitals, two pixels at
// these sizes): what the box repaints after an edit reaches them too, so
// nothing they painted into the line above stays.
TEST_P(LongParagraphs, EditsLeaveNoStalePixels) { EditsOnScreen(B(), longs_, Name()); }

// The document with small pieces in lower case, where every glyph stays
// inside its line.
class LowerCaseParagraphs : public LongParagraphs {};

TEST_P(LowerCaseParagraphs, EditsLeaveNoStalePixels) { EditsOnScreen(B(), longs_, Name()); }

Doc LowerCase(const Doc& d) {
  const Fill fill = d.fill;
  return {d.name, d.pieces, d.size, [fill](Writer& w) { fill(w.LowerCase()); }};
}

INSTANTIATE_TEST_SUITE_P(Documents, LowerCaseParagraphs,
                         testing::Values(LowerCase(kSmall)),
                         DocName);

// A selection paints as Qt paints it, but for a few pixels at the seams
// between pieces (see kSeamPixelsAllowed); without one, the seams do not
// show (the other painting tests).
TEST_P(LongParagraphs, SelectionPaintsAsInQt) {
  Boxes& b = B();
  // Small pieces put a seam every line or two, the default ones every few
  // dozen lines.
  b.pixelsAllowed = GetParam().pieces.piece < 1000 ? 4 * kSeamPixelsAllowed : kSeamPixelsAllowed;
  const int from = BlockStart(b, longs_.front()) + 5;
  const int lines = QtLines(b.qt, longs_.front())->lineCount();
  for (int line = 1; line < std::min(lines, 40); line += 3) {
    Place(b, OnLine(b.qt, longs_.front(), line, 0.5), from);
    HideCarets(b);
    Findings f(Name() + " selection from pos " + std::to_string(from) + " to line " +
               std::to_string(line) + " of the long paragraph");
    ComparePainting(b, "the view", f);
  }
  // From the paragraph before into the long one.
  Place(b, BlockStart(b, longs_.front()) + 200, std::max(0, BlockStart(b, longs_.front()) - 3));
  HideCarets(b);
  Findings f(Name() + " selection across the paragraph's start");
  ComparePainting(b, "the view", f);
}

// --- 3. key moves ---

struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  bool Page() const { return key == Qt::Key_PageUp || key == Qt::Key_PageDown; }
  std::string Name() const {
    return QKeySequence(QKeyCombination(mods, key)).toString().toStdString();
  }
};

constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const KeyPress kLeft{Qt::Key_Left}, kRight{Qt::Key_Right}, kUp{Qt::Key_Up},
    kDown{Qt::Key_Down}, kHome{Qt::Key_Home}, kEnd{Qt::Key_End}, kPageUp{Qt::Key_PageUp},
    kPageDown{Qt::Key_PageDown}, kShiftLeft{Qt::Key_Left, kShift},
    kShiftRight{Qt::Key_Right, kShift}, kShiftUp{Qt::Key_Up, kShift},
    kShiftDown{Qt::Key_Down, kShift}, kShiftHome{Qt::Key_Home, kShift},
    kShiftEnd{Qt::Key_End, kShift}, kShiftPageUp{Qt::Key_PageUp, kShift},
    kShiftPageDown{Qt::Key_PageDown, kShift};

// Runs of keys, grouped by what they show, each group run by a test of its own.
enum class Group {
  None,
  // Runs of Up or Down keys that pass between a long paragraph and a short
  // line keep their x.
  XLostThroughAShortLine,
  // Shift+Up on the document's first line selects to its start, and
  // Shift+Down on the last line to its end, in a long paragraph too.
  ShiftUpDownAtTheDocumentEnds,
  // PageUp and PageDown from a short paragraph next to a long one.
  PagesFromAShortParagraph,
};

// A run of keys from a starting place; the start is -1 where the document
// has no such place.
struct KeyRun {
  const char* name;
  std::function<int(Boxes&, const std::vector<int>& longs)> start;
  std::vector<KeyPress> keys;
  Group group = Group::None;
};

// The first long paragraph's middle line, three quarters along it.
int MiddleOfTheLong(Boxes& b, Longs l) {
  return OnLine(b.qt, l[0], QtLines(b.qt, l[0])->lineCount() / 2, 0.75);
}

// The paragraph `offset` away from the first long one (or the last), on its
// line `line`, `fraction` along; -1 where there is none.
std::function<int(Boxes&, Longs)> Beside(int offset, int line, double fraction,
                                         bool last = false) {
  return [=](Boxes& b, Longs l) {
    const int n = (last ? l.back() : l.front()) + offset;
    return n < 0 || n >= b.qt->document()->blockCount() ? -1 : OnLine(b.qt, n, line, fraction);
  };
}

const std::vector<KeyRun>& KeyRuns() {
  static const std::vector<KeyRun> runs = {
      {"CharactersAndSelections", MiddleOfTheLong,
       {kRight, kRight, kRight, kLeft, kLeft, kLeft, kLeft, kLeft, kShiftRight, kShiftRight,
        kShiftRight, kRight, kShiftLeft, kShiftLeft, kShiftLeft, kShiftLeft, kLeft, kShiftRight,
        kShiftLeft, kShiftLeft, kRight}},
      {"LineEnds", MiddleOfTheLong,
       {kEnd, kEnd, kHome, kHome, kRight, kShiftEnd, kShiftHome, kShiftHome, kEnd, kRight, kLeft,
        kLeft, kHome, kShiftEnd, kLeft, kHome, kLeft, kEnd}},
      {"LinesKeepTheirX", MiddleOfTheLong,
       {kDown, kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp,
        kShiftDown, kShiftDown, kShiftDown, kShiftUp, kShiftUp, kShiftUp, kShiftUp, kShiftUp,
        kDown, kUp, kEnd, kUp, kUp, kDown}},
      // Into and out of the long paragraph at the left, where no short line
      // cuts the x short.
      {"DownIntoIt", Beside(-2, -2, 0),
       {kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp, kUp, kUp, kUp, kUp}},
      {"DownIntoItSelecting", Beside(-2, -2, 0),
       {kShiftDown, kShiftDown, kShiftDown, kShiftDown, kShiftUp, kShiftUp, kShiftUp, kShiftUp,
        kShiftUp}},
      // Out and straight back in: a further line move in the short
      // paragraphs would be Qt's, which forgets the run's x (below).
      {"DownOutOfIt", Beside(0, -3, 0),
       {kDown, kDown, kDown, kUp, kUp, kDown, kDown, kShiftUp, kShiftUp, kShiftDown, kShiftDown,
        kShiftDown, kShiftUp}},
      {"UpIntoItFromBelow", Beside(2, 1, 0),
       {kUp, kUp, kUp, kUp, kUp, kDown, kDown, kDown, kShiftUp, kShiftUp, kShiftUp}},
      {"FirstLineOfTheDocument", [](Boxes&, Longs) { return 3; },
       {kUp, kDown, kUp, kUp, kHome, kLeft, kShiftDown, kShiftUp, kUp}},
      {"LastLineOfTheDocument",
       [](Boxes& b, Longs) { return b.qt->document()->characterCount() - 4; },
       {kDown, kUp, kDown, kDown, kEnd, kRight, kShiftUp, kShiftDown, kDown}},
      {"Pages", MiddleOfTheLong,
       {kPageDown, kPageDown, kPageUp, kShiftPageDown, kShiftPageUp, kPageUp, kPageUp,
        kPageDown}},
      // The same far right: the x must survive the short line.
      {"DownIntoItFarRight", Beside(-2, -2, 0.95), {kDown, kDown, kDown, kDown, kUp, kUp, kUp},
       Group::XLostThroughAShortLine},
      {"DownOutOfItFarRight", Beside(0, -2, 0.95), {kDown, kDown, kDown, kUp, kUp, kUp},
       Group::XLostThroughAShortLine},
      {"UpIntoItFromBelowFarRight", Beside(2, 0, 0.95), {kUp, kUp, kUp, kDown, kDown},
       Group::XLostThroughAShortLine},
      {"ShiftUpOnTheFirstLine", [](Boxes&, Longs) { return 3; }, {kShiftUp, kShiftDown},
       Group::ShiftUpDownAtTheDocumentEnds},
      {"ShiftDownOnTheLastLine",
       [](Boxes& b, Longs) { return b.qt->document()->characterCount() - 4; },
       {kShiftDown, kShiftUp}, Group::ShiftUpDownAtTheDocumentEnds},
      {"PageDownFromAbove", Beside(-1, 0, 0.5, true), {kPageDown, kPageDown},
       Group::PagesFromAShortParagraph},
      {"PageUpFromBelow", Beside(2, 0, 0.5), {kPageUp, kPageUp},
       Group::PagesFromAShortParagraph},
  };
  return runs;
}

// PageUp and PageDown may land a line away from Qt's caret (Qt steps line by
// line until it has gone a viewport's height; the box jumps by that height).
// Where they do, the box's caret must have moved by about a page, or with
// Qt's to the document's first or last line, and be in view; both boxes are
// then put back in step where Qt's caret is.
void ComparePageKey(Boxes& b, const std::string& step, const KeyPress& k, qreal boxFromY,
                    Findings& f) {
  const QTextCursor q = b.qt->textCursor(), x = b.box->textCursor();
  CheckCaretShown(b.box, step, f);
  CheckUnlaid(b.box, step, f);
  if (q.position() == x.position() && q.anchor() == x.anchor()) return;
  const BoxLayout* layout = BoxLayoutIn(b.box);
  const int end = b.qt->document()->characterCount() - 1;
  const BoxLayout::Line line = layout->LineAt(x.position());
  const BoxLayout::Line qtLine = layout->LineAt(q.position());
  const bool atAnEnd = (line.start == 0 && qtLine.start == 0) || (line.end == end && qtLine.end == end);
  const qreal moved = std::abs(layout->CaretRect(x.position()).top() - boxFromY);
  const qreal page = b.box->viewport()->height();
  std::ostringstream values;
  values << step << ": qt " << Cursor(q) << " (" << Where(b.qt->document(), q.position())
         << "), box " << Cursor(x) << "; the box's caret moved " << moved << " px for a page of "
         << page;
  if (!atAnEnd && std::abs(moved - page) > 2 * line.rect.height())
    f.Add("page move", values.str());
  if (!(k.mods & Qt::ShiftModifier) && x.hasSelection())
    f.Add("page move", values.str() + "; without Shift it left a selection");
  QTextCursor c(b.box->document());
  c.setPosition(q.anchor());
  c.setPosition(q.position(), QTextCursor::KeepAnchor);
  b.box->setTextCursor(c);
  b.box->verticalScrollBar()->setValue(b.qt->verticalScrollBar()->value());
  Settle();
}

void RunKeys(Boxes& b, Longs longs, Group group, const std::string& where) {
  int runs = 0;
  for (const KeyRun& run : KeyRuns()) {
    if (run.group != group) continue;
    const int start = run.start(b, longs);
    if (start < 0) continue;
    ++runs;
    ScrollBoth(b, 0);
    Place(b, start);
    Findings f(where + " " + run.name + " from pos " + std::to_string(start));
    for (size_t i = 0; i < run.keys.size(); ++i) {
      const KeyPress& k = run.keys[i];
      const qreal boxFromY = BoxLayoutIn(b.box)->CaretRect(b.box->textCursor().position()).top();
      const std::string step = "key " + std::to_string(i + 1) + " (" + k.Name() + ") from " +
                               Cursor(b.qt->textCursor());
      Key(b, k.key, k.mods);
      if (k.Page()) {
        ComparePageKey(b, step, k, boxFromY, f);
      } else if (!CompareAfterKey(b, step, f)) {
        break;  // the rest of the run tells nothing
      }
    }
  }
  EXPECT_GT(runs, 0) << where << ": no run of keys fits the document";
}

TEST_P(LongParagraphs, KeysMoveAsInQt) { RunKeys(B(), longs_, Group::None, Name()); }

class Host final : public engine::EngineHost {
 public:
  engine::EditBox* box = nullptr;
  bool bangla = false;
  bool BanglaPressed() const override { return bangla; }
  bool BanglaTyping() const override { return bangla; }
  engine::EditBox* DocumentBox() override { return box; }
  engine::EditBox* FindBox(int) override { return nullptr; }
};

// The same keys with the engine on the box in English mode: its key-down
// commands see every key first.
class WithTheEngine : public LongParagraphs {};

TEST_P(WithTheEngine, KeysMoveAsInQt) {
  Host host;
  engine::Engine eng{host};
  host.box = B().box;
  B().box->AttachEngine(&eng, engine::BoxKind::Document);
  B().box->SetSelChangeHandler([&eng] { eng.SelChangeSync(); });
  RunKeys(B(), longs_, Group::None, Name() + " with the engine");
  B().box->SetSelChangeHandler({});
  B().box->AttachEngine(nullptr, engine::BoxKind::Document);
}

INSTANTIATE_TEST_SUITE_P(Documents, WithTheEngine, testing::Values(kSmall), DocName);

// Up and Down through a short line into and out of a long paragraph keep
// the run's place across, whether Qt or the box made the moves before.
TEST_P(LongParagraphs, UpDownKeepTheirXThroughAShortLine) {
  RunKeys(B(), longs_, Group::XLostThroughAShortLine, Name());
}

// In a long paragraph, Shift+Up on the document's first line and
// Shift+Down on its last select to the document's start or end, as in Qt.
TEST_P(LongParagraphs, ShiftUpDownSelectToTheDocumentsEnds) {
  RunKeys(B(), longs_, Group::ShiftUpDownAtTheDocumentEnds, Name());
}

// PageUp and PageDown from a short paragraph next to a long one move a
// page (Qt's own paging would cross the long paragraph, whose own layout has
// no lines, in one step).
TEST_P(LongParagraphs, PageKeysFromAShortParagraphMoveAPage) {
  RunKeys(B(), longs_, Group::PagesFromAShortParagraph, Name());
}

// --- 4. scrolling and clicks ---

// Typing with the caret on the view's last line of a long paragraph: every
// key leaves the caret in view, scrolled as Qt scrolls.
TEST_P(LongParagraphs, TypingAtTheBottomKeepsTheCaretInView) {
  Boxes& b = B();
  const int start = OnLine(b.qt, longs_.front(), 6, 0.5);
  ScrollToLine(b, start, -1);
  Place(b, start);
  Findings f(Name() + " typing at the bottom from pos " + std::to_string(start));
  CompareAfterKey(b, "before typing", f);
  const QString typed = "ab\rcd\r\rtyped at the bottom run on \rx";
  for (int i = 0; i < typed.size(); ++i) {
    const QChar ch = typed[i];
    if (ch == '\r') {
      Key(b, Qt::Key_Return);
    } else {
      Keys(b, QString(ch));
    }
    const std::string step = "key " + std::to_string(i + 1) + " (" +
                             (ch == '\r' ? std::string("Return") : QString(ch).toStdString()) + ")";
    if (!CompareAfterKey(b, step, f)) break;
  }
  HideCarets(b);
  ComparePainting(b, "after typing at the bottom", f);
  CompareScreen(b, f);
}

// Qt's text control reckons the caret's rectangle from the long paragraph's
// empty QTextLayout; the box's hook into the control gives the view the box
// layout's rectangle instead. The hook goes by names Qt does not promise to
// keep, so a Qt that dropped them would leave the view behind the caret:
// placed deep in a paragraph of 20,000 characters, far below the view, the
// caret is scrolled into view as Qt's own layout scrolls to it.
TEST(LongParagraphScroll, TheViewFollowsTheCaretIntoALongParagraph) {
  Boxes b(kDefault.size, kDefault.fill, Boxes::Install::BeforeFill, kDefault.pieces);
  ASSERT_TRUE(b.Ready());
  EXPECT_TRUE(b.box->LongCaretHooked());
  const std::vector<int> longs = LongBlocks(b.box);
  ASSERT_FALSE(longs.empty());
  const int pos = OnLine(b.qt, longs.front(), -3, 0.5);
  Findings f("the caret placed at pos " + std::to_string(pos));
  ScrollBoth(b, 0);
  Place(b, pos);
  b.Both([](TypingBox& t) { t.ensureCursorVisible(); });
  ASSERT_GT(b.qt->verticalScrollBar()->value(), 0) << "the caret was in view already";
  CompareAfterKey(b, "the caret placed", f);
}

// A grid over the view, scrolled into the first long paragraph.
template <typename Each>
void OverTheView(Boxes& b, Each each) {
  const QSize vp = b.qt->viewport()->size();
  for (int y = 0; y < vp.height(); y += 4)
    for (int x = 0; x < vp.width(); x += 9) each(QPoint(x, y));
}

void ScrollIntoTheLong(Boxes& b, Longs l) { ScrollToLine(b, OnLine(b.qt, l[0], 8, 0.5), 2); }

// Where clicks land inside a long paragraph: the layout's hit tests on a grid
// over the view, then real clicks on lines, their edges, margins and ends.
TEST_P(LongParagraphs, ClicksLandAsInQt) {
  Boxes& b = B();
  ScrollIntoTheLong(b, longs_);
  const int scrolled = b.qt->verticalScrollBar()->value();
  Findings f(Name() + " clicks scrolled to " + std::to_string(scrolled));
  const QPointF qs = Scroll(b.qt), xs = Scroll(b.box);
  // Exact hits too: Qt's text control asks them whether a press lands on
  // the selection, to drag the selected text instead of selecting anew.
  OverTheView(b, [&](QPoint pt) {
    for (Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
      const int q = Layout(b.qt)->hitTest(pt + qs, accuracy);
      const int c = Layout(b.box)->hitTest(pt + xs, accuracy);
      if (q != c) {
        f.Add(accuracy == Qt::FuzzyHit ? "hitTest" : "hitTest (exact)",
              "viewport point " + Show(QPointF(pt)) + ": qt " + std::to_string(q) + ", box " +
                  std::to_string(c));
      }
    }
  });
  // On every other Qt line in view: its top, middle and bottom row; left of the
  // text, inside the first line's indent, in the text, just right of its end
  // and at the view's right edge.
  const QSize vp = b.qt->viewport()->size();
  std::vector<QPoint> points;
  const QTextBlock block = b.qt->document()->findBlockByNumber(longs_.front());
  const QRectF br = Layout(b.qt)->blockBoundingRect(block).translated(-qs);
  const QTextLayout* tl = QtLines(b.qt, block);
  for (int i = 0; i < tl->lineCount(); i += 2) {
    const QTextLine line = tl->lineAt(i);
    const qreal top = br.top() + line.y();
    if (top < 0 || top + line.height() > vp.height()) continue;
    const qreal left = br.left() + line.x();
    for (int y : {int(std::ceil(top)), int(top + line.height() / 2), int(top + line.height()) - 1})
      for (int x : {1, 12, int(left + line.naturalTextWidth() / 3),
                    int(left + line.naturalTextWidth()) + 3, vp.width() - 2})
        points.emplace_back(x, y);
  }
  if (points.empty()) f.Add("clicks", "no line of the long paragraph in view");
  for (const QPoint& pt : points) {
    ScrollBoth(b, scrolled);
    b.Both([&](TypingBox& t) { QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, pt); });
    const QTextCursor q = b.qt->textCursor(), x = b.box->textCursor();
    const std::string at = "click at " + Show(QPointF(pt));
    if (q.position() != x.position() || q.anchor() != x.anchor()) {
      f.Add("click", at + ": qt " + Cursor(q) + " (" + Where(b.qt->document(), q.position()) +
                         "), box " + Cursor(x));
    }
    CheckCaretShown(b.box, at, f);
    CheckUnlaid(b.box, at, f);
  }
  b.Unfocus();
}

INSTANTIATE_TEST_SUITE_P(Documents, LongParagraphs, testing::Values(kSmall, kDefault, kEnds),
                         DocName);

// --- 5. the caret drawn and blinking ---

class FlashTime {
 public:
  explicit FlashTime(int ms) : kept_(QGuiApplication::styleHints()->cursorFlashTime()) { Set(ms); }
  ~FlashTime() { Set(kept_); }
  FlashTime(const FlashTime&) = delete;
  FlashTime& operator=(const FlashTime&) = delete;
  static void Set(int ms) { QGuiApplication::styleHints()->setCursorFlashTime(ms); }

 private:
  int kept_;
};

// The share of the caret's pixel column, over its rectangle's height (the
// line's), in the text colour; the caret itself is as high as the font.
double CaretInk(const QImage& image, const QRectF& caret, const QColor& text) {
  const int x = qRound(caret.left());
  int rows = 0, ink = 0;
  for (int y = static_cast<int>(std::ceil(caret.top())); y < static_cast<int>(caret.bottom());
       ++y) {
    if (x < 0 || x >= image.width() || y < 0 || y >= image.height()) continue;
    ++rows;
    const QColor c = image.pixelColor(x, y);
    if (std::max({std::abs(c.red() - text.red()), std::abs(c.green() - text.green()),
                  std::abs(c.blue() - text.blue())}) <= kChannelTolerance)
      ++ink;
  }
  return rows ? double(ink) / rows : 0;
}

// Whether two images are alike, as the painting comparisons count it.
bool Alike(const QImage& a, const QImage& b) { return Differ(a, b).Alike(); }

// With the box focused, a key in a long paragraph shows the caret where Qt's
// QTextEdit draws it; it blinks at half the flash time, is gone while the
// focus is elsewhere, and leaves nothing behind when it moves on, within the
// paragraph or out of it.
TEST(LongParagraphCaret, IsDrawnBlinksAndLeavesNoTrace) {
  Boxes b(kSmall.size, kSmall.fill, Boxes::Install::BeforeFill, kSmall.pieces);
  ASSERT_TRUE(b.Ready());
  ASSERT_TRUE(b.Active()) << "the window never became active; the caret needs the focus";
  ASSERT_FALSE(Shown(b, b.box->viewport()).isNull()) << "the platform shows nothing to grab";
  const std::vector<int> longs = LongBlocks(b.box);
  const int a = longs.front();
  // On the long paragraph's fourth line from its end, reached by Right.
  const int pos = OnLine(b.qt, a, -4, 0.5);
  Place(b, pos - 1);
  Findings f("caret in a long paragraph at pos " + std::to_string(pos));

  // Qt's caret there, steady for a flash time of 0, and no caret.
  QImage qtOn, qtOff;
  {
    FlashTime steady(0);
    b.qt->setFocus();
    Settle();
    QTest::keyClick(b.qt, Qt::Key_Right);
    Settle();
    qtOn = Grab(b.qt->viewport());
    b.Unfocus();
    qtOff = Grab(b.qt->viewport());
  }
  ASSERT_EQ(b.qt->textCursor().position(), pos);
  ASSERT_FALSE(Alike(qtOn, qtOff)) << "Qt's caret does not show at pos " << pos;

  constexpr int kFlash = 300;
  FlashTime flash(kFlash);
  b.box->setFocus();
  Settle();
  ASSERT_TRUE(b.box->hasFocus());
  QTest::keyClick(b.box, Qt::Key_Right);
  QElapsedTimer since;
  since.start();
  Settle();
  ASSERT_EQ(b.box->textCursor().position(), pos);
  ASSERT_EQ(b.box->verticalScrollBar()->value(), b.qt->verticalScrollBar()->value());
  QImage screen = Shown(b, b.box->viewport());
  CompareImages(qtOn, screen, "the caret after a key", f);
  const QColor text = b.box->palette().color(QPalette::Text);
  const double ink = CaretInk(screen, BoxCaret(b.box, pos), text);
  if (ink < 0.5) {
    f.Add("caret ink", "at " + Show(BoxCaret(b.box, pos)) + " only " +
                           std::to_string(int(ink * 100)) + "% of the column is text colour");
  }
  CompareImages(screen, Grab(b.box->viewport()), "on screen against a full repaint", f);

  // The blink: off after half the flash time, then on again.
  const bool off = QTest::qWaitFor([&] { return Alike(Shown(b, b.box->viewport()), qtOff); }, 2000);
  const qint64 offAfter = since.elapsed();
  if (!off) {
    f.Add("blink", "the caret never went off");
  } else if (offAfter < kFlash / 2 * 9 / 10) {
    f.Add("blink", "off after " + std::to_string(offAfter) + " ms, before half the flash time");
  }
  if (!QTest::qWaitFor([&] { return Alike(Shown(b, b.box->viewport()), qtOn); }, 2000))
    f.Add("blink", "the caret never came back on");

  // Away with the focus: no caret, none coming back.
  b.Unfocus();
  CompareImages(qtOff, Shown(b, b.box->viewport()), "the focus elsewhere", f);
  QTest::qWait(kFlash);
  CompareImages(qtOff, Shown(b, b.box->viewport()), "the focus elsewhere a while", f);
  b.box->setFocus();
  Settle();
  CompareImages(qtOn, Shown(b, b.box->viewport()), "the focus back", f);

  // Down through the last lines of the paragraph and out of it: each time
  // the screen shows what a full repaint does, so no old caret is left.
  const QRectF longArea = Layout(b.box)->blockBoundingRect(b.box->document()->findBlockByNumber(a));
  for (int i = 1; i <= 4; ++i) {
    const int from = b.box->textCursor().position();
    QTest::keyClick(b.box, Qt::Key_Down);
    Settle();
    const std::string step = "Down " + std::to_string(i) + " from pos " + std::to_string(from);
    screen = Shown(b, b.box->viewport());
    const QImage full = Grab(b.box->viewport());
    const bool out = b.box->textCursor().block().blockNumber() != a;
    if (!out) {
      CompareImages(full, screen, step + ", on screen against a full repaint", f);
      continue;
    }
    // Out of it: Qt's own caret blinks in the short paragraph now; in the
    // long one nothing may stay.
    const QRect area = longArea.translated(-Scroll(b.box)).toAlignedRect() &
                       QRect(QPoint(0, 0), b.box->viewport()->size());
    CompareImages(full.copy(area), screen.copy(area), step + ", the long paragraph on screen", f);
    QTest::qWait(kFlash);
    CompareImages(Grab(b.box->viewport()).copy(area), Shown(b, b.box->viewport()).copy(area),
                  step + ", the long paragraph on screen a while later", f);
    break;
  }
  EXPECT_NE(b.box->textCursor().block().blockNumber(), a) << "Down never left the paragraph";
  b.Unfocus();
}

// --- 6. Qt's paths stay out of a long paragraph ---

// After every kind of key, click and paint in a paragraph of 20,000
// characters, the paragraph's own QTextLayout still holds no lines: a key
// there never makes Qt lay out (and so read) the whole paragraph.
TEST(LongParagraphCost, QtNeverLaysTheParagraphOut) {
  Boxes b(kDefault.size, kDefault.fill, Boxes::Install::BeforeFill, kDefault.pieces);
  ASSERT_TRUE(b.Ready());
  const std::vector<int> longs = LongBlocks(b.box);
  ASSERT_FALSE(longs.empty());
  const int a = longs.front();
  ASSERT_GE(b.box->document()->findBlockByNumber(a).length(), 20000);
  TypingBox* box = b.box;
  box->setFocus();
  Settle();
  QTextCursor c(box->document());
  c.setPosition(Middle(b, a));
  box->setTextCursor(c);
  Settle();
  Findings f("a paragraph of 20,000 characters");
  CheckUnlaid(box, "placing the caret", f);
  auto key = [box](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [box, k, m] { QTest::keyClick(box, k, m); };
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const std::pair<const char*, std::function<void()>> acts[] = {
      {"Right", key(Qt::Key_Right)},
      {"Shift+Right", key(Qt::Key_Right, kShift)},
      {"Left", key(Qt::Key_Left)},
      {"Shift+Left", key(Qt::Key_Left, kShift)},
      {"End", key(Qt::Key_End)},
      {"Home", key(Qt::Key_Home)},
      {"Shift+End", key(Qt::Key_End, kShift)},
      {"Down", key(Qt::Key_Down)},
      {"Up", key(Qt::Key_Up)},
      {"Shift+Down", key(Qt::Key_Down, kShift)},
      {"PageDown", key(Qt::Key_PageDown)},
      {"PageUp", key(Qt::Key_PageUp)},
      {"Shift+PageDown", key(Qt::Key_PageDown, kShift)},
      {"Ctrl+Right", key(Qt::Key_Right, ctrl)},
      {"Ctrl+Left", key(Qt::Key_Left, ctrl)},
      {"Ctrl+Shift+Right", key(Qt::Key_Right, ctrl | kShift)},
      {"a letter", key(Qt::Key_K)},
      {"Backspace", key(Qt::Key_Backspace)},
      {"Delete", key(Qt::Key_Delete)},
      {"Return", key(Qt::Key_Return)},
      {"Backspace joining", key(Qt::Key_Backspace)},
      {"Ctrl+Z", key(Qt::Key_Z, ctrl)},
      {"Ctrl+Y", key(Qt::Key_Y, ctrl)},
      {"a click",
       [box] {
         QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                           QPoint(box->viewport()->width() / 2, box->viewport()->height() / 2));
       }},
      {"a double click",
       [box] {
         QTest::mouseDClick(box->viewport(), Qt::LeftButton, {},
                            QPoint(box->viewport()->width() / 3, box->viewport()->height() / 3));
       }},
      {"a blink", [] { QTest::qWait(QApplication::cursorFlashTime() / 2 + 50); }},
      {"a repaint", [box] { Grab(box->viewport()); }},
      {"the input method's caret",
       [box] { box->inputMethodQuery(Qt::ImCursorRectangle); }},
      {"the focus away and back",
       [&b, box] {
         b.Unfocus();
         box->setFocus();
       }},
  };
  for (const auto& [name, act] : acts) {
    if (!BoxLayoutIn(box)->IsLong(box->textCursor().block())) {
      QTextCursor back(box->document());
      back.setPosition(Middle(b, a));
      box->setTextCursor(back);
      Settle();
    }
    act();
    Settle();
    CheckUnlaid(box, std::string("after ") + name, f);
  }
  b.Unfocus();
}

// --- 7. edits of the format runs, against a layout made afresh ---

// The box layout reads a long paragraph's text through Qt's handles on its
// format runs, and keeps those it took across edits, so that a key does not
// read the runs from the paragraph's start. An edit that splits, joins, adds
// or takes out runs, or splits or joins the paragraph, must leave no handle
// that reads the wrong text or format: after each edit, the kept layout gives
// the same lines, carets and painting as a layout made afresh of a copy of
// the document.

// A long paragraph of `chars` characters in runs of three to nine, every
// other one plain: taking out the run between two plain ones joins them.
void ShortRuns(Writer& w, int chars, unsigned seed) {
  static const Look kLooks[] = {
      {}, {.bold = true},
      {}, {.points = 16},
      {}, {.family = "DejaVu Serif", .points = 9, .italic = true},
      {}, {.points = 13, .underline = true, .color = QColor(200, 30, 30)},
  };
  const QString text = Words(chars / 3, seed).left(chars);
  w.BeginEdit();
  for (int at = 0, i = 0; at < text.size(); ++i) {
    const int n = 3 + i * 5 % 7;
    w.Run(text.mid(at, n), kLooks[i % 8]);
    at += n;
  }
  w.EndEdit();
}

// A format run of a paragraph: where it starts and ends in the document.
struct FormatRun {
  int start, end;
  QTextCharFormat format;
};

std::vector<FormatRun> RunsOf(const QTextBlock& block) {
  std::vector<FormatRun> runs;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (!runs.empty() && runs.back().format == f.charFormat()) {
      runs.back().end = f.position() + f.length();
    } else {
      runs.push_back({f.position(), f.position() + f.length(), f.charFormat()});
    }
  }
  return runs;
}

// The first run of the paragraph at `pos` that starts past it; with
// `between`, the first whose neighbours have one format and it another.
FormatRun RunAfter(QTextDocument* doc, int pos, bool between = false) {
  const std::vector<FormatRun> runs = RunsOf(doc->findBlock(pos));
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    if (runs[i].start <= pos) continue;
    const bool sameAround = runs[i - 1].format == runs[i + 1].format;
    if (!between || (sameAround && runs[i].format != runs[i - 1].format)) return runs[i];
  }
  ADD_FAILURE() << "no run past " << pos;
  return runs.back();
}

// The start, middle and end of the `k`th paragraph laid out in pieces.
QTextBlock LongBlock(TypingBox& t, size_t k) {
  const std::vector<int> longs = LongBlocks(&t);
  EXPECT_GT(longs.size(), k);
  return t.document()->findBlockByNumber(longs.at(std::min(k, longs.size() - 1)));
}
int StartOf(const QTextBlock& b) { return b.position(); }
int EndOf(const QTextBlock& b) { return b.position() + b.length() - 1; }
int MiddleOf(const QTextBlock& b) { return b.position() + b.length() / 2; }

QTextCursor At(TypingBox& t, int pos, int anchor = -1) {
  QTextCursor c(t.document());
  c.setPosition(anchor < 0 ? pos : anchor);
  c.setPosition(pos, QTextCursor::KeepAnchor);
  return c;
}
void CaretTo(TypingBox& t, int pos, int anchor = -1) { t.setTextCursor(At(t, pos, anchor)); }

QImage Painted(QTextDocument* doc, const QPalette& palette) {
  const QSize size = doc->documentLayout()->documentSize().toSize();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette;
  context.clip = QRectF(QPointF(0, 0), size);
  doc->documentLayout()->draw(&painter, context);
  return image;
}

// The same line and caret at every position, and the same painting.
void CompareWithFresh(TypingBox& t, Pieces pieces, const std::string& where) {
  QTextDocument* doc = t.document();
  std::unique_ptr<QTextDocument> copy(CopyDocument(*doc));
  BoxLayout* kept = BoxLayoutOf(doc);
  auto* fresh = new BoxLayout(copy.get(), pieces.longBlock, pieces.piece);
  copy->setDocumentLayout(fresh);
  fresh->setProperty("cursorWidth", kept->property("cursorWidth"));
  // Past an edit whose lines do not meet the old ones soon, the kept layout
  // lays the rest out when the typing pauses.
  (void)QTest::qWaitFor([&] { return kept->documentSize() == fresh->documentSize(); }, 2000);
  Findings f(where);
  ASSERT_EQ(doc->toPlainText(), copy->toPlainText()) << where;
  if (kept->documentSize() != fresh->documentSize()) {
    f.Add("documentSize", "kept " + Show(QRectF(QPointF(), kept->documentSize())) + ", fresh " +
                              Show(QRectF(QPointF(), fresh->documentSize())));
  }
  for (int pos = 0; pos < doc->characterCount(); ++pos) {
    const BoxLayout::Line a = kept->LineAt(pos), b = fresh->LineAt(pos);
    auto show = [](const BoxLayout::Line& l) {
      return std::to_string(l.start) + ".." + std::to_string(l.end) + " " + Show(l.rect);
    };
    if (a.start != b.start || a.end != b.end || !Near(a.rect, b.rect))
      f.Add("line", Where(doc, pos) + ": kept " + show(a) + ", fresh " + show(b));
    const QRectF ca = kept->CaretRect(pos), cb = fresh->CaretRect(pos);
    if (!Near(ca, cb))
      f.Add("caret rectangle", Where(doc, pos) + ": kept " + Show(ca) + ", fresh " + Show(cb));
  }
  // Without the focus the box draws no caret in a long paragraph.
  t.clearFocus();
  Settle();
  const Difference d = Differ(Painted(doc, t.palette()), Painted(copy.get(), t.palette()));
  if (!d.Alike()) {
    f.Add("painting", d.sameSize ? std::to_string(d.count) + " pixels differ inside " +
                                       Show(QRectF(d.where))
                                 : std::string("the images differ in size"));
  }
}

// A box of `size` in 12-point DejaVu Sans, laid out by the box layout in
// `pieces`, shown.
void ShowInPieces(TypingBox& box, QSize size, Pieces pieces) {
  QFont font;
  font.setFamilies({"DejaVu Sans"});
  font.setPointSizeF(12);
  box.setFont(font);
  box.resize(size);
  UseBoxLayout(box.document(), pieces);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
}

TEST(RunIndex, EditsOfTheFormatRunsMatchAFreshLayout) {
  const Pieces pieces{300, 100};
  TypingBox box;
  ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {360, 260}, pieces));
  {
    Writer w(box);
    w.Run(Words(8, 70)).Para();
    ShortRuns(w, 3000, 71);
    w.Para().Run(Words(10, 72)).Para();
    ShortRuns(w, 1500, 73);
    w.Para().Run(Words(6, 74));
  }
  box.document()->clearUndoRedoStacks();
  Settle();
  ASSERT_EQ(LongBlocks(&box).size(), 2u);
  CompareWithFresh(box, pieces, "before any edit");

  QTextCharFormat large;
  large.setFontPointSize(20);
  large.setFontWeight(QFont::Bold);
  struct Edit {
    const char* name;
    std::function<void(TypingBox&)> act;
  };
  const Edit edits[] = {
      {"TypeInsideARun",
       [](TypingBox& t) {
         CaretTo(t, RunAfter(t.document(), MiddleOf(LongBlock(t, 0))).start + 1);
         QTest::keyClicks(&t, "typed");
       }},
      {"AnotherFormatInsideARun",
       [&](TypingBox& t) {
         const int inside = RunAfter(t.document(), MiddleOf(LongBlock(t, 0)) + 40).start + 1;
         At(t, inside).insertText("XyZ", large);
       }},
      {"TheFormatBeforeAtARunStart",
       [](TypingBox& t) {
         QTextCursor c = At(t, RunAfter(t.document(), MiddleOf(LongBlock(t, 0)) + 90).start);
         c.insertText("ab", c.charFormat());
       }},
      {"TheFormatAfterAtARunStart",
       [](TypingBox& t) {
         const FormatRun r = RunAfter(t.document(), MiddleOf(LongBlock(t, 0)) + 140);
         At(t, r.start).insertText("cd", r.format);
       }},
      {"DeleteAcrossRuns",
       [](TypingBox& t) {
         const int mid = MiddleOf(LongBlock(t, 0));
         const int from = RunAfter(t.document(), mid + 200).start + 2;
         At(t, RunAfter(t.document(), mid + 240).start + 3, from).removeSelectedText();
       }},
      {"TakeOutARunJoiningItsNeighbours",
       [](TypingBox& t) {
         const FormatRun r = RunAfter(t.document(), MiddleOf(LongBlock(t, 0)) + 280, true);
         At(t, r.end, r.start).removeSelectedText();
       }},
      {"DeleteTheFirstLetterOfARun",
       [](TypingBox& t) {
         At(t, RunAfter(t.document(), MiddleOf(LongBlock(t, 0)) + 330).start).deleteChar();
       }},
      {"FormatARunLikeItsNeighbours",
       [](TypingBox& t) {
         const FormatRun r = RunAfter(t.document(), MiddleOf(LongBlock(t, 0)) - 300, true);
         At(t, r.end, r.start).setCharFormat(At(t, r.start).charFormat());  // the format before it
       }},
      {"BoldAcrossRuns",
       [](TypingBox& t) {
         const int mid = MiddleOf(LongBlock(t, 0));
         QTextCharFormat bold;
         bold.setFontWeight(QFont::Bold);
         const int from = RunAfter(t.document(), mid - 220).start + 1;
         At(t, RunAfter(t.document(), mid - 150).start + 2, from).mergeCharFormat(bold);
       }},
      {"DeleteAtLineStarts",
       [](TypingBox& t) {
         BoxLayout* layout = BoxLayoutOf(t.document());
         int pos = MiddleOf(LongBlock(t, 0)) + 400;
         for (int i = 0; i < 4; ++i) {
           const int start = layout->LineAt(pos).start;
           At(t, start + 2, start).removeSelectedText();
           pos = layout->LineAt(start).end + 1;
         }
       }},
      {"TypeNearTheStart",
       [](TypingBox& t) {
         CaretTo(t, StartOf(LongBlock(t, 0)) + 25);
         QTest::keyClicks(&t, "near the start");
       }},
      {"TypeNearTheEnd",
       [](TypingBox& t) {
         CaretTo(t, EndOf(LongBlock(t, 0)) - 25);
         QTest::keyClicks(&t, "near the end");
       }},
      {"EnterSplitsIt",
       [](TypingBox& t) {
         CaretTo(t, MiddleOf(LongBlock(t, 0)) + 5);
         QTest::keyClick(&t, Qt::Key_Return);
       }},
      {"TypeAtTheStartOfTheSecondPart",
       [](TypingBox& t) { QTest::keyClicks(&t, "second"); }},
      {"TypeNearTheEndOfTheFirstPart",
       [](TypingBox& t) {
         CaretTo(t, EndOf(LongBlock(t, 0)) - 12);
         QTest::keyClicks(&t, "first");
       }},
      {"BackspaceJoinsThem",
       [](TypingBox& t) {
         CaretTo(t, StartOf(LongBlock(t, 1)));
         QTest::keyClick(&t, Qt::Key_Backspace);
       }},
      {"TypeWhereTheyJoined", [](TypingBox& t) { QTest::keyClicks(&t, "joined"); }},
      {"DeleteIntoTheNextParagraph",
       [](TypingBox& t) {
         const QTextBlock b = LongBlock(t, 0);
         CaretTo(t, b.next().position() + 4, EndOf(b) - 20);
         QTest::keyClick(&t, Qt::Key_Delete);
       }},
      {"TypeOverASelectionAcrossRuns",
       [](TypingBox& t) {
         const int mid = MiddleOf(LongBlock(t, 0));
         const int from = RunAfter(t.document(), mid).start + 1;
         CaretTo(t, RunAfter(t.document(), mid + 60).start + 2, from);
         QTest::keyClicks(&t, "over");
       }},
      {"ParagraphsWrittenIntoIt",
       [](TypingBox& t) {
         CaretTo(t, MiddleOf(LongBlock(t, 0)) - 100);
         t.SetSelText(testing_glyphs::G({'x', ' ', 0xE5, 13, 10, 'y', 'y', 13, 10, 0xC1, 'z'}));
       }},
      {"UndoThrice",
       [](TypingBox& t) {
         for (int i = 0; i < 3; ++i) t.undo();
       }},
      {"RedoTwice",
       [](TypingBox& t) {
         for (int i = 0; i < 2; ++i) t.redo();
       }},
      {"TypeAfterTheRedo",
       [](TypingBox& t) {
         CaretTo(t, MiddleOf(LongBlock(t, 0)) + 17);
         QTest::keyClicks(&t, "again");
       }},
      {"UndoEverything",
       [](TypingBox& t) {
         while (t.document()->isUndoAvailable()) t.undo();
       }},
      {"TypeAfterUndoingEverything",
       [](TypingBox& t) {
         CaretTo(t, MiddleOf(LongBlock(t, 1)) - 7);
         QTest::keyClicks(&t, "undone");
       }},
      {"UndoThatAndRedoEverything",
       [](TypingBox& t) {
         t.undo();
         while (t.document()->isRedoAvailable()) t.redo();
       }},
  };
  for (const Edit& e : edits) {
    e.act(box);
    Settle();
    EXPECT_EQ(BoxLayoutOf(box.document())->CheckKeptRuns().toStdString(), "") << "after " << e.name;
    CompareWithFresh(box, pieces, std::string("after ") + e.name);
  }
}

// --- writes inside an open step ---

engine::GlyphString CodesOf(const QString& text) {
  engine::GlyphString codes;
  for (QChar c : text) {
    if (c == QLatin1Char('\n')) {
      codes.push_back(13);
      codes.push_back(10);
    } else {
      codes.push_back(static_cast<engine::GlyphCode>(c.unicode()));
    }
  }
  return codes;
}

// The engine's position of a document position: every paragraph boundary
// before it counts twice.
std::int32_t EngineAt(TypingBox& t, int pos) {
  return pos + t.document()->findBlock(pos).blockNumber();
}

void PasteKey(TypingBox& t, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(&t, Qt::Key_V, Qt::ControlModifier);
}

// A long paragraph only partly laid out, the caret in it: a line written
// into a long paragraph, as Find/Replace writes one, splits it, and past the
// split the layout lays out only a few pieces unless the new lines meet the
// old ones; the rest waits for a pause in the typing. Splits are made further
// on until one leaves the paragraph after it partly laid out. No event runs
// from the split on. `check` runs after every step.
QTextBlock PartlyLaidOut(TypingBox& box, const std::function<void(const char*)>& check) {
  BoxLayout* layout = BoxLayoutOf(box.document());
  for (int at = StartOf(LongBlock(box, 0)) + 1500;; at += 211) {
    const QTextBlock whole = box.document()->findBlock(at);
    if (!layout->IsLong(whole) || EndOf(whole) < at + 1200) {
      ADD_FAILURE() << "no split leaves a paragraph partly laid out";
      return {};
    }
    {
      TypingBox::UndoStep frame(box, TypingBox::UndoStep::Replacement);
      box.SetSelStart(EngineAt(box, at));
      box.SetSelLength(13);
      box.SetSelText(CodesOf(QStringLiteral("\nnew line")));
    }
    check("a line written into it");
    const QTextBlock second = box.document()->findBlock(at + 1);
    if (!layout->IsLong(second) || layout->IsLaidOutWhole(second)) continue;
    QTextCursor c = box.textCursor();
    c.setPosition(second.position() + 150);
    box.setTextCursor(c);
    for (int i = 0; i < 21; ++i) QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    check("a selection past the lines laid out");
    if (!layout->IsLaidOutWhole(second)) return second;
  }
}

// Every write of this table is made inside an undo step of the box while the
// paragraph it lands in is only partly laid out, its caret past what is laid
// out: nothing may be laid out from the document before the step reports its
// change, or the lines read then are taken for old text and moved by it.
TEST(PiecesCheck, WritesInsideAStepLeaveEveryPieceTrue) {
  const Pieces pieces{300, 100};
  const QString pasted = LongParagraphText(1500, 91);
  struct Write {
    const char* name;
    std::function<void(TypingBox&)> act;
  };
  const Write writes[] = {
      {"a paste over a selection", [&](TypingBox& t) { PasteKey(t, pasted); }},
      {"a paste at the caret",
       [&](TypingBox& t) {
         QTest::keyClick(&t, Qt::Key_Right);
         PasteKey(t, pasted);
       }},
      {"a paste ending in a line break",
       [&](TypingBox& t) { PasteKey(t, pasted + QLatin1Char('\n')); }},
      {"a frame's write of the text",
       [&](TypingBox& t) {
         TypingBox::UndoStep step(t, TypingBox::UndoStep::Replacement);
         t.SetSelText(CodesOf(pasted));
       }},
      {"a Replace All",
       [&](TypingBox& t) {
         // As the dialog makes it: each word "ami" from the caret on, in
         // another font and longer.
         const engine::GlyphString what = CodesOf(QStringLiteral("ami")),
                                   with = CodesOf(QStringLiteral("ami ebong aro kichhu kotha"));
         const engine::GlyphString text = t.TextCodes();
         std::int64_t shift = 0;
         TypingBox::UndoStep step(t, TypingBox::UndoStep::Replacement);
         for (auto at = std::search(text.begin() + t.SelStart(), text.end(), what.begin(), what.end());
              at != text.end(); at = std::search(at + 3, text.end(), what.begin(), what.end())) {
           t.SetSelStart(static_cast<std::int32_t>(at - text.begin() + shift));
           t.SetSelLength(3);
           t.SetSelFontName(QStringLiteral("DejaVu Serif"));
           t.SetSelText(with);
           step.Report();
           shift += static_cast<std::int64_t>(with.size() - what.size());
         }
       }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    TypingBox box;
    ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, pieces));
    box.setFocus();
    BoxLayout* layout = BoxLayoutOf(box.document());
    std::string done;
    const auto check = [&](const char* name) {
      done += std::string(done.empty() ? "" : ", ") + name;
      ASSERT_EQ(layout->CheckPieces().toStdString(), "") << "after " << done;
      ASSERT_EQ(layout->CheckRecords().toStdString(), "") << "after " << done;
    };
    QString lines;
    for (int i = 1; i <= 16; ++i) lines += QStringLiteral("line %1\n").arg(i);
    PasteKey(box, QLatin1Char('\n') + LongParagraphText(6000, 90) + QLatin1Char('\n'));
    check("a long paragraph pasted");
    PasteKey(box, lines);
    check("short lines pasted");
    QTest::keyClick(&box, Qt::Key_PageUp);
    QTest::keyClick(&box, Qt::Key_PageUp);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);
    check("page up twice, backspace and delete");
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    box.SetSelFontSize(16);
    check("two lines in another size");
    Settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return layout->IsLaidOutWhole(LongBlock(box, 0)); }, 3000));
    const QTextBlock partly = PartlyLaidOut(box, check);
    ASSERT_TRUE(partly.isValid());
    w.act(box);
    check(w.name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return layout->IsLaidOutWhole(box.document()->findBlock(partly.position())); }, 3000));
    Settle();
    check("the rest laid out");
    CompareWithFresh(box, pieces, w.name);
  }
}

// Text written while the document has not reported it: lines laid out from
// it then are taken for old text and moved by the write, and the check
// names the first piece that holds what the document does not.
TEST(PiecesCheck, NamesAPieceLaidOutBeforeTheChangeWasReported) {
  TypingBox box;
  box.resize(600, 400);
  UseBoxLayout(box.document(), Pieces{300, 100});
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  {
    Writer w(box);
    w.Run(LongParagraphText(6000, 92));
  }
  Settle();
  BoxLayout* layout = BoxLayoutOf(box.document());
  const QTextBlock second = PartlyLaidOut(box, [&](const char* name) {
    ASSERT_EQ(layout->CheckPieces().toStdString(), "") << "after " << name;
  });
  ASSERT_TRUE(second.isValid());
  QTextCursor c(box.document());
  c.beginEditBlock();  // not the box's: the layout is not told
  c.setPosition(second.position() + 20);
  c.insertText(LongParagraphText(800, 93));
  layout->CaretRect(second.position() + 1100);  // lays out from the document ahead of its report
  c.endEditBlock();
  const std::string found = layout->CheckPieces().toStdString();
  EXPECT_NE(found.find("holds other text"), std::string::npos) << found;
}

// --- an undo that puts back list paragraphs ---

// In a shown box of 600x400: 20 lines of 40 characters, `bullets` of them
// bulleted from line `firstBullet` (counted from 0), then one paragraph of
// 18,000 characters, indented by `indentTwips`, and `linesAfter` short lines.
void ListAboveALongParagraph(TypingBox& box, int firstBullet, int bullets, int linesAfter,
                             int indentTwips = 0) {
  ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, Pieces{}));
  box.setFocus();
  {
    Writer w(box);
    w.BeginEdit();
    for (int i = 0; i < 20; ++i) w.Run(LongParagraphText(40, 100 + static_cast<unsigned>(i))).Para();
    w.Run(LongParagraphText(18000, 120));
    if (indentTwips > 0) w.Indents(indentTwips, 0, 0);
    for (int i = 1; i <= linesAfter; ++i) w.Para().Run(QStringLiteral("line %1").arg(i));
    w.EndEdit();
  }
  QTextDocument* doc = box.document();
  CaretTo(box, doc->findBlockByNumber(firstBullet + bullets - 1).position() + 1,
          doc->findBlockByNumber(firstBullet).position());
  box.SetSelBullet(true);
  doc->clearUndoRedoStacks();
  Settle();
}

// Qt may report the undo of a deletion that took list paragraphs with it as
// a change of a removed count less than nothing (minus the list paragraphs
// put back, and an added count as much short), which moves the long
// paragraph's layout past the text the undo put back, where another
// paragraph's text now lies. After such an undo, and again once the typing
// pause has laid the rest out, every piece and kept handle holds what the
// document holds, the paragraph is still laid out in pieces, the layout's
// records stand true, and the document, laid out whole, is as tall as a
// layout made afresh of it, and as wide where the paragraph is wider than
// the page (an indent of 7 in: each line one word).
TEST(LongParagraphUndo, AnUndoOverListParagraphsKeepsTheLayoutTrue) {
  struct Row {
    const char* bullets;
    int firstBullet, bulletLines;
    const char* deleted;
    int fromLine;
    bool keys;  // with the box's keys, else through the document
    bool wide;
  };
  std::vector<Row> rows;
  const struct {
    const char* name;
    int first, count;
  } bullets[] = {
      {"the first line", 0, 1}, {"the first 5 lines", 0, 5}, {"all 20 lines", 0, 20}, {"lines 3-7", 2, 5}};
  for (const auto& b : bullets) {
    for (const auto& [deleted, line] : {std::pair{"the start", 0}, {"line 3's start", 2}}) {
      for (bool keys : {true, false}) rows.push_back({b.name, b.first, b.count, deleted, line, keys, false});
    }
  }
  for (bool keys : {true, false}) {
    rows.push_back({"the first 5 lines", 0, 5, "line 10's start", 9, keys, false});  // after the list
    rows.push_back({"the first 5 lines", 0, 5, "the start", 0, keys, true});
  }

  for (const Row& r : rows) {
    const std::string row = std::string(r.bullets) + " bulleted, deleted from " + r.deleted +
                            (r.keys ? " with the keys" : " through the document") +
                            (r.wide ? ", the paragraph wider than the page" : "");
    SCOPED_TRACE(row);
    TypingBox box;
    ASSERT_NO_FATAL_FAILURE(ListAboveALongParagraph(box, r.firstBullet, r.bulletLines, 0, r.wide ? 10080 : 0));
    QTextDocument* doc = box.document();
    BoxLayout* layout = BoxLayoutOf(doc);
    const auto lineStart = [&](int line) { return doc->findBlockByNumber(line).position(); };
    const int longStart = lineStart(20);
    ASSERT_TRUE(layout->IsLong(doc->findBlockByNumber(20)));
    if (r.keys) {
      CaretTo(box, lineStart(r.fromLine), longStart + 12000);
      QTest::keyClick(&box, Qt::Key_Backspace);
      QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    } else {
      At(box, lineStart(r.fromLine), longStart + 12000).removeSelectedText();
      doc->undo();
    }
    ASSERT_EQ(doc->blockCount(), 21);
    for (const bool paused : {false, true}) {
      const char* when = paused ? "after the pause" : "after the undo";
      if (paused) QTest::qWait(600);
      EXPECT_EQ(layout->CheckKeptRuns().toStdString(), "") << when;
      EXPECT_EQ(layout->CheckPieces().toStdString(), "") << when;
      EXPECT_EQ(layout->CheckRecords().toStdString(), "") << when;
      const QTextBlock paragraph = doc->findBlockByNumber(20);
      EXPECT_TRUE(layout->IsLong(paragraph)) << when;
      // Right after the undo, the rest of the paragraph past the lines put
      // back may wait for the pause, its height reckoned.
      if (!paused && !layout->IsLaidOutWhole(paragraph)) continue;
      std::unique_ptr<QTextDocument> copy(CopyDocument(*doc));
      UseBoxLayout(copy.get(), Pieces{});
      EXPECT_EQ(layout->documentSize().height(), copy->documentLayout()->documentSize().height()) << when;
      EXPECT_EQ(layout->documentSize().width(), copy->documentLayout()->documentSize().width()) << when;
      if (r.wide) {
        EXPECT_GT(layout->documentSize().width(), doc->pageSize().width()) << "the case is wrong";
      }
    }
  }
}

// The box's layout against a layout made afresh of a copy of its document:
// empty where they agree, else the first few things that differ.
std::string LinesAgainstFresh(TypingBox& box) {
  std::unique_ptr<QTextDocument> copy(CopyDocument(*box.document()));
  UseBoxLayout(copy.get(), Pieces{});
  return fresh::LayoutAgainstFresh(*box.document(), *copy);
}

// Qt may report an undo that puts back paragraphs shorter than the text it
// put back: a deletion from inside the first line of a list to a little
// into a later paragraph, undone, is reported with minus the list
// paragraphs removed and an added count as much short, and a short
// paragraph right before the selection's end is then taken for the
// paragraph past the report. Every paragraph the undo put back, whatever
// the report says, has its lines again, where a fresh layout puts them.
// (52 paragraphs of 20 to 90 characters in a box of 600x400; before the
// paragraph that holds the selection's end, one of 2 characters or three of
// 1.)
TEST(ParagraphUndo, EveryParagraphAnUndoPutsBackHasItsLines) {
  const struct {
    const char* name;
    std::vector<int> lengths;
  } shortOnes[] = {{"one of 2 characters", {2}}, {"three of 1 character", {1, 1, 1}}};
  for (const int end : {5, 10, 18, 25}) {
    for (const auto& before : shortOnes) {
      for (const bool bullets : {false, true}) {
        for (const auto& [keyName, key] : {std::pair{"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete}}) {
          for (const int start : {2, 6}) {
            SCOPED_TRACE("the selection from " + std::to_string(start) + " to 2 characters into paragraph " +
                         std::to_string(end) + ", " + before.name + " before it, " +
                         (bullets ? "bullets on paragraphs 0-6" : "no bullets") + ", " + keyName);
            TypingBox box;
            ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, Pieces{}));
            box.setFocus();
            const int firstShort = end - static_cast<int>(before.lengths.size());
            {
              Writer w(box);
              w.BeginEdit();
              for (int i = 0; i < 52; ++i) {
                if (i > 0) w.Para();
                const int chars = i >= firstShort && i < end ? before.lengths[static_cast<size_t>(i - firstShort)]
                                                            : 20 + i * 37 % 71;
                w.Run(LongParagraphText(chars, 200 + static_cast<unsigned>(i)));
              }
              w.EndEdit();
            }
            QTextDocument* doc = box.document();
            if (bullets) {
              CaretTo(box, doc->findBlockByNumber(6).position() + 1, 0);
              box.SetSelBullet(true);
            }
            doc->clearUndoRedoStacks();
            Settle();
            const QString text = doc->toPlainText();
            // As Shift+PageUp from the end selects it.
            CaretTo(box, start, doc->findBlockByNumber(end).position() + 2);
            QTest::keyClick(&box, key);
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(doc->toPlainText(), text) << "the case is wrong: the undo gave back other text";
            QTest::qWait(300);
            EXPECT_EQ(LinesAgainstFresh(box), "");
            EXPECT_EQ(BoxLayoutOf(doc)->CheckRecords().toStdString(), "");
          }
        }
      }
    }
  }
}

// An undo of the whole text selected and deleted puts back the paragraphs
// before the last one, which the deletion had left empty: the last, an
// empty paragraph whose mark is larger than the text (the empty line after a
// heading), had been the whole document, laid out in the mark of the first
// paragraph, and lies past the end Qt reports for the undo. It is laid out
// again in its own mark, as tall as in a fresh layout.
TEST(ParagraphUndo, AnEmptyLastParagraphPutBackInItsMarkIsLaidOutInIt) {
  for (const int mark : {10, 36, 72}) {
    for (const int bullets : {0, 1, 2, 3}) {
      for (const bool back : {true, false}) {
        for (const auto& [keyName, key] : {std::pair{"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace}}) {
          SCOPED_TRACE("the mark " + std::to_string(mark) + " pt, bullets on the first " + std::to_string(bullets) +
                       " paragraphs, the whole text selected " + (back ? "from the end back" : "from the start on") +
                       ", " + keyName);
          TypingBox box;
          ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, Pieces{}));
          box.setFocus();
          {
            Writer w(box);
            w.BeginEdit();
            w.Run(QStringLiteral("ab")).Para().Run(QStringLiteral("cd")).Para().Run(QStringLiteral("ef"));
            w.Para({.points = static_cast<double>(mark)});
            w.EndEdit();
          }
          QTextDocument* doc = box.document();
          if (bullets > 0) {
            CaretTo(box, doc->findBlockByNumber(bullets - 1).position() + 1, 0);
            box.SetSelBullet(true);
          }
          doc->clearUndoRedoStacks();
          Settle();
          const QString text = doc->toPlainText();
          const int end = doc->characterCount() - 1;
          CaretTo(box, back ? 0 : end, back ? end : 0);
          QTest::keyClick(&box, key);
          QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
          ASSERT_EQ(doc->toPlainText(), text) << "the case is wrong: the undo gave back other text";
          QTest::qWait(300);
          EXPECT_EQ(LinesAgainstFresh(box), "");
        }
      }
    }
  }
}

// An undo that puts back list paragraphs and, past the end Qt reports for
// it, a paragraph the deletion had joined to the first of them: where the
// two began alike and were as long, the joined paragraph's lines, laid out
// in the first paragraph's indents or alignment, would do for the one put
// back. It is laid out again in its own format, as in a fresh layout.
TEST(ParagraphUndo, AParagraphPutBackPastTheReportIsLaidOutInItsOwnFormat) {
  const struct {
    const char* name;
    int left, right;
    bool centred;
  } firsts[] = {{"bullet and indent 1 in", 1440, 0, false},
                {"bullet and right indent 1 in", 0, 1440, false},
                {"bullet and centred", 0, 0, true}};
  const struct {
    const char* name;
    int start, end;
    bool alike;
  } selections[] = {{"2 characters into each, the two beginning alike", 2, 2, true},
                    {"2 characters into each, the two beginning otherwise", 2, 2, false},
                    {"2 characters into the first, 3 into the later", 2, 3, true}};
  for (const auto& first : firsts) {
    for (const auto& sel : selections) {
      for (const int later : {4200, 60}) {
        for (const auto& [keyName, key] : {std::pair{"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete}}) {
          SCOPED_TRACE(std::string("the first paragraph with ") + first.name + ", from " + sel.name +
                       ", the later paragraph of " + std::to_string(later) + " characters, " + keyName);
          TypingBox box;
          ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, Pieces{}));
          box.setFocus();
          const QString opening = LongParagraphText(120, 7);
          {
            Writer w(box);
            w.BeginEdit();
            w.Run(opening).Para();
            for (int i = 0; i < 3; ++i) w.Run(LongParagraphText(30, 20 + static_cast<unsigned>(i))).Para();
            for (int i = 0; i < 3; ++i) w.Run(LongParagraphText(40, 30 + static_cast<unsigned>(i))).Para();
            w.Run(QStringLiteral("ab")).Para();
            w.Run((sel.alike ? opening.left(2) : QStringLiteral("zq")) + LongParagraphText(later - 2, 9)).Para();
            w.Run(QStringLiteral("a short line"));
            w.EndEdit();
          }
          QTextDocument* doc = box.document();
          CaretTo(box, doc->findBlockByNumber(3).position() + 1, 0);
          box.SetSelBullet(true);
          CaretTo(box, 1);
          if (first.left > 0 || first.right > 0) {
            box.SetSelIndent(box.SelIndent().value_or(0) + first.left);
            box.SetSelRightIndent(first.right);
          }
          if (first.centred) box.SetSelAlignment(Qt::AlignHCenter);
          doc->clearUndoRedoStacks();
          Settle();
          const QString text = doc->toPlainText();
          CaretTo(box, sel.start, doc->findBlockByNumber(8).position() + sel.end);
          QTest::keyClick(&box, key);
          QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
          ASSERT_EQ(doc->toPlainText(), text) << "the case is wrong: the undo gave back other text";
          EXPECT_TRUE(fresh::WaitForTheWholeLayout(box)) << "the rest was never laid out";
          EXPECT_EQ(LinesAgainstFresh(box), "");
          EXPECT_EQ(BoxLayoutOf(doc)->CheckPieces().toStdString(), "");
        }
      }
    }
  }
}

// --- records of paragraphs wider than the page ---

// An indent of 4 in (5,760 twips) in a box 400 px wide leaves a line less
// room than a glyph: each line takes one word and grows as wide as it, and
// the document as wide as its widest line.
constexpr int kWideIndent = 5760;
constexpr QSize kWideBox{400, 340};
// A word wider than any of LongParagraphText's.
const QString kWidestWord = QStringLiteral("dhonnobaddhonnobad ");

// The box's document width against a layout made afresh of a copy of it;
// empty where they agree.
std::string WidthAgainstFresh(TypingBox& box) {
  std::unique_ptr<QTextDocument> copy(CopyDocument(*box.document()));
  UseBoxLayout(copy.get(), Pieces{});
  const qreal kept = box.document()->documentLayout()->documentSize().width();
  const qreal fresh = copy->documentLayout()->documentSize().width();
  if (kept == fresh) return {};
  return "the document is " + std::to_string(kept) + " px wide, a fresh layout " + std::to_string(fresh);
}

// The same undo where the paragraph past the selection's end is long, and
// the deletion took as many characters of the list's first paragraph as it
// left of the long one: the long paragraph the undo puts back is as long as
// the joined one was, where that one stood before it, but begins with other
// characters. Its lines are laid out again, not taken from the joined one.
TEST(ParagraphUndo, ALongParagraphPutBackTakesNoLinesOfTheJoinedOne) {
  for (const int k : {1, 2, 3}) {
    for (const auto& [keyName, key] : {std::pair{"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete}}) {
      SCOPED_TRACE("from " + std::to_string(k) + " characters into paragraph 3 to as many into paragraph 11, " +
                   keyName);
      TypingBox box;
      ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, Pieces{}));
      box.setFocus();
      {
        Writer w(box);
        w.BeginEdit();
        const char* words[] = {"", "three words in a line that wraps over the end", "", "four", "five", "six",
                               "seven", "eight", "nine", "ten", "eleven"};
        for (const char* line : words) {
          w.Run(QString::fromLatin1(line));
          w.Para();
        }
        w.Run(QStringLiteral("twelv") + LongParagraphText(5000, 5));
        w.EndEdit();
      }
      QTextDocument* doc = box.document();
      BoxLayout* layout = BoxLayoutOf(doc);
      ASSERT_TRUE(layout->IsLong(doc->findBlockByNumber(11)));
      CaretTo(box, doc->findBlockByNumber(3).position() + 1, doc->findBlockByNumber(8).position() + 1);
      box.SetSelBullet(true);
      doc->clearUndoRedoStacks();
      Settle();
      const QString text = doc->toPlainText();
      CaretTo(box, doc->findBlockByNumber(3).position() + k, doc->findBlockByNumber(11).position() + k);
      QTest::keyClick(&box, key);
      QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
      ASSERT_EQ(doc->toPlainText(), text) << "the case is wrong: the undo gave back other text";
      EXPECT_EQ(layout->CheckPieces().toStdString(), "") << "after the undo";
      EXPECT_EQ(layout->CheckKeptRuns().toStdString(), "") << "after the undo";
      EXPECT_TRUE(fresh::WaitForTheWholeLayout(box)) << "the rest was never laid out";
      EXPECT_EQ(layout->CheckPieces().toStdString(), "") << "after the pause";
      EXPECT_EQ(layout->CheckRecords().toStdString(), "") << "after the pause";
      EXPECT_EQ(LinesAgainstFresh(box), "") << "after the pause";
    }
  }
}


// Lines above a paragraph wider than the page: each paragraph break typed
// or taken out there moves the wide paragraph's record with the text, or
// lays the paragraph out again where the change reaches it. After every key
// the layout keeps one record of it, in order, and the document is as wide
// as a fresh layout makes it.
TEST(WideParagraphRecords, EditsAboveAWideParagraphKeepOneRecordOfIt) {
  struct Edit {
    const char* name;
    std::function<void(TypingBox&, const std::function<void(const std::string&)>&)> act;
  };
  const auto enters = [](int n) {
    return [n](TypingBox& t, const std::function<void(const std::string&)>& check) {
      CaretTo(t, EndOf(t.document()->findBlockByNumber(1)));
      for (int i = 1; i <= n; ++i) {
        QTest::keyClick(&t, Qt::Key_Return);
        check("Enter " + std::to_string(i));
      }
    };
  };
  const Edit edits[] = {
      {"1 Enter", enters(1)},
      {"10 Enters", enters(10)},
      {"100 Enters", enters(100)},
      {"a Backspace that joins the two lines above",
       [](TypingBox& t, const std::function<void(const std::string&)>& check) {
         CaretTo(t, StartOf(t.document()->findBlockByNumber(1)));
         QTest::keyClick(&t, Qt::Key_Backspace);
         check("the Backspace");
       }},
  };
  const struct {
    const char* name;
    int chars;
  } paragraphs[] = {{"a wide paragraph of a few words", 60}, {"a wide paragraph of 6,000 characters", 6000}};
  for (const auto& paragraph : paragraphs) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.name) + " above " + paragraph.name);
      TypingBox box;
      ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, kWideBox, Pieces{}));
      box.setFocus();
      {
        Writer w(box);
        w.Run(QStringLiteral("one")).Para().Run(QStringLiteral("two")).Para();
        w.Run(kWidestWord + LongParagraphText(paragraph.chars, 140)).Indents(kWideIndent, 0, 0);
      }
      box.document()->clearUndoRedoStacks();
      Settle();
      BoxLayout* layout = BoxLayoutOf(box.document());
      ASSERT_GT(layout->documentSize().width(), box.document()->pageSize().width()) << "the case is wrong";
      ASSERT_EQ(layout->CheckRecords().toStdString(), "") << "before the edit";
      e.act(box, [&](const std::string& after) {
        ASSERT_EQ(layout->CheckRecords().toStdString(), "") << "after " << after;
      });
      EXPECT_TRUE(fresh::WaitForTheWholeLayout(box)) << "the rest was never laid out";
      EXPECT_EQ(layout->CheckRecords().toStdString(), "") << "after the pause";
      EXPECT_EQ(WidthAgainstFresh(box), "");
    }
  }
}

// A long paragraph wider than the page reaches as far as its widest line:
// lines laid out after an edit (at the pause, or as the view needs them)
// may reach further than those the edit laid out, and the document grows
// with them. After the pause, the document is as wide as a fresh layout's.
TEST(WideParagraphRecords, ALongWideParagraphKeepsItsWidestLineInReach) {
  struct Edit {
    const char* name;
    std::function<void(TypingBox&)> act;
  };
  const Edit edits[] = {
      {"a join by Backspace after a paste with a line break",
       [](TypingBox& t) {
         const QTextBlock paragraph = t.document()->firstBlock();
         CaretTo(t, StartOf(paragraph) + paragraph.length() / 2);
         PasteKey(t, QStringLiteral("pasted\nline"));
         CaretTo(t, StartOf(t.textCursor().block()));
         QTest::keyClick(&t, Qt::Key_Backspace);
       }},
      {"a key at the start",
       [](TypingBox& t) {
         CaretTo(t, 0);
         QTest::keyClick(&t, Qt::Key_Q);
       }},
  };
  for (const int chars : {6000, 18000}) {
    for (const double at : {0.0, 0.8}) {
      for (const Edit& e : edits) {
        SCOPED_TRACE(std::to_string(chars) + " characters, the widest word at " +
                     (at == 0 ? "the start" : "80%") + ", " + e.name);
        TypingBox box;
        ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, kWideBox, Pieces{}));
        box.setFocus();
        {
          QString text = LongParagraphText(chars, 142);
          const qsizetype word = text.indexOf(QLatin1Char(' '), static_cast<qsizetype>(chars * at)) + 1;
          text.insert(at == 0 ? 0 : word, kWidestWord);
          Writer w(box);
          w.Run(text).Indents(kWideIndent, 0, 0);
        }
        box.document()->clearUndoRedoStacks();
        EXPECT_TRUE(fresh::WaitForTheWholeLayout(box)) << "the rest was never laid out";
        BoxLayout* layout = BoxLayoutOf(box.document());
        ASSERT_TRUE(layout->IsLong(box.document()->firstBlock())) << "the case is wrong";
        ASSERT_GT(layout->documentSize().width(), box.document()->pageSize().width()) << "the case is wrong";
        ASSERT_EQ(WidthAgainstFresh(box), "") << "before the edit";
        e.act(box);
        EXPECT_EQ(layout->CheckRecords().toStdString(), "") << "after the edit";
        EXPECT_TRUE(fresh::WaitForTheWholeLayout(box)) << "the rest was never laid out";
        EXPECT_EQ(layout->CheckRecords().toStdString(), "") << "after the pause";
        EXPECT_EQ(WidthAgainstFresh(box), "") << "after the pause";
      }
    }
  }
}

// The edits a user made when the widest lines went out of reach, in turn:
// an indent of 4 in, a paste of 4,596 characters, a few Bangla keys, 11
// characters replaced with text in another font (as Find/Replace writes
// it), a paste holding a line break into the paragraph and a Backspace that
// joins it again. After a second's pause the document is as wide as a
// fresh layout's.
TEST(WideParagraphRecords, TheWidestLineStaysInReachThroughAUsersEdits) {
  TypingBox box;
  ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, kWideBox, Pieces{}));
  box.setFocus();
  Host host;
  engine::Engine eng{host};
  host.box = &box;
  box.AttachEngine(&eng, engine::BoxKind::Document);
  box.SetSelChangeHandler([&eng] { eng.SelChangeSync(); });
  BoxLayout* layout = BoxLayoutOf(box.document());
  std::string done;
  const auto step = [&](const char* name, const std::function<void()>& act) {
    act();
    done += std::string(done.empty() ? "" : ", ") + name;
    EXPECT_EQ(layout->CheckRecords().toStdString(), "") << "after " << done;
  };
  step("an indent of 4 in", [&] { box.SetSelIndent(kWideIndent); });
  step("a paste of 4,596 characters", [&] { PasteKey(box, LongParagraphText(4596, 143)); });
  step("Bangla keys", [&] {
    host.bangla = true;
    QTest::keyClicks(&box, "kmi");
    host.bangla = false;
  });
  // In the paragraph's last quarter: a word wider than any other, past the
  // lines the join below lays out.
  step("11 characters replaced in another font", [&] {
    TypingBox::UndoStep replace(box, TypingBox::UndoStep::Replacement);
    box.SetSelStart(4000);
    box.SetSelLength(11);
    box.SetSelFontName(QStringLiteral("DejaVu Serif"));
    box.SetSelText(CodesOf(QStringLiteral(" dhonnobadbolchhilam ")));
  });
  step("a paste with a line break", [&] {
    CaretTo(box, 1500);
    PasteKey(box, QStringLiteral("ami\nboi"));
  });
  step("a Backspace at the break", [&] {
    CaretTo(box, StartOf(box.textCursor().block()));
    QTest::keyClick(&box, Qt::Key_Backspace);
  });
  QTest::qWait(1000);
  EXPECT_TRUE(fresh::WaitForTheWholeLayout(box)) << "the rest was never laid out";
  ASSERT_GT(layout->documentSize().width(), box.document()->pageSize().width()) << "the case is wrong";
  EXPECT_EQ(layout->CheckRecords().toStdString(), "") << "after the pause";
  EXPECT_EQ(WidthAgainstFresh(box), "") << "after the pause";
  box.SetSelChangeHandler({});
  box.AttachEngine(nullptr, engine::BoxKind::Document);
}

// --- the view over lines laid out late ---

// With the caret moved to the document's end at once after an edit: the
// long paragraph the edit left laid out in part lies wholly above the view
// (else the case is wrong, not passed), and once the pause has laid it out,
// the view's first line is where it was, and the caret in view.
void CtrlEndHoldsStillOverThePause(TypingBox& box) {
  QTextDocument* doc = box.document();
  BoxLayout* layout = BoxLayoutOf(doc);
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
  Settle();
  QTextBlock unlaid;
  for (QTextBlock b = doc->begin(); b.isValid() && !unlaid.isValid(); b = b.next()) {
    if (layout->IsLong(b) && !layout->IsLaidOutWhole(b)) unlaid = b;
  }
  ASSERT_TRUE(unlaid.isValid()) << "the case is wrong: every long paragraph is laid out whole";
  const int value = box.verticalScrollBar()->value();
  ASSERT_LE(layout->blockBoundingRect(unlaid).bottom(), value)
      << "the case is wrong: the paragraph laid out in part reaches into the view";
  const QRectF view(QPointF(0, 0), box.viewport()->size());
  const auto shown = [&](const QRectF& r) {
    return r.translated(0, -box.verticalScrollBar()->value());
  };
  const int first = layout->LineAt(layout->hitTest(QPointF(20, value + 1), Qt::FuzzyHit)).start;
  const qreal y = shown(layout->LineAt(first).rect).top();
  const int caret = box.textCursor().position();
  ASSERT_TRUE(view.contains(shown(layout->CaretRect(caret))));

  QTest::qWait(600);
  ASSERT_TRUE(layout->IsLaidOutWhole(unlaid));
  const BoxLayout::Line line = layout->LineAt(first);
  EXPECT_EQ(line.start, first);
  EXPECT_NEAR(shown(line.rect).top(), y, 1.0) << "the view's first line, at " << first;
  EXPECT_TRUE(view.contains(shown(layout->CaretRect(caret))))
      << "the caret at " << Show(shown(layout->CaretRect(caret))) << ", the view " << Show(view);
}

// Past an edit in a long paragraph, the rest of it may wait for a pause in
// the typing, its height reckoned; laid out, it comes out taller or shorter.
// Where it lies wholly above the view, the view moves with what it shows:
// the first line in view stays where it was, and the caret in view.
TEST(LongParagraphScroll, TheViewHoldsStillWhenThePauseLaysOutAParagraphAbove) {
  struct Edit {
    const char* name;
    std::function<void(TypingBox&)> act;
  };
  const int at = 1800;  // 30% into the paragraph
  const Edit edits[] = {
      {"Enter at 30%", [&](TypingBox& t) {
         CaretTo(t, at);
         QTest::keyClick(&t, Qt::Key_Return);
       }},
      {"a paste of 4,744 characters", [&](TypingBox& t) {
         CaretTo(t, at);
         PasteKey(t, LongParagraphText(4744, 131));
       }},
      {"18 pt over 300 characters", [&](TypingBox& t) {
         CaretTo(t, at + 300, at);
         t.SetSelFontSize(18);
       }},
      {"the undo of a paste", [&](TypingBox& t) {
         CaretTo(t, at);
         PasteKey(t, LongParagraphText(4744, 132));
         BoxLayout* layout = BoxLayoutOf(t.document());
         ASSERT_TRUE(QTest::qWaitFor([&] { return layout->IsLaidOutWhole(t.document()->firstBlock()); }, 3000));
         QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier);
       }},
  };
  const struct {
    const char* name;
    std::vector<Look> looks;  // in turn, a run of 37 characters each
  } fonts[] = {{"12 pt", {{}}}, {"runs of 8 and 24 pt", {{.points = 8}, {.points = 24}}}};
  for (const auto& font : fonts) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.name) + ", " + font.name);
      TypingBox box;
      ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {600, 400}, Pieces{}));
      box.setFocus();
      {
        Writer w(box);
        w.BeginEdit();
        // Words whose lines past 30% meet the old ones only after more
        // than the edit lays out, and come out a line taller than reckoned
        // (Enter at 30% in 12 pt is the least that shows the view move).
        const QString text = LongParagraphText(6000, 132);
        for (int i = 0; i * 37 < text.size(); ++i)
          w.Run(text.mid(i * 37, 37), font.looks[static_cast<size_t>(i) % font.looks.size()]);
        for (int i = 1; i <= 60; ++i) w.Para().Run(QStringLiteral("line %1").arg(i));
        w.EndEdit();
      }
      QTextDocument* doc = box.document();
      doc->clearUndoRedoStacks();
      Settle();
      BoxLayout* layout = BoxLayoutOf(doc);
      ASSERT_TRUE(QTest::qWaitFor([&] { return layout->IsLaidOutWhole(doc->firstBlock()); }, 3000));
      ASSERT_NO_FATAL_FAILURE(e.act(box));
      CtrlEndHoldsStillOverThePause(box);
    }
  }
}

// Lines that come out shorter than reckoned move the view up before the
// document is told it is shorter: at the scroll bar's end, the other way
// round, the view would be pulled up twice. The undo of a deletion over list
// paragraphs leaves a paragraph of 18,000 characters laid out in part, three
// lines taller than its lines come out.
TEST(LongParagraphScroll, TheViewHoldsStillWhenTheLinesAboveComeOutShorter) {
  TypingBox box;
  ASSERT_NO_FATAL_FAILURE(ListAboveALongParagraph(box, 0, 5, 60));
  QTextDocument* doc = box.document();
  const auto lineStart = [&](int line) { return doc->findBlockByNumber(line).position(); };
  CaretTo(box, lineStart(9), lineStart(20) + 12000);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  const qreal reckoned = doc->documentLayout()->documentSize().height();
  ASSERT_NO_FATAL_FAILURE(CtrlEndHoldsStillOverThePause(box));
  EXPECT_LT(doc->documentLayout()->documentSize().height(), reckoned) << "the case is wrong";
}

// The check of the kept handles finds a handle the layout kept across a
// change it was not told of: text taken out before it moves its run, and the
// check names the paragraph and the handle by its old place: where a stretch
// started before the change, at or past the text taken out.
TEST(RunIndex, TheCheckFindsAHandleKeptAcrossAChange) {
  TypingBox box;
  box.resize(360, 260);
  UseBoxLayout(box.document(), Pieces{300, 100});
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  {
    Writer w(box);
    ShortRuns(w, 3000, 75);
  }
  Settle();
  BoxLayout* layout = BoxLayoutOf(box.document());
  CaretTo(box, 2000);
  QTest::keyClicks(&box, "ab");  // the index now holds handles from the start to past 2000
  Settle();
  ASSERT_EQ(layout->CheckKeptRuns().toStdString(), "");
  // Qt steps on a run at a time, back a stretch at a time.
  std::vector<int> stretchStarts;
  const QTextBlock block = box.document()->firstBlock();
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
    stretchStarts.push_back(it.fragment().position());
  for (QTextBlock::iterator it = block.end(), first = block.begin(); !(it == first);)
    stretchStarts.push_back((--it).fragment().position());
  std::sort(stretchStarts.begin(), stretchStarts.end());
  layout->MissNextChangeForRuns();
  At(box, 1500, 1490).removeSelectedText();
  const QString found = layout->CheckKeptRuns();
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^the long paragraph at 0: its run handle at (\\d+) names no "
                                        "stretch that starts there$"))
          .match(found);
  ASSERT_TRUE(m.hasMatch()) << found.toStdString();
  const int at = m.captured(1).toInt();
  EXPECT_GE(at, 1490) << found.toStdString();
  EXPECT_TRUE(std::binary_search(stretchStarts.begin(), stretchStarts.end(), at))
      << found.toStdString();
}

// --- line moves over narrow lines ---

// Ends the test program with this test's failure where what it watches does
// not return within `limit`: a key that spins holds the test's thread, and
// nothing gets it back. (ctest runs each test in a process of its own, so the
// rest of the run goes on.)
class HangGuard {
 public:
  HangGuard(std::string what, std::chrono::seconds limit)
      : watch_([this, what = std::move(what), limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (returned_.wait_for(lock, limit, [this] { return done_; })) return;
          const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
          std::fprintf(stderr, "\n%s.%s FAILED: %s did not return within %lld s: it hangs\n",
                       test ? test->test_suite_name() : "?", test ? test->name() : "?",
                       what.c_str(), static_cast<long long>(limit.count()));
          std::fflush(stderr);
          std::_Exit(1);
        }) {}
  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    returned_.notify_one();
    watch_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable returned_;
  bool done_ = false;
  std::thread watch_;  // last: it reads the members above
};

// A paragraph whose indent leaves its lines narrower than a word (each holds
// a character or two, or one word grown as wide as it), and one without:
// every line move from every line lands on the line above or below it, the
// previous or next paragraph's line from the first or last, even where the
// caret lies right of the end of the line above; and at a line that reaches
// further right than the one above it, each key moves the caret its way
// once (a move that lands where it started would spin a page key forever).
TEST(LongParagraphLineMoves, EveryLineMovesToItsNeighbourAndNoKeyHangs) {
  const struct {
    const char* name;
    int indent;  // twips, on the left
    int width;   // of the window
  } indents[] = {{"an indent of 7,200 twips at 521 px", 7200, 521},
                 {"an indent of 11,520 twips at 600 px", 11520, 600},
                 {"no indent at 521 px", 0, 521}};
  enum class At { Start, End, Middle };
  const std::pair<At, const char*> places[] = {
      {At::Start, "its start"}, {At::End, "its end"}, {At::Middle, "its middle"}};
  const int lengths[] = {6413, 18000};
  for (const auto& indent : indents) {
    for (const int chars : lengths) {
      const std::string paragraph = std::string(indent.name) + ", " + std::to_string(chars) + " characters";
      TypingBox box;
      ASSERT_NO_FATAL_FAILURE(ShowInPieces(box, {indent.width, 400}, Pieces{}));
      box.setFocus();
      {
        Writer w(box);
        w.Run(QStringLiteral("the line before")).Para();
        w.Run(LongParagraphText(chars, 5));
        w.Indents(indent.indent, 0, 0);
        w.Para().Run(QStringLiteral("the line after"));
      }
      box.document()->clearUndoRedoStacks();
      Settle();
      BoxLayout* layout = BoxLayoutOf(box.document());
      const QTextBlock block = box.document()->findBlockByNumber(1);
      ASSERT_TRUE(layout->IsLong(block)) << paragraph;
      ASSERT_TRUE(QTest::qWaitFor([&] { return layout->IsLaidOutWhole(block); }, 5000)) << paragraph;

      // The lines in order: the line before, the paragraph's, the line after.
      std::vector<BoxLayout::Line> lines{layout->LineAt(0)};
      const int blockEnd = EndOf(block);
      for (int s = block.position();;) {
        lines.push_back(layout->LineAt(s));
        if (lines.back().end >= blockEnd) break;
        s = lines.back().end;
      }
      lines.push_back(layout->LineAt(blockEnd + 1));
      const auto lineOf = [&](int pos) {
        const int start = layout->LineAt(pos).start;
        const auto it = std::lower_bound(lines.begin(), lines.end(), start,
                                         [](const BoxLayout::Line& l, int s) { return l.start < s; });
        return it != lines.end() && it->start == start ? static_cast<int>(it - lines.begin()) : -1;
      };
      // The last place on a line: where it wraps, its end is the next line's start.
      const auto lastOn = [&](const BoxLayout::Line& l) { return l.end == blockEnd ? l.end : l.end - 1; };
      const auto placeOn = [&](const BoxLayout::Line& l, At at) {
        return at == At::Start ? l.start : at == At::End ? lastOn(l) : (l.start + lastOn(l)) / 2;
      };
      const int last = static_cast<int>(lines.size()) - 2;  // the paragraph's last line

      // A line past two thirds of the paragraph that reaches further right
      // than the line above it.
      int reaching = -1;
      for (int i = 1 + 2 * last / 3; i <= last && reaching < 0; ++i) {
        if (layout->CaretRect(lastOn(lines[i])).x() > layout->CaretRect(lastOn(lines[i - 1])).x() + 1)
          reaching = i;
      }
      ASSERT_GT(reaching, 0) << paragraph << ": the case is wrong: no line reaches further right than the one above";

      for (const auto& [at, place] : places) {
        const std::string row = paragraph + ", the caret at " + place;
        SCOPED_TRACE(row);
        std::vector<std::string> wrong;
        for (int i = 1; i <= last; ++i) {
          const int pos = placeOn(lines[i], at);
          const QRectF caret = layout->CaretRect(pos);
          for (const bool up : {true, false}) {
            const int to = LineMove(*layout, pos, up, caret.x());
            const int want = up ? i - 1 : i + 1;
            const int got = to < 0 ? -1 : lineOf(to);
            const qreal y = to < 0 ? caret.top() : layout->CaretRect(to).top();
            if (got != want || (up ? y >= caret.top() : y <= caret.top())) {
              wrong.push_back(std::string(up ? "up" : "down") + " from " + std::to_string(pos) +
                              " on line " + std::to_string(i) + " lands at " + std::to_string(to) +
                              " on line " + std::to_string(got) + ", not on line " + std::to_string(want));
            }
          }
        }
        if (!wrong.empty()) {
          std::string shown;
          for (size_t k = 0; k < std::min<size_t>(wrong.size(), 5); ++k) shown += "\n  " + wrong[k];
          ADD_FAILURE() << wrong.size() << " line moves miss their line, among them:" << shown;
        }

        // The keys, each once from the same place on the reaching line.
        const int from = placeOn(lines[reaching], at);
        const struct {
          const char* name;
          Qt::Key key;
          Qt::KeyboardModifiers mods;
          bool up, page;
        } keys[] = {{"PageUp", Qt::Key_PageUp, Qt::NoModifier, true, true},
                    {"Shift+PageUp", Qt::Key_PageUp, Qt::ShiftModifier, true, true},
                    {"Up", Qt::Key_Up, Qt::NoModifier, true, false},
                    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, false, true},
                    {"Down", Qt::Key_Down, Qt::NoModifier, false, false}};
        for (const auto& k : keys) {
          CaretTo(box, from);
          Settle();
          {
            HangGuard guard(std::string(k.name) + " at " + std::to_string(from) + " (" + row + ")",
                            std::chrono::seconds(10));
            QTest::keyClick(&box, k.key, k.mods);
          }
          const QTextCursor c = box.textCursor();
          const int got = lineOf(c.position());
          const qreal moved = layout->CaretRect(from).top() - layout->CaretRect(c.position()).top();
          const int want = k.up ? reaching - 1 : reaching + 1;
          // A page: the lines that fit in the view, less one.
          const bool right = k.page ? (k.up ? got < want : got > want) &&
                                          std::abs(moved) >= box.viewport()->height() / 2
                                    : got == want;
          EXPECT_TRUE(right) << k.name << " from " << from << " on line " << reaching
                             << " lands at " << c.position() << " on line " << got << ", "
                             << moved << " px " << (k.up ? "up" : "down");
          EXPECT_EQ(c.anchor(), k.mods & Qt::ShiftModifier ? from : c.position()) << k.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
