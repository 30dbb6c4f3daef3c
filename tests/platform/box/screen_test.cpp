// What the typing box shows on the screen after an edit made with real keys:
// what the window last painted, old pixels included, against a box opened
// afresh on the same document, scrolled to the same place, with the same
// selection. QWidget::grab would paint the whole box again and show nothing
// stale; on the offscreen platform QScreen::grabWindow reads the window's
// backing store, which keeps what each paint left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "glyphs.h"
#include "platform/box/box_layout.h"
#include "platform/box/typing_box.h"
#include "platform/document_copy.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"
#include "fresh_layout.h"
#include "long_text.h"
#include "selection_reads.h"

namespace platform {
namespace {

using testing_glyphs::G;

class ScreenHost final : public engine::EngineHost {
 public:
  bool bangla = false;
  TypingBox* doc = nullptr;
  bool BanglaPressed() const override { return bangla; }
  bool BanglaTyping() const override { return bangla; }
  engine::EditBox* DocumentBox() override { return doc; }
  engine::EditBox* FindBox(int) override { return nullptr; }
};

void Settle() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The inactive window's colours as the active one's: the box being edited
// holds the focus, the fresh one does not.
void SameColoursInactive(QWidget* w) {
  QPalette p = w->palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    p.setBrush(QPalette::Inactive, r, p.brush(QPalette::Active, r));
  }
  w->setPalette(p);
}

struct Difference {
  int count = 0;
  QRect where;
};

// Pixels where a colour channel differs by more than a little (text drawn
// by the same engine on the same pixels matches exactly).
Difference Differ(const QImage& a, const QImage& b) {
  Difference d;
  if (a.size() != b.size()) {
    d.count = -1;
    return d;
  }
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int channel = std::max({std::abs(qRed(p[x]) - qRed(q[x])),
                                    std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x]))});
      if (channel > 48) {
        ++d.count;
        d.where |= QRect(x, y, 1, 1);
      }
    }
  }
  return d;
}

std::string ViewAgainstDocument(TypingBox* box);

// A typing box the engine types into, in a shown and active window of its
// own, and beside it a box that only shows a copy of its document.
class Screen : public testing::Test {
 protected:
  void SetUp() override {
    // The fresh box's window first, so that the edited box's ends up active.
    freshWindow.resize(kSize.width() + 20, kSize.height() + 20);
    fresh = new TypingBox(&freshWindow);
    fresh->setGeometry(10, 10, kSize.width(), kSize.height());
    SameColoursInactive(fresh);
    freshWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&freshWindow));

    window.resize(kSize.width() + 20, kSize.height() + 20);
    box = new TypingBox(&window);
    box->setGeometry(10, 10, kSize.width(), kSize.height());
    SameColoursInactive(box);
    host.doc = box;
    box->AttachEngine(&eng, engine::BoxKind::Document);
    box->SetSelChangeHandler([this] { eng.SelChangeSync(); });
    window.show();
    window.activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Starts over with this text (engine codes), the caret at its start, no undo.
  void Open(std::initializer_list<int> codes) { Open(G(codes)); }
  void Open(const engine::GlyphString& codes) {
    box->clear();
    box->SetSelText(codes);
    box->moveCursor(QTextCursor::Start);
    box->document()->clearUndoRedoStacks();
    Settle();
  }

  // What the window shows of the box's viewport.
  QImage OnScreen() {
    Settle();
    const QImage screen =
        window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    const QPoint at = box->viewport()->mapTo(&window, QPoint(0, 0));
    return screen.copy(QRect(at, box->viewport()->size())).convertToFormat(QImage::Format_RGB32);
  }

  // The box's document opened afresh, scrolled and selected as the box is,
  // without a caret; or, where given, `copy` (made with the fresh box as its
  // parent) in place of the box's document.
  QImage Fresh(QTextDocument* copy = nullptr) {
    if (!copy) copy = CopyDocument(*box->document(), fresh);
    UseBoxLayout(copy);
    // The box's own first document goes with setDocument; an earlier copy is
    // ours to delete. Which it is must be read before the swap.
    QTextDocument* old = fresh->document();
    const bool ours = old->parent() == fresh;
    fresh->setDocument(copy);
    if (ours) delete old;
    QTextCursor c(copy);
    c.setPosition(box->textCursor().anchor());
    c.setPosition(box->textCursor().position(), QTextCursor::KeepAnchor);
    fresh->setTextCursor(c);
    Settle();
    fresh->verticalScrollBar()->setValue(FreshScroll());
    fresh->horizontalScrollBar()->setValue(box->horizontalScrollBar()->value());
    Settle();
    return fresh->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Where the fresh box is scrolled to: where the box is, but for a view
  // below lines of a long paragraph not laid out yet, whose height the box
  // reckons till the pause. There the same text may stand a little higher or
  // lower than in a fresh box, which then shows the line at the view's top as
  // far into its view.
  int FreshScroll() {
    const int value = box->verticalScrollBar()->value();
    const BoxLayout* laid = BoxLayoutOf(box->document());
    bool reckoned = false;
    for (QTextBlock b = box->document()->begin(); b.isValid() && !reckoned; b = b.next()) {
      if (laid->blockBoundingRect(b).bottom() > value) break;
      reckoned = !laid->IsLaidOutWhole(b);
    }
    if (!reckoned) return value;
    const int pos = laid->hitTest(QPointF(0, value), Qt::FuzzyHit);
    const qreal moved =
        BoxLayoutOf(fresh->document())->LineAt(pos).rect.top() - laid->LineAt(pos).rect.top();
    return value + qRound(moved);
  }

  // Empty when the screen shows what a fresh box shows (of `copy`, where
  // given); else what differs.
  std::string ScreenAgainstFresh(QTextDocument* copy = nullptr) {
    QImage shown = OnScreen();
    if (shown.isNull()) return {};  // a platform whose windows cannot be read
    const QImage afresh = Fresh(copy);
    if (shown.size() != afresh.size()) return "the viewports differ in size";
    // The caret, drawn or not as it blinks, is left out. In a long paragraph
    // the box layout places it, not Qt's control.
    const BoxLayout* layout = BoxLayoutOf(box->document());
    const int pos = box->textCursor().position();
    const QRect caret =
        (layout->IsLong(box->document()->findBlock(pos))
             ? layout->CaretRect(pos)
                   .translated(-box->horizontalScrollBar()->value(), -box->verticalScrollBar()->value())
                   .toAlignedRect()
             : box->cursorRect())
            .adjusted(-2, -2, 2, 2);
    for (int y = std::max(0, caret.top()); y <= std::min(shown.height() - 1, caret.bottom()); ++y)
      for (int x = std::max(0, caret.left()); x <= std::min(shown.width() - 1, caret.right()); ++x)
        shown.setPixel(x, y, afresh.pixel(x, y));
    const Difference d = Differ(shown, afresh);
    if (d.count == 0) return {};
    std::ostringstream s;
    s << d.count << " pixels differ from a fresh box's, from (" << d.where.left() << ","
      << d.where.top() << ") to (" << d.where.right() << "," << d.where.bottom() << ")";
    return s.str();
  }

  // Empty when the box's layout is that of the fresh box of the last
  // Fresh(), out of view too: a paragraph left without lines, or with stale
  // line breaks, below the view shows in no pixel in view.
  std::string LayoutAgainstFresh() { return fresh::LayoutAgainstFresh(*box->document(), *fresh->document()); }

  // What differs after an action, empty where nothing does: the layout's own
  // checks, the screen against a fresh box, the view and the selection's
  // format; with `paused`, once the pause has laid out the long paragraphs
  // whole, the layout against the fresh box's too.
  std::string AfterAction(bool paused) {
    std::string differs;
    const auto add = [&](const std::string& found) {
      if (!found.empty()) differs += (differs.empty() ? "" : "; ") + found;
    };
    if (paused && !fresh::WaitForTheWholeLayout(*box)) add("the long paragraphs were never laid out whole");
    const BoxLayout* layout = BoxLayoutOf(box->document());
    add(layout->CheckKeptRuns().toStdString());
    add(layout->CheckPieces().toStdString());
    add(layout->CheckRecords().toStdString());
    add(ScreenAgainstFresh());
    if (paused) add(LayoutAgainstFresh());
    add(ViewAgainstDocument(box));
    add(SelectionReadsAgainstDocument(*box));
    return differs;
  }

  static constexpr QSize kSize{260, 200};
  ScreenHost host;
  engine::Engine eng{host};
  QWidget freshWindow;
  TypingBox* fresh = nullptr;
  QWidget window;
  TypingBox* box = nullptr;
};

void Key(TypingBox* box, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(box, key, mods);
}

// Lines of words, engine codes: "one", "two", ... with line breaks between.
engine::GlyphString Lines(std::initializer_list<const char*> lines) {
  engine::GlyphString s;
  bool first = true;
  for (const char* line : lines) {
    if (!first) {
      s.push_back(13);
      s.push_back(10);
    }
    first = false;
    for (const char* p = line; *p; ++p) s.push_back(static_cast<engine::GlyphCode>(*p));
  }
  return s;
}

// Where the view and its scroll bar stand after an edit, or a key that
// changed nothing: the caret in view, the scroll bar as long as the document.
// Empty when both hold.
std::string ViewAgainstDocument(TypingBox* box) {
  Settle();
  std::ostringstream s;
  // Qt's control cannot place a caret in a paragraph the layout holds in pieces.
  const QRect caret =
      BoxLayoutOf(box->document())
          ->CaretRect(box->textCursor().position())
          .translated(-box->horizontalScrollBar()->value(), -box->verticalScrollBar()->value())
          .toAlignedRect();
  const QRect view = box->viewport()->rect();
  if (!view.contains(caret)) {
    s << "the caret at (" << caret.x() << "," << caret.y() << " " << caret.width() << "x"
      << caret.height() << ") outside the view of " << view.width() << "x" << view.height()
      << " scrolled to " << box->verticalScrollBar()->value() << "; ";
  }
  const int height = box->document()->documentLayout()->documentSize().toSize().height();
  const int maximum = std::max(0, height - view.height());
  if (box->verticalScrollBar()->maximum() != maximum) {
    s << "the scroll bar's maximum " << box->verticalScrollBar()->maximum() << " for a document "
      << height << " high (" << maximum << ")";
  }
  return s.str();
}

// The same words, each in one of a few sizes and fonts, put in at the caret
// as one undo step, as words formatted one by one and copied in would be: a
// run of formats for nearly every word, so a long paragraph's layout keeps a
// handle on a run near each of its pieces.
void PasteFormatted(TypingBox* box, int chars, unsigned seed) {
  static const double kSizes[] = {8, 12, 14, 18, 24};
  static const char* const kFonts[] = {"Sans", "Serif", "Monospace"};
  const QString text = LongParagraphText(chars, seed);
  QTextCursor c = box->textCursor();
  c.beginEditBlock();
  for (qsizetype at = 0; at < text.size();) {
    qsizetype end = text.indexOf(QLatin1Char(' '), at);
    end = end < 0 ? text.size() : end + 1;
    seed = seed * 1103515245u + 12345u;
    QTextCharFormat format;
    format.setFontPointSize(kSizes[(seed >> 16) % 5]);
    format.setFontFamilies({QString::fromLatin1(kFonts[(seed >> 20) % 3])});
    c.insertText(text.mid(at, end - at), format);
    at = end;
  }
  c.endEditBlock();
  box->setTextCursor(c);
}

void Paste(TypingBox* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  Key(box, Qt::Key_V, Qt::ControlModifier);
}

// A time limit on a run of steps: one that never returns (a hang) ends the
// test program with a message, where the test would otherwise wait for ever.
class TimeLimit {
 public:
  TimeLimit(std::chrono::seconds limit, std::string what)
      : what_(std::move(what)), watch_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return over_; })) {
            std::fprintf(stderr, "%s: still running after %lld s\n", what_.c_str(),
                         static_cast<long long>(limit.count()));
            std::abort();
          }
        }) {}
  ~TimeLimit() {
    {
      const std::lock_guard lock(mutex_);
      over_ = true;
    }
    done_.notify_one();
    watch_.join();
  }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::thread watch_;
};

struct ScreenEdit {
  const char* name;
  bool bangla;
  engine::GlyphString text;
  std::function<void(TypingBox*)> act;
};

TEST_F(Screen, ShowsTheDocumentAfterEditsThatJoinLines) {
  const auto four = Lines({"one", "two", "three", "four"});
  const auto eight = Lines({"one", "two", "three", "four", "five", "six", "seven", "eight"});
  const auto paste = [](const char* text) {
    return [text](TypingBox* b) {
      QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
      Key(b, Qt::Key_V, Qt::ControlModifier);
    };
  };
  const ScreenEdit edits[] = {
      {"delete over two selected lines", false, four,
       [](TypingBox* b) {
         Key(b, Qt::Key_Home, Qt::ControlModifier);
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 2);
         Key(b, Qt::Key_Delete);
       }},
      {"backspace at a line start", false, four,
       [](TypingBox* b) {
         Key(b, Qt::Key_Down);
         Key(b, Qt::Key_Backspace);
       }},
      {"backspace at a line start, typing Bangla", true, four,
       [](TypingBox* b) {
         Key(b, Qt::Key_Down, Qt::NoModifier, 2);
         Key(b, Qt::Key_Backspace);
       }},
      {"delete at a line end", false, four,
       [](TypingBox* b) {
         Key(b, Qt::Key_End);
         Key(b, Qt::Key_Delete);
       }},
      {"ctrl+x of several lines", false, eight,
       [](TypingBox* b) {
         Key(b, Qt::Key_Down);
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 3);
         Key(b, Qt::Key_X, Qt::ControlModifier);
       }},
      {"a key over a selection across lines", false, four,
       [](TypingBox* b) {
         Key(b, Qt::Key_Right);
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 2);
         Key(b, Qt::Key_Q);
       }},
      {"a Bangla key over a selection across lines", true, eight,
       [](TypingBox* b) {
         Key(b, Qt::Key_Right);
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 3);
         Key(b, Qt::Key_K);
       }},
      {"undo of a pasted block of lines", false, four,
       [&](TypingBox* b) {
         Key(b, Qt::Key_Down);
         paste("pa\npb\npc\n")(b);
         Settle();
         Key(b, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"undo of a pasted block of bulleted lines", false, four,
       [&](TypingBox* b) {
         Key(b, Qt::Key_Down);
         b->SetSelBullet(true);
         Key(b, Qt::Key_End);
         paste("pa\npb\npc")(b);
         Settle();
         Key(b, Qt::Key_Z, Qt::ControlModifier);
       }},
      // Qt reports this undo a character short, and gives the wrapping
      // line's paragraph the handle of the empty one before it.
      {"undo of enter over lines after bulleted ones", false,
       Lines({"pa", "pb", "pc", "n", "", "three words in a line that wraps over the end", "", "four"}),
       [](TypingBox* b) {
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 2);
         b->SetSelBullet(true);
         Key(b, Qt::Key_Home, Qt::ControlModifier);
         Key(b, Qt::Key_Down, Qt::NoModifier, 2);
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 3);
         Key(b, Qt::Key_Return);
         Settle();
         Key(b, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"redo of a deletion of lines", false, eight,
       [](TypingBox* b) {
         Key(b, Qt::Key_Down, Qt::ShiftModifier, 3);
         Key(b, Qt::Key_Delete);
         Settle();
         Key(b, Qt::Key_Z, Qt::ControlModifier);
         Settle();
         Key(b, Qt::Key_Y, Qt::ControlModifier);
       }},
  };
  for (const ScreenEdit& e : edits) {
    SCOPED_TRACE(e.name);
    host.bangla = false;
    Open(e.text);
    host.bangla = e.bangla;
    EXPECT_EQ(ScreenAgainstFresh(), "") << "before the edit";
    e.act(box);
    EXPECT_EQ(ScreenAgainstFresh(), "");
  }
}

// Bulleted lines at the top, a deletion from a little way into the first of
// them to a little way into a paragraph further down, and its undo: every
// paragraph put back has its lines and its place, also below the view, where
// no pixel shows a paragraph left blank. The random editing below checks
// the same way; this sequence is one it must see.
TEST_F(Screen, AnUndoOverListLinesLaysOutWhatLiesBelowTheView) {
  // 52 paragraphs of short words, the one before the deletion's end of 2
  // characters.
  engine::GlyphString text;
  for (int p = 0; p < 52; ++p) {
    if (p > 0) {
      text.push_back(13);
      text.push_back(10);
    }
    const QString words =
        p == 17 ? QStringLiteral("ab") : LongParagraphText(20 + p * 37 % 71, static_cast<unsigned>(p));
    for (QChar c : words) text.push_back(static_cast<engine::GlyphCode>(c.unicode()));
  }
  host.bangla = false;
  Open(text);
  QTextDocument* doc = box->document();
  QTextCursor c(doc);
  c.setPosition(doc->findBlockByNumber(6).position(), QTextCursor::KeepAnchor);
  box->setTextCursor(c);
  box->SetSelBullet(true);
  // As Shift+PageUp selects it from 2 characters into paragraph 18.
  c.setPosition(doc->findBlockByNumber(18).position() + 2);
  c.setPosition(2, QTextCursor::KeepAnchor);
  box->setTextCursor(c);
  Key(box, Qt::Key_Backspace);
  Key(box, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(doc->blockCount(), 52);
  ASSERT_GT(BoxLayoutOf(doc)->blockBoundingRect(doc->findBlockByNumber(18)).top(),
            box->verticalScrollBar()->value() + box->viewport()->height())
      << "paragraph 18 lies below the view";
  EXPECT_EQ(AfterAction(true), "");
}

// Paragraphs ab, cd, ef and an empty last one whose mark is 36 points, the
// first bulleted: the whole text selected, deleted and the deletion undone.
// The last paragraph, which had been the whole document, lies past the end
// Qt reports for the undo; the window shows it in its own mark, as a fresh
// box does, with the caret as tall.
TEST_F(Screen, AnUndoOfTheWholeTextShowsTheEmptyLastParagraphInItsMark) {
  host.bangla = false;
  Open(Lines({"ab", "cd", "ef", ""}));
  QTextDocument* doc = box->document();
  QTextCharFormat large;
  large.setFontPointSize(36);
  QTextCursor(doc->lastBlock()).setBlockCharFormat(large);
  box->setTextCursor(QTextCursor(doc));
  box->SetSelBullet(true);
  doc->clearUndoRedoStacks();
  Settle();
  box->selectAll();
  Key(box, Qt::Key_Delete);
  Key(box, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(doc->blockCount(), 4);
  ASSERT_EQ(doc->lastBlock().charFormat().fontPointSize(), 36);
  EXPECT_EQ(AfterAction(true), "");
}

// A 'j' that starts a line reaches left past the text into the margin. Qt
// cuts it there on every line of a paragraph that holds some of the
// selection, so a selection made or dropped on a later line of the
// paragraph changes how its first lines show, not only the selection's.
TEST_F(Screen, ASelectionRepaintsTheWholeOfItsParagraph) {
  host.bangla = false;
  Open(Lines({"jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam "
              "jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam jam"}));
  ASSERT_GE(box->document()->firstBlock().layout()->lineCount(), 3);
  Key(box, Qt::Key_End, Qt::ControlModifier);
  Key(box, Qt::Key_Left, Qt::ShiftModifier, 2);
  EXPECT_EQ(ScreenAgainstFresh(), "") << "selected";
  Key(box, Qt::Key_Right);
  EXPECT_EQ(ScreenAgainstFresh(), "") << "selection dropped";
}

// Random editing sequences of the keys a user edits with, long pastes into
// long paragraphs, Replace Alls, deletions from bulleted lines and their
// undo, and chains of undos and redos, the same ones every run; after every
// action every piece of a long paragraph holds the document's text, the
// screen shows what a fresh box shows, the caret is in view, the scroll bar
// as long as the document, and a selection's bold, font and size read as the
// document holds them. Every few actions, once the typing pauses, the
// document is as large as a fresh box's and every paragraph has as many
// lines there, at the same top, in view or not.
TEST_F(Screen, ShowsTheDocumentThroughRandomEditing) {
  constexpr int kSequences = 20;
  constexpr int kActions = 60;
  // After so many, and after a sequence's last, the test waits for the
  // pause in the typing and compares the whole layout, in view or not.
  constexpr int kActionsBetweenPauses = 6;
  std::mt19937 random(4343);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  struct Action {
    const char* name;
    std::function<void()> act;
  };
  const Qt::Key letters[] = {Qt::Key_K, Qt::Key_A, Qt::Key_M, Qt::Key_I, Qt::Key_O, Qt::Key_Space};
  const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                           Qt::Key_End};
  const char* pastes[] = {"x", "pa\npb\npc\n", "\n\n", "long words pasted in to wrap over the line end\nq"};
  const std::vector<Action> actions = {
      {"letter", [&] { Key(box, letters[pick(6)]); }},
      {"letter", [&] { Key(box, letters[pick(6)]); }},
      {"enter", [&] { Key(box, Qt::Key_Return); }},
      {"backspace", [&] { Key(box, Qt::Key_Backspace); }},
      {"backspace", [&] { Key(box, Qt::Key_Backspace); }},
      {"delete", [&] { Key(box, Qt::Key_Delete); }},
      {"move", [&] { Key(box, moves[pick(6)]); }},
      {"select", [&] { Key(box, moves[pick(6)], Qt::ShiftModifier, 1 + pick(3)); }},
      {"select", [&] { Key(box, moves[pick(4)], Qt::ShiftModifier, 1 + pick(3)); }},
      {"ctrl+home or end", [&] { Key(box, pick(2) ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier); }},
      {"cut", [&] { Key(box, Qt::Key_X, Qt::ControlModifier); }},
      {"paste", [&] {
         QGuiApplication::clipboard()->setText(QString::fromLatin1(pastes[pick(4)]));
         Key(box, Qt::Key_V, Qt::ControlModifier);
       }},
      {"undo", [&] { Key(box, Qt::Key_Z, Qt::ControlModifier); }},
      {"undo", [&] { Key(box, Qt::Key_Z, Qt::ControlModifier); }},
      {"redo", [&] { Key(box, Qt::Key_Y, Qt::ControlModifier); }},
      {"bullet", [&] { box->SetSelBullet(!box->SelBullet().value_or(false)); }},
      {"font size", [&] { box->SetSelFontSize(8 + 4 * pick(5)); }},
      {"long paste inside a long paragraph", [&] {
         // At a random place of a long paragraph, a quarter of them over a
         // selection; with none, at the caret.
         std::vector<QTextBlock> longs;
         for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
           if (BoxLayoutOf(box->document())->IsLong(b)) longs.push_back(b);
         }
         if (!longs.empty()) {
           const QTextBlock b = longs[static_cast<size_t>(pick(static_cast<int>(longs.size())))];
           QTextCursor c = box->textCursor();
           c.setPosition(b.position() + pick(b.length()));
           box->setTextCursor(c);
           if (pick(4) == 0) Key(box, Qt::Key_Right, Qt::ShiftModifier, 1 + pick(40));
         }
         Paste(box, LongParagraphText(4200 + pick(15801), static_cast<unsigned>(random())));
       }},
      {"replace all", [&] {
         // As the find dialog makes it: one step, each match selected,
         // given the replacement's font and written over.
         static const char* const kWhat[] = {"ami", "boi", "aj", "tumi"};
         static const char* const kWith[] = {"", "x", "onek kotha bolchhi", "o"};
         const auto codes = [](const char* text) {
           engine::GlyphString g;
           for (const char* p = text; *p; ++p) g.push_back(static_cast<engine::GlyphCode>(*p));
           return g;
         };
         const engine::GlyphString what = codes(kWhat[pick(4)]), with = codes(kWith[pick(4)]);
         const engine::GlyphString text = box->TextCodes();
         std::int64_t shift = 0;
         TypingBox::UndoStep step(*box, TypingBox::UndoStep::Replacement);
         for (auto at = std::search(text.begin(), text.end(), what.begin(), what.end());
              at != text.end();
              at = std::search(at + static_cast<std::ptrdiff_t>(what.size()), text.end(), what.begin(), what.end())) {
           box->SetSelStart(static_cast<std::int32_t>(at - text.begin() + shift));
           box->SetSelLength(static_cast<std::int32_t>(what.size()));
           box->SetSelFontName(QStringLiteral("Serif"));
           box->SetSelText(with);
           step.Report();
           shift += static_cast<std::int64_t>(with.size()) - static_cast<std::int64_t>(what.size());
         }
       }},
      {"deletion from bulleted lines, undone", [&] {
         // From a little way into the first line of a bulleted paragraph
         // (a few bulleted first where none is) to a few characters into a
         // later paragraph, selected either way.
         QTextDocument* doc = box->document();
         std::vector<int> bulleted;
         for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
           if (HasBullet(b)) bulleted.push_back(b.blockNumber());
         QTextCursor c = box->textCursor();
         int first = 0;
         if (bulleted.empty()) {
           first = pick(doc->blockCount());
           c.setPosition(doc->findBlockByNumber(first).position());
           c.setPosition(doc->findBlockByNumber(std::min(first + pick(7), doc->blockCount() - 1)).position(),
                         QTextCursor::KeepAnchor);
           box->setTextCursor(c);
           box->SetSelBullet(true);
         } else {
           first = bulleted[static_cast<size_t>(pick(static_cast<int>(bulleted.size())))];
         }
         const QTextBlock from = doc->findBlockByNumber(first);
         const QTextBlock to = doc->findBlockByNumber(std::min(first + 1 + pick(20), doc->blockCount() - 1));
         const int start = from.position() + std::min(1 + pick(6), from.length() - 1);
         const int end = to.position() + std::min(1 + pick(4), to.length() - 1);
         const bool backwards = pick(2) == 0;
         c.setPosition(backwards ? end : start);
         c.setPosition(backwards ? start : end, QTextCursor::KeepAnchor);
         box->setTextCursor(c);
         Key(box, pick(2) ? Qt::Key_Backspace : Qt::Key_Delete);
         Key(box, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"undos, then as many redos", [&] {
         const int n = 10 + pick(31);
         Key(box, Qt::Key_Z, Qt::ControlModifier, n);
         Key(box, Qt::Key_Y, Qt::ControlModifier, n);
       }},
  };
  // Taller than the view: edits scroll it.
  const auto start = Lines({"one", "two", "three words in a line that wraps over the end", "",
                            "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
                            "twelve", "", "thirteen", "fourteen"});
  // Every third run opens with a paragraph the box lays out in pieces.
  engine::GlyphString longStart;
  for (QChar c : LongParagraphText(4800, 7)) longStart.push_back(static_cast<engine::GlyphCode>(c.unicode()));
  const auto after = Lines({"", "one", "two"});
  longStart.insert(longStart.end(), after.begin(), after.end());
  int failed = 0;
  for (int s = 0; s < kSequences && failed < 3; ++s) {
    host.bangla = false;
    Open(s % 3 == 2 ? longStart : start);
    host.bangla = s % 2 == 1;
    std::string done;
    for (int a = 0; a < kActions; ++a) {
      const Action& action = actions[static_cast<size_t>(pick(static_cast<int>(actions.size())))];
      action.act();
      done += std::string(done.empty() ? "" : ", ") + action.name;
      const std::string differs = AfterAction((a + 1) % kActionsBetweenPauses == 0 || a + 1 == kActions);
      if (!differs.empty()) {
        ADD_FAILURE() << "sequence " << s << " after " << done << ": " << differs;
        ++failed;
        break;
      }
    }
  }
}

// A click on a position's place, scrolled into view first.
void ClickAt(TypingBox* box, int pos) {
  QTextCursor c = box->textCursor();
  c.setPosition(pos);
  box->setTextCursor(c);
  Settle();
  const QRectF caret = BoxLayoutOf(box->document())
                           ->CaretRect(pos)
                           .translated(-box->horizontalScrollBar()->value(),
                                       -box->verticalScrollBar()->value());
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                    QPoint(qRound(caret.left()), qRound(caret.center().y())));
}

// A long paragraph keeps handles on Qt's store of its text across edits.
// After every step of these sequences, each handle the layout kept names a
// stretch of its paragraph where the layout says it starts, the screen
// shows what a fresh box shows and a selection's format reads as the
// document holds it. Each sequence runs under a time limit: a
// handle on a freed stretch can make the layout step through the store for
// ever.
TEST_F(Screen, LongParagraphEditsKeepNoStaleRunHandle) {
  using Check = std::function<void(const std::string&)>;
  struct Step {
    const char* name;
    std::function<void(const Check&)> act;  // checks once itself where it makes several edits
  };
  struct Sequence {
    const char* name;
    std::vector<Step> steps;
  };
  const auto act = [](std::function<void()> f) { return [f](const Check&) { f(); }; };
  const auto keys = [&](const char* typed) { return act([this, typed] { QTest::keyClicks(box, typed); }); };
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
    return act([this, k, mods, times] { Key(box, k, mods, times); });
  };
  const auto paste = [&](QString text) { return act([this, text] { Paste(box, text); }); };
  // The paragraph of the sequences: about 5,000 characters in many runs.
  const auto pasteParagraph = act([this] { PasteFormatted(box, 4975, 3); });
  const auto bangla = act([this] { host.bangla = true; });
  const auto clickAt = [&](int pos) { return act([this, pos] { ClickAt(box, pos); }); };
  const auto pasteAtTheEnd = [&](QString text) {
    return act([this, text] {
      Key(box, Qt::Key_End, Qt::ControlModifier);
      Paste(box, text);
    });
  };
  const auto twoMoreLinesSized = [&](double points) {
    return act([this, points] {
      Key(box, Qt::Key_Down, Qt::ShiftModifier, 2);
      box->SetSelFontSize(points);
    });
  };
  // Where the paragraph's first piece ends: the start of the last line of
  // its first 512 characters.
  const auto seam = [this] { return BoxLayoutOf(box->document())->LineAt(511).start; };
  const auto undoAll = [this](const Check& check) {
    for (int i = 1; box->document()->isUndoAvailable(); ++i) {
      Key(box, Qt::Key_Z, Qt::ControlModifier);
      check("undo " + std::to_string(i));
    }
  };
  const auto redoAll = [this](const Check& check) {
    for (int i = 1; box->document()->isRedoAvailable(); ++i) {
      Key(box, Qt::Key_Y, Qt::ControlModifier);
      check("redo " + std::to_string(i));
    }
  };
  const Sequence sequences[] = {
      {"t then d in Bangla in the middle of one run",
       {{"the paste", paste(LongParagraphText(4975, 3))}, {"a click", clickAt(2556)},
        {"Bangla on", bangla}, {"t", keys("t")}, {"d", keys("d")}}},
      {"t then d in Bangla in the middle of many runs",
       {{"the paste", pasteParagraph}, {"a click", clickAt(2556)}, {"Bangla on", bangla},
        {"t", keys("t")}, {"d", keys("d")}}},
      {"font sizes of adjacent selections, then typing",
       {{"the paste", pasteParagraph},
        {"seven lines pasted after it", pasteAtTheEnd("\nla\nlb\nlc\nld\nle\nlf\nlg")},
        {"its undo", key(Qt::Key_Z, Qt::ControlModifier)},
        {"a click in the middle", clickAt(2400)},
        {"Bangla on", bangla},
        {"six keys", keys("kemona")},
        {"two lines selected, 36 points", twoMoreLinesSized(36)},
        {"the next two, 14 points", twoMoreLinesSized(14)},
        {"page up twice", key(Qt::Key_PageUp, Qt::NoModifier, 2)},
        {"two lines selected, 24 points", twoMoreLinesSized(24)},
        {"typing over them", keys("ami bhalo")},
        {"undo to the start", undoAll},
        {"redo to the end", redoAll}}},
      {"undo of pastes after the paragraph",
       {{"the paste", pasteParagraph},
        {"words pasted at its end", pasteAtTheEnd("words pasted at its end")},
        {"their undo", key(Qt::Key_Z, Qt::ControlModifier)},
        {"lines pasted after it", paste("\npa\npb\npc")},
        {"their undo", key(Qt::Key_Z, Qt::ControlModifier)},
        {"their redo", key(Qt::Key_Y, Qt::ControlModifier)},
        {"their undo again", key(Qt::Key_Z, Qt::ControlModifier)},
        {"typing at its end", keys("end")}}},
      {"Bangla typing in the middle",
       {{"the paste", pasteParagraph}, {"a click", clickAt(2490)}, {"Bangla on", bangla},
        {"words", keys("kemon achhen. ami bhalo achhi, dhonnobad")},
        {"backspaces", key(Qt::Key_Backspace, Qt::NoModifier, 3)},
        {"undo to the start", undoAll}, {"redo to the end", redoAll}}},
      {"edits at the seam of two pieces",
       {{"the paste", pasteParagraph},
        {"a letter at the seam", act([&] {
           ClickAt(box, seam());
           Key(box, Qt::Key_K);
         })},
        {"a backspace there", key(Qt::Key_Backspace, Qt::NoModifier, 2)},
        {"a selection over the seam deleted", act([&] {
           ClickAt(box, seam() - 5);
           Key(box, Qt::Key_Right, Qt::ShiftModifier, 10);
           Key(box, Qt::Key_Delete);
         })},
        {"Bangla at the seam", act([&] {
           host.bangla = true;
           ClickAt(box, seam());
           QTest::keyClicks(box, "td kemon");
         })},
        {"undo to the start", undoAll}, {"redo to the end", redoAll}}},
      {"a short bulleted document, then the paragraph edited, undone and redone",
       {{"three lines", paste("pa\npb\npc")},
        {"bulleted", act([this] {
           Key(box, Qt::Key_A, Qt::ControlModifier);
           box->SetSelBullet(true);
           Key(box, Qt::Key_End, Qt::ControlModifier);
         })},
        {"edited", act([this] {
           QTest::keyClicks(box, "kemon");
           Key(box, Qt::Key_Return);
           Key(box, Qt::Key_Backspace, Qt::NoModifier, 2);
         })},
        {"undone", key(Qt::Key_Z, Qt::ControlModifier, 3)},
        {"redone", key(Qt::Key_Y, Qt::ControlModifier, 3)},
        {"cleared and given the paragraph", act([&] {
           box->clear();
           PasteFormatted(box, 4709, 5);
         })},
        {"a short stretch underlined", act([this] {
           ClickAt(box, 2300);
           Key(box, Qt::Key_Right, Qt::ShiftModifier, 6);
           box->SetSelUnderline(true);
         })},
        {"backspace", key(Qt::Key_Backspace)},
        {"ctrl+x", act([this] {
           Key(box, Qt::Key_Right, Qt::ShiftModifier, 5);
           Key(box, Qt::Key_X, Qt::ControlModifier);
         })},
        {"Bangla on", bangla},
        {"^", keys("k^")},
        {"delete", key(Qt::Key_Delete)},
        {"enter", key(Qt::Key_Return)},
        {"a selection deleted", act([this] {
           Key(box, Qt::Key_Up, Qt::ShiftModifier, 2);
           Key(box, Qt::Key_Delete);
         })},
        {"undo to the start", undoAll},
        {"redo to the end", redoAll}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    const TimeLimit limit(std::chrono::seconds(120), sequence.name);
    host.bangla = false;
    Open({});
    bool failed = false;
    const Check check = [&](const std::string& after) {
      if (failed) return;
      Settle();
      const std::string runs = BoxLayoutOf(box->document())->CheckKeptRuns().toStdString();
      EXPECT_EQ(runs, "") << "after " << after;
      failed = !runs.empty();
      if (failed) return;
      EXPECT_EQ(ScreenAgainstFresh(), "") << "after " << after;
      EXPECT_EQ(SelectionReadsAgainstDocument(*box), "") << "after " << after;
    };
    for (const Step& step : sequence.steps) {
      step.act(check);
      check(step.name);
      if (failed) break;  // a stale handle may bring the layout down at the next step
    }
  }
}

// A caret at the start of a wrapped line of small text, after a line that
// ends in larger text, leaves nothing when it moves: Qt draws a caret as
// tall as the text before it, which there is the end of the line above, and
// the box repaints only the line's height for it. In a short paragraph and
// in one laid out in pieces, after larger and after same-size text.
TEST_F(Screen, ACaretMovedFromALineStartLeavesNothing) {
  struct Case {
    const char* name;
    int length;       // of the paragraph
    double before;    // the points of the word that ends the line above (0: as the rest)
  };
  const Case cases[] = {
      {"short paragraph, after larger text", 200, 24},
      {"short paragraph, after same-size text", 200, 0},
      {"long paragraph, after larger text", 4600, 24},
      {"long paragraph, after same-size text", 4600, 0},
  };
  const QString words = QStringLiteral("one two three four five six seven eight nine ");
  const QString large = QStringLiteral("kemonachhen");
  const QString small = QStringLiteral("dhonnobaddhonnobaddhonnobaddhonnobad");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The small word does not fit beside the large one: it starts a line.
    QString text = words + large + QLatin1Char(' ') + small + QLatin1Char(' ');
    const int largeAt = static_cast<int>(words.size());
    const int smallAt = largeAt + static_cast<int>(large.size()) + 1;
    text += LongParagraphText(c.length - static_cast<int>(text.size()), 11);
    engine::GlyphString codes;
    for (QChar ch : text) codes.push_back(static_cast<engine::GlyphCode>(ch.unicode()));
    host.bangla = false;
    Open(codes);
    if (c.before > 0) {
      box->SetSelStart(largeAt);
      box->SetSelLength(static_cast<std::int32_t>(large.size()) + 1);  // its space too
      box->SetSelFontSize(c.before);
    }
    box->SetSelStart(smallAt);
    box->SetSelLength(static_cast<std::int32_t>(small.size()));
    box->SetSelFontSize(8);
    box->SetSelStart(smallAt);
    Settle();
    ASSERT_EQ(BoxLayoutOf(box->document())->IsLong(box->document()->firstBlock()), c.length > 4096);
    ASSERT_EQ(BoxLayoutOf(box->document())->LineAt(smallAt).start, smallAt) << "the small word starts a line";
    Key(box, Qt::Key_Right);
    EXPECT_EQ(ScreenAgainstFresh(), "");
  }
}

// Past a long paste, a long paragraph is laid out only to a little past the
// paste; the height of the rest is reckoned, and its lines may come out
// taller when painted. Ctrl+End below them scrolls to a caret that stays in
// view once the view is painted, and the screen shows what a fresh box shows.
TEST_F(Screen, TheCaretStaysInViewBelowLinesLaidOutLate) {
  struct Case {
    int at;     // where the second paste goes in the paragraph
    int chars;  // its length
  };
  const Case cases[] = {{831, 4597}, {1493, 5391}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    host.bangla = false;
    engine::GlyphString text;
    for (QChar ch : LongParagraphText(4800, 7)) text.push_back(static_cast<engine::GlyphCode>(ch.unicode()));
    const auto after = Lines({"", "one", "two"});
    text.insert(text.end(), after.begin(), after.end());
    Open(text);
    box->SetSelStart(4500);
    Paste(box, LongParagraphText(19000, 1));
    box->SetSelStart(c.at);
    Paste(box, LongParagraphText(c.chars, 2));
    ASSERT_FALSE(BoxLayoutOf(box->document())->IsLaidOutWhole(box->document()->firstBlock()));
    Key(box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ViewAgainstDocument(box), "");
    EXPECT_EQ(ScreenAgainstFresh(), "");
    EXPECT_EQ(BoxLayoutOf(box->document())->CheckPieces(), QString());
    EXPECT_EQ(BoxLayoutOf(box->document())->CheckRecords(), QString());
  }
}

QString PastedLines(int n) {
  QString text;
  for (int i = 0; i < n; ++i) text += QStringLiteral("line %1 of the paste\n").arg(i);
  return text;
}

// Edits in a row on one document, each checked after it.
TEST_F(Screen, ViewFollowsTheCaretAndTheScrollBarTheDocument) {
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a paste of 300 lines into an empty document",
       [&] {
         QGuiApplication::clipboard()->setText(PastedLines(300));
         Key(box, Qt::Key_V, Qt::ControlModifier);
       }},
      {"its undo, scrolled to the end",
       [&] {
         Key(box, Qt::Key_End, Qt::ControlModifier);
         Key(box, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"its redo", [&] { Key(box, Qt::Key_Y, Qt::ControlModifier); }},
      {"its undo, scrolled to the end with the scroll bar",
       [&] {
         box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
         Key(box, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"its redo with ctrl+shift+z",
       [&] { Key(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"a paste of 300 lines at the end",
       [&] { Key(box, Qt::Key_V, Qt::ControlModifier); }},
      {"ctrl+x of many lines",
       [&] {
         Key(box, Qt::Key_Up, Qt::ShiftModifier, 250);
         Key(box, Qt::Key_X, Qt::ControlModifier);
       }},
      {"its undo", [&] { Key(box, Qt::Key_Z, Qt::ControlModifier); }},
      {"backspace joining two lines near the bottom of the view",
       [&] {
         const int bottom = box->viewport()->height() - 5;
         QTextCursor c = box->cursorForPosition(QPoint(5, bottom));
         c.movePosition(QTextCursor::StartOfBlock);
         box->setTextCursor(c);
         Key(box, Qt::Key_Backspace);
       }},
      {"delete with nothing to take, the caret scrolled out of view",
       [&] {
         Key(box, Qt::Key_End, Qt::ControlModifier);
         box->verticalScrollBar()->setValue(0);
         Key(box, Qt::Key_Delete);
       }},
      {"ctrl+x with nothing selected, the caret scrolled out of view",
       [&] {
         box->verticalScrollBar()->setValue(0);
         Key(box, Qt::Key_X, Qt::ControlModifier);
       }},
      {"a letter, the caret scrolled out of view",
       [&] {
         box->verticalScrollBar()->setValue(0);
         Key(box, Qt::Key_Q);
       }},
      {"a paste of one long paragraph over everything",
       [&] {
         QGuiApplication::clipboard()->setText(QStringLiteral("words of a long paragraph ").repeated(400));
         Key(box, Qt::Key_A, Qt::ControlModifier);
         Key(box, Qt::Key_V, Qt::ControlModifier);
       }},
      {"esc at its end, the caret scrolled out of view",
       [&] {
         box->verticalScrollBar()->setValue(0);
         Key(box, Qt::Key_Escape);
       }},
      {"delete with nothing to take at its end, the caret scrolled out of view",
       [&] {
         box->verticalScrollBar()->setValue(0);
         Key(box, Qt::Key_Delete);
       }},
  };
  Open({});
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(ViewAgainstDocument(box), "") << step.name;
  }
}

// The frame's Bullet button: the bullet, and its hanging indent, as one step.
void BulletButton(TypingBox* box) {
  TypingBox::UndoStep step(*box, TypingBox::UndoStep::Formats);
  box->SetSelBullet(true);
  box->SetSelHangingIndent(500);
}

// A bullet is sized by its paragraph's first character. Under a heading a
// user types a line, gives it a smaller size and bullets it, then types two
// more list lines: the paragraph mark keeps the heading's size through the
// Enter, yet the bullet is that of the smaller text, in the box as painted,
// in a full repaint and in the same document written to a file and read
// back (which keeps no mark format for a paragraph that holds text).
TEST_F(Screen, ABulletUnderAHeadingIsSizedByItsOwnText) {
  // Each step is painted before the next, as it would be for a user.
  const auto keys = [this](const char* text) {
    QTest::keyClicks(box, text);
    Settle();
  };
  const auto key = [this](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Key(box, k, mods);
    Settle();
  };
  const auto size = [this](double points) {
    box->SetSelFontSize(points);
    Settle();
  };
  for (const double heading : {48.0, 28.0, 12.0}) {
    for (const bool atCaret : {false, true}) {
      SCOPED_TRACE(testing::Message() << "heading " << heading << " pt, the smaller size picked "
                                      << (atCaret ? "at the caret before typing" : "over the typed line"));
      host.bangla = false;
      Open({});
      keys("Big");
      key(Qt::Key_Home, Qt::ShiftModifier);
      size(heading);
      key(Qt::Key_End);
      key(Qt::Key_Return);
      if (atCaret) {
        size(12);
        keys("small");
      } else {
        keys("small");
        key(Qt::Key_Home, Qt::ShiftModifier);
        size(12);
        key(Qt::Key_End);
      }
      BulletButton(box);
      EXPECT_EQ(ScreenAgainstFresh(), "") << "bulleted";
      key(Qt::Key_End);
      key(Qt::Key_Return);
      keys("rice");
      key(Qt::Key_Return);
      keys("fish");
      EXPECT_EQ(ScreenAgainstFresh(), "") << "two list lines typed";
      auto* reopened = new QTextDocument(fresh);
      ASSERT_TRUE(ReadRtf(WriteRtf(*box->document()), *reopened));
      EXPECT_EQ(ScreenAgainstFresh(reopened), "") << "against the document written and read back";
    }
  }
}

// A bullet stands beside its first word however large the rest of its first
// line: a user types a list item, picks 28 points for a later word, types a
// larger word at the end of the line, then takes both back. After each step
// the bullet, moved or not, is painted where a full repaint and a fresh box
// paint it, and nowhere else; the document written and read back shows it
// there too.
TEST_F(Screen, ABulletBesideALargerWordOnItsLineIsPaintedWhereItStands) {
  const auto settled = [this](const std::function<void()>& act) {
    act();
    Settle();
  };
  const auto check = [this](const char* step) {
    EXPECT_EQ(ScreenAgainstFresh(), "") << step;
    box->viewport()->update();
    EXPECT_EQ(ScreenAgainstFresh(), "") << step << ", the whole view painted again";
  };
  host.bangla = false;
  Open({});
  BulletButton(box);
  settled([this] { QTest::keyClicks(box, "buy fish today"); });
  settled([this] { Key(box, Qt::Key_Return); });
  settled([this] { QTest::keyClicks(box, "milk"); });
  check("two list items typed");
  settled([this] {
    QTextCursor fish(box->document());
    fish.setPosition(4);
    fish.setPosition(8, QTextCursor::KeepAnchor);
    EXPECT_EQ(fish.selectedText(), "fish");
    box->setTextCursor(fish);
  });
  settled([this] { box->SetSelFontSize(28); });
  check("28 pt picked for a later word");
  settled([this] { box->setTextCursor(QTextCursor(box->document()->firstBlock())); });
  settled([this] { Key(box, Qt::Key_End); });
  settled([this] { box->SetSelFontSize(40); });
  settled([this] { Key(box, Qt::Key_W); });
  ASSERT_EQ(box->document()->firstBlock().layout()->lineCount(), 1) << "the larger word stands on the first line";
  check("a larger word typed at the end of the line");
  auto* reopened = new QTextDocument(fresh);
  ASSERT_TRUE(ReadRtf(WriteRtf(*box->document()), *reopened));
  EXPECT_EQ(ScreenAgainstFresh(reopened), "") << "against the document written and read back";
  settled([this] { Key(box, Qt::Key_Z, Qt::ControlModifier); });
  check("the larger word taken back");
  settled([this] { Key(box, Qt::Key_Z, Qt::ControlModifier); });
  ASSERT_EQ(box->document()->toPlainText(), "buy fish today\nmilk");
  QTextCursor fish(box->document());
  fish.setPosition(5);
  ASSERT_EQ(fish.charFormat().fontPointSize(), box->document()->firstBlock().begin().fragment().charFormat().fontPointSize())
      << "the 28 points taken back";
  check("the 28 points taken back");
}

// The same in a paragraph laid out in pieces: 12-point words under a
// 48-point heading, the mark 48 points, bulleted.
TEST_F(Screen, ALongParagraphsBulletIsSizedByItsOwnText) {
  host.bangla = false;
  Open({});
  QTextCharFormat heading;
  heading.setFontPointSize(48);
  QTextCharFormat text;
  text.setFontPointSize(12);
  QTextCursor c(box->document());
  c.setBlockCharFormat(heading);
  c.insertText(QStringLiteral("Big"), heading);
  c.insertBlock(QTextBlockFormat(), heading);
  c.insertText(LongParagraphText(5000, 3), text);
  box->setTextCursor(c);
  BulletButton(box);
  box->document()->clearUndoRedoStacks();
  box->moveCursor(QTextCursor::Start);
  Settle();
  ASSERT_TRUE(BoxLayoutOf(box->document())->IsLong(box->document()->lastBlock()));
  EXPECT_EQ(ScreenAgainstFresh(), "");
  auto* reopened = new QTextDocument(fresh);
  ASSERT_TRUE(ReadRtf(WriteRtf(*box->document()), *reopened));
  EXPECT_EQ(ScreenAgainstFresh(reopened), "") << "against the document written and read back";
}

// A bulleted paragraph of 10-point text whose mark is larger, between two
// others: a change of its indent, its alignment or its text repaints the
// whole of its bullet, where it was and where it is.
TEST_F(Screen, AChangeRepaintsTheWholeBulletBesideALargerMark) {
  struct Change {
    const char* name;
    std::function<void(TypingBox*)> act;
  };
  const Change changes[] = {
      {"an indent change", [](TypingBox* b) { b->SetSelIndent(720); }},
      {"an alignment change", [](TypingBox* b) { b->SetSelAlignment(Qt::AlignHCenter); }},
      {"a key", [](TypingBox* b) {
         Key(b, Qt::Key_End);
         Settle();
         Key(b, Qt::Key_X);
       }},
  };
  for (const double mark : {10.0, 24.0, 36.0, 72.0}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(testing::Message() << "mark " << mark << " pt, " << change.name);
      host.bangla = false;
      Open({});
      QTextCharFormat text;
      text.setFontPointSize(10);
      QTextCharFormat large;
      large.setFontPointSize(mark);
      QTextCursor c(box->document());
      c.setBlockCharFormat(text);
      c.insertText(QStringLiteral("one"), text);
      c.insertBlock(QTextBlockFormat(), large);
      c.insertText(QStringLiteral("two"), text);
      c.insertBlock(QTextBlockFormat(), text);
      c.insertText(QStringLiteral("three"), text);
      c.setPosition(0);
      c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      box->setTextCursor(c);
      BulletButton(box);
      box->document()->clearUndoRedoStacks();
      box->setTextCursor(QTextCursor(box->document()->findBlockByNumber(1)));
      Settle();
      ASSERT_EQ(box->document()->findBlockByNumber(1).charFormat().fontPointSize(), mark);
      EXPECT_EQ(ScreenAgainstFresh(), "") << "before the change";
      change.act(box);
      Settle();
      EXPECT_EQ(ScreenAgainstFresh(), "");
    }
  }
}

// A bulleted paragraph between two others, its first character changed in
// size at its start, and the change undone: the old bullet is painted over
// and the new one painted whole, also where a line height smaller than the
// first character's lets the bullet reach past the paragraph's line.
TEST_F(Screen, AChangeOfTheFirstCharactersSizeRepaintsTheOldBulletWhole) {
  struct Change {
    const char* name;
    bool largeFirst;  // the paragraph starts with a 72-point blank
    std::function<void(TypingBox*)> act;
  };
  const Change changes[] = {
      {"the large first character deleted", true, [](TypingBox* b) { Key(b, Qt::Key_Delete); }},
      {"a small character typed before the large one", true,
       [](TypingBox* b) {
         b->SetSelFontSize(10);
         Key(b, Qt::Key_X);
       }},
      {"a large blank typed at the start", false,
       [](TypingBox* b) {
         b->SetSelFontSize(72);
         Key(b, Qt::Key_Space);
       }},
  };
  for (const qreal fixed : {0.0, 20.0}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(testing::Message() << change.name << ", line height "
                                      << (fixed > 0 ? "20 px" : "the text's"));
      host.bangla = false;
      Open({});
      QTextCharFormat text;
      text.setFontPointSize(10);
      QTextCharFormat large;
      large.setFontPointSize(72);
      QTextCursor c(box->document());
      c.setBlockCharFormat(text);
      c.insertText(QStringLiteral("one"), text);
      c.insertBlock(QTextBlockFormat(), text);
      if (change.largeFirst) c.insertText(QStringLiteral(" "), large);
      c.insertText(QStringLiteral("rice"), text);
      c.insertBlock(QTextBlockFormat(), text);
      c.insertText(QStringLiteral("three"), text);
      c.setPosition(0);
      c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      box->setTextCursor(c);
      BulletButton(box);
      QTextCursor at(box->document()->findBlockByNumber(1));
      if (fixed > 0) {
        QTextBlockFormat height;
        height.setLineHeight(fixed, QTextBlockFormat::FixedHeight);
        at.mergeBlockFormat(height);
      }
      box->document()->clearUndoRedoStacks();
      box->setTextCursor(at);
      Settle();
      EXPECT_EQ(ScreenAgainstFresh(), "") << "before the change";
      change.act(box);
      Settle();
      EXPECT_EQ(ScreenAgainstFresh(), "") << "changed";
      Key(box, Qt::Key_Z, Qt::ControlModifier);
      Settle();
      EXPECT_EQ(ScreenAgainstFresh(), "") << "undone";
    }
  }
}

}  // namespace
}  // namespace platform
