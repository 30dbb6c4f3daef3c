#include "platform/box/typing_box.h"
#include "glyphs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QTextBlock>
#include <QTest>
#include <QTextList>
#include <functional>
#include <random>
#include <sstream>
#include <type_traits>

#include "engine/core/memory_box.h"
#include "platform/text_format.h"
#include "selection_reads.h"

namespace platform {
namespace {

using engine::GlyphCode;
using engine::GlyphString;
using testing_glyphs::G;

GlyphString Before(const engine::EditBox& box, std::int32_t pos, int n) {
  GlyphString out(n);
  out.resize(box.ReadBefore(pos, n, out.data()));
  return out;
}

// Every code but the two that only ever stand together as a line break.
GlyphString AllCodes() {
  GlyphString all;
  for (int c = 0; c < 256; ++c) {
    if (c == 10) continue;
    all.push_back(static_cast<GlyphCode>(c));
    if (c == 13) all.push_back(10);
  }
  return all;
}

TEST(TypingBox, EveryGlyphCodeRoundTrips) {
  TypingBox box;
  GlyphString all = AllCodes();
  box.SetSelText(all);
  EXPECT_EQ(box.TextCodes(), all);
  EXPECT_EQ(box.Len(), static_cast<std::int32_t>(all.size()));
  EXPECT_EQ(box.SelStart(), box.Len());
  GlyphString reversed(all.rbegin(), all.rend());
  EXPECT_EQ(Before(box, box.Len(), 400), reversed);
  box.SetSelStart(0);
  box.SetSelLength(box.Len());
  EXPECT_EQ(box.SelTextCodes(), all);
}

TEST(TypingBox, CopyAndPasteInsideTheProgramAreExact) {
  TypingBox from, to;
  GlyphString all = AllCodes();
  from.SetSelText(all);
  from.selectAll();
  from.copy();
  // Outside the program the quotes and dashes are the characters they show.
  QString outside = QApplication::clipboard()->text();
  EXPECT_TRUE(outside.contains(QChar(0x2018)));
  EXPECT_FALSE(outside.contains(QChar(145)));
  to.paste();
  EXPECT_EQ(to.TextCodes(), all);
}

TEST(TypingBox, PastedTextIsPlainAndEightBit) {
  TypingBox box;
  auto* data = new QMimeData;
  data->setHtml("<b>k</b>");
  data->setText(QString::fromUtf8("a\u0995\u2019\r\nb\U0001F600\nc\u00e9"));
  QApplication::clipboard()->setMimeData(data);
  box.paste();
  EXPECT_EQ(box.TextCodes(), G({'a', 63, 146, 13, 10, 'b', 63, 13, 10, 'c', 0xE9}));
  box.selectAll();
  EXPECT_EQ(box.SelBold(), false);
}

// The Qt box must do what the in-memory box does for every write the engine
// makes; random edits over text full of line breaks compare the two.
TEST(TypingBox, MatchesTheMemoryBox) {
  std::mt19937 rng(7);
  TypingBox qt;
  engine::MemoryBox mem;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto editable = [&](std::int32_t pos) {
    GlyphCode around[2];
    return pos <= 0 || pos >= mem.Len() ||
           !(mem.ReadBefore(pos + 1, 2, around) == 2 && around[1] == 13 && around[0] == 10);
  };
  for (int step = 0; step < 3000; ++step) {
    switch (pick(0, 3)) {
      case 0: {
        std::int32_t pos = pick(-3, mem.Len() + 3);
        if (!editable(pos)) break;
        qt.SetSelStart(pos);
        mem.SetSelStart(pos);
        break;
      }
      case 1: {
        std::int32_t n = pick(-1, 6);
        if (!editable(mem.SelStart() + std::max(n, 0))) break;
        qt.SetSelLength(n);
        mem.SetSelLength(n);
        break;
      }
      default: {
        GlyphString codes;
        for (int i = pick(0, 4); i > 0; --i) {
          if (pick(0, 4) == 0) {
            codes.push_back(13);
            codes.push_back(10);
          } else {
            int c = pick(0, 255);
            codes.push_back(static_cast<GlyphCode>(c == 13 || c == 10 ? 'x' : c));
          }
        }
        qt.SetSelText(codes);
        mem.SetSelText(codes);
        break;
      }
    }
    ASSERT_EQ(qt.Len(), mem.Len()) << "step " << step;
    ASSERT_EQ(qt.SelStart(), mem.SelStart()) << "step " << step;
    ASSERT_EQ(qt.SelLength(), mem.SelLength()) << "step " << step;
    std::int32_t at = pick(-2, mem.Len() + 2);
    ASSERT_EQ(Before(qt, at, 11), Before(mem, at, 11)) << "step " << step << " at " << at;
  }
  EXPECT_EQ(qt.TextCodes(), mem.Text());
}

// Reads that reach back over several paragraphs, empty ones and ones too long
// to be copied whole, give what the in-memory box gives from every position.
TEST(TypingBox, LongReadsCrossParagraphsAsTheMemoryBoxDoes) {
  auto text = [](std::initializer_list<int> paragraphs) {
    GlyphString t;
    int n = 0;
    for (int length : paragraphs) {
      if (n++) t.insert(t.end(), {13, 10});
      for (int i = 0; i < length; ++i) t.push_back(static_cast<GlyphCode>('a' + (i + n) % 26));
    }
    return t;
  };
  const GlyphString documents[] = {
      text({3, 0, 0, 5, 1, 0, 2}),
      text({5000, 2, 0, 7}),
      text({4, 0, 5000}),
      text({1, 4200, 3, 4100, 0}),
  };
  for (const GlyphString& doc : documents) {
    TypingBox qt;
    engine::MemoryBox mem;
    qt.SetSelText(doc);
    mem.SetSelText(doc);
    for (std::int32_t at = 0; at <= mem.Len(); ++at) {
      ASSERT_EQ(Before(qt, at, 96), Before(mem, at, 96)) << "at " << at << " of " << mem.Len();
    }
  }
}

// The box keeps the block next to the caret between reads; edits of Qt's own
// (other cursors, undo, redo, formats, Delete) must never leave it stale.
TEST(TypingBox, ReadsStayExactThroughQtsOwnEdits) {
  std::mt19937 rng(11);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TypingBox box;
  box.SetSelText(G({'a', 'b', 13, 10, 'c', 'd', 'e', 13, 10, 13, 10, 'f'}));
  QTextDocument* doc = box.document();
  for (int step = 0; step < 2000; ++step) {
    int qtLen = doc->characterCount() - 1;
    switch (pick(0, 7)) {
      case 0: box.SetSelStart(pick(0, box.Len())); break;
      case 1: box.SetSelText(pick(0, 3) ? G({'x'}) : G({'y', 13, 10})); break;
      case 2: {
        QTextCursor other(doc);
        other.setPosition(pick(0, qtLen));
        other.insertText(pick(0, 2) ? QString("pq") : QString("r\nst"));
        break;
      }
      case 3: {
        QTextCursor other(doc);
        other.setPosition(pick(0, qtLen));
        other.setPosition(std::min(qtLen, other.position() + pick(1, 4)), QTextCursor::KeepAnchor);
        other.removeSelectedText();
        break;
      }
      case 4: pick(0, 1) ? box.undo() : box.redo(); break;
      case 5: {
        QTextCursor other(doc);
        other.setPosition(pick(0, qtLen));
        other.setPosition(std::min(qtLen, other.position() + pick(1, 9)), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(pick(0, 1) ? QFont::Bold : QFont::Normal);
        other.mergeCharFormat(bold);
        break;
      }
      case 6: {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &del);
        break;
      }
      default: {
        QTextCursor c = box.textCursor();
        c.setPosition(pick(0, qtLen));
        box.setTextCursor(c);
      }
    }
    GlyphString text = box.TextCodes();
    ASSERT_EQ(box.Len(), static_cast<std::int32_t>(text.size())) << "step " << step;
    int selQt = box.textCursor().selectionStart();
    ASSERT_EQ(box.SelStart(), selQt + doc->findBlock(selQt).blockNumber()) << "step " << step;
    for (std::int32_t at : {box.SelStart(), pick(0, box.Len())}) {
      GlyphString expected;
      for (std::int32_t i = at - 1; i >= 0 && expected.size() < 11; --i) expected.push_back(text[i]);
      ASSERT_EQ(Before(box, at, 11), expected) << "step " << step << " at " << at;
    }
  }
}

TEST(TypingBox, WritesInsideAnOuterEditBlockReadBackRight) {
  TypingBox box;
  box.SetSelText(G({'a', 'b'}));
  EXPECT_EQ(Before(box, 2, 2), G({'b', 'a'}));
  QTextCursor outer(box.document());
  outer.beginEditBlock();  // the document reports changes only at its end
  box.SetSelText(G({'c', 13, 10, 'd'}));
  EXPECT_EQ(box.SelStart(), 6);
  EXPECT_EQ(Before(box, 6, 5), G({'d', 10, 13, 'c', 'b'}));
  box.SetSelStart(0);
  EXPECT_EQ(Before(box, 3, 3), G({'c', 'b', 'a'}));
  box.SetSelText(G({'e'}));
  EXPECT_EQ(Before(box, 3, 3), G({'b', 'a', 'e'}));
  EXPECT_EQ(Before(box, 7, 3), G({'d', 10, 13}));
  box.SetSelStart(3);
  box.SetSelText(G({'f'}));  // within one block, read back before the block ends
  EXPECT_EQ(Before(box, 5, 5), G({'c', 'f', 'b', 'a', 'e'}));
  outer.endEditBlock();
  EXPECT_EQ(box.TextCodes(), G({'e', 'a', 'b', 'f', 'c', 13, 10, 'd'}));
  // The late report of the block must not move what was read since.
  EXPECT_EQ(Before(box, 5, 5), G({'c', 'f', 'b', 'a', 'e'}));
  EXPECT_EQ(Before(box, 8, 3), G({'d', 10, 13}));
}

TEST(TypingBox, PositionsBetweenThirteenAndTenAreSafe) {
  TypingBox box;
  box.SetSelText(G({'a', 13, 10, 'b'}));
  EXPECT_EQ(Before(box, 2, 3), G({13, 'a'}));  // reads exactly, 13 first
  box.SetSelStart(2);
  EXPECT_EQ(box.SelStart(), 3);  // the line start after the break
  box.SetSelStart(1);
  box.SetSelLength(1);  // would end between the two
  EXPECT_EQ(box.SelTextCodes(), G({13, 10}));
  box.SetSelStart(-5);
  EXPECT_EQ(box.SelStart(), 0);
  box.SetSelStart(99);
  EXPECT_EQ(box.SelStart(), 4);
}

TEST(TypingBox, SelectionChangeIsRaisedOnceInsideEachWrite) {
  TypingBox box;
  box.SetSelText(G({1, 2, 13, 10, 3}));
  std::vector<std::int32_t> seen;
  box.SetSelChangeHandler([&] { seen.push_back(box.SelStart()); });
  box.SetSelStart(1);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1}));
  box.SetSelLength(3);
  box.SetSelText(G({7}));
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 1, 2}));
  QCoreApplication::processEvents();  // nothing queued arrives later
  EXPECT_EQ(seen.size(), 3u);

  // A move of Qt's own raises it once as well, and only when it moves.
  seen.clear();
  QTextCursor c = box.textCursor();
  c.setPosition(0);
  box.setTextCursor(c);
  box.setTextCursor(c);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{0}));
}

// A document as the user sees and saves it: each paragraph's text, bullet,
// paragraph format and format runs; which Qt list holds a bullet is left out.
std::vector<std::string> Listing(const QTextDocument& doc) {
  std::vector<std::string> out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    f.clearProperty(QTextFormat::ObjectIndex);
    QString line;
    QDebug(&line) << b.text() << HasBullet(b) << f.properties();
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QDebug(&line) << it.fragment().length() << it.fragment().charFormat().properties();
    }
    out.push_back(line.toStdString());
  }
  return out;
}

// Lines written into a bulleted paragraph, pasted or by Enter, make the
// document Qt would make (every new paragraph bulleted, in the paragraph's
// format), but in lists that stay short; undo takes them out whole.
TEST(TypingBox, LinesWrittenIntoABulletedParagraphStayBulletedInShortLists) {
  // The same paragraphs in the box and in a bare document: the middle one
  // bulleted, indented and bold.
  const auto setUp = [](QTextDocument& doc) {
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("ab\u2029cd\u2029ef"));
    c.setPosition(4);
    QTextBlockFormat indent;
    indent.setLeftMargin(DocUnitsFromTwips(720));
    c.mergeBlockFormat(indent);
    SetBullet(c, true);
    c.setPosition(3);
    c.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
  };
  TypingBox box;
  setUp(*box.document());
  const auto before = Listing(*box.document());
  const auto shortLists = [&] {
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
      if (b.textList() && b.textList()->count() > 32) return false;
    }
    return true;
  };

  QString lines, stored;
  for (int i = 0; i < 100; ++i) {
    lines += QStringLiteral("k%1\n").arg(i);
    stored += QStringLiteral("k%1\u2029").arg(i);
  }
  QTextDocument qtMade;
  setUp(qtMade);
  QTextCursor qt(&qtMade);
  qt.setPosition(4);
  qt.insertText(stored);
  box.SetSelStart(5);  // after c
  QApplication::clipboard()->setText(lines);
  box.paste();
  const auto pasted = Listing(*box.document());
  EXPECT_EQ(pasted, Listing(qtMade));
  EXPECT_EQ(box.document()->blockCount(), 103);
  EXPECT_TRUE(shortLists());
  box.undo();
  EXPECT_EQ(Listing(*box.document()), before);
  box.redo();
  EXPECT_EQ(Listing(*box.document()), pasted);

  // Enter in the middle of the pasted lines, and a run of Enters after the
  // last bulleted paragraph's "d".
  box.SetSelStart(box.document()->findBlockByNumber(50).position() + 50 + 1);
  box.SetSelText(G({13, 10}));
  qt.setPosition(qtMade.findBlockByNumber(50).position() + 1);
  qt.insertText(QStringLiteral("\u2029"));
  ASSERT_EQ(box.document()->findBlockByNumber(102).text(), QStringLiteral("d"));
  box.SetSelStart(box.document()->findBlockByNumber(102).position() + 102 + 1);
  qt.setPosition(qtMade.findBlockByNumber(102).position() + 1);
  for (int i = 0; i < 40; ++i) {
    box.SetSelText(G({13, 10}));
    qt.insertText(QStringLiteral("\u2029"));
  }
  EXPECT_EQ(Listing(*box.document()), Listing(qtMade));
  EXPECT_TRUE(shortLists());
}

TEST(TypingBox, ChangedFollowsTheTextNotTheFormat) {
  TypingBox box;
  box.SetSelText(G({'a', 'b', 13, 10, 'c'}));
  int changes = 0;
  QObject::connect(&box, &TypingBox::Changed, [&] { ++changes; });
  box.selectAll();
  box.SetSelBold(true);
  box.SetSelColor(0x0000FF);
  box.SetSelFontName("Orlim");
  box.SetSelAlignment(Qt::AlignHCenter);
  box.SetSelBullet(true);
  box.SetSelIndent(1440);
  EXPECT_EQ(changes, 0);
  box.SetSelStart(1);
  box.SetSelText(G({'x'}));
  EXPECT_EQ(changes, 1);
}

TEST(TypingBox, FormatReadsHaveNoValueWhenMixed) {
  TypingBox box;
  box.SetSelText(G({'a', 'b', 'c', 13, 10, 'd'}));
  box.SetSelStart(1);
  box.SetSelLength(1);
  box.SetSelBold(true);
  box.SetSelFontName("Orlim");  // not installed here: the name is kept all the same
  box.SetSelFontSize(10.5);
  box.SetSelColor(0xFF8080);
  EXPECT_EQ(box.SelBold(), true);
  EXPECT_EQ(box.SelFontName(), QString("Orlim"));
  EXPECT_EQ(box.SelFontSize(), 10.5);
  EXPECT_EQ(box.SelColor(), 0xFF8080);
  box.SetSelStart(0);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelBold(), std::nullopt);
  EXPECT_EQ(box.SelFontName(), std::nullopt);
  EXPECT_EQ(box.SelFontSize(), std::nullopt);
  EXPECT_EQ(box.SelColor(), std::nullopt);
  EXPECT_EQ(box.SelItalic(), false);

  box.SetSelStart(0);  // the caret's paragraph
  box.SetSelAlignment(Qt::AlignRight);
  box.SetSelIndent(1440);
  box.SetSelHangingIndent(500);
  box.SetSelRightIndent(567);
  box.SetSelBullet(true);
  EXPECT_EQ(box.SelAlignment(), Qt::Alignment(Qt::AlignRight));
  EXPECT_EQ(box.SelIndent(), 1440);
  EXPECT_EQ(box.SelHangingIndent(), 500);
  EXPECT_EQ(box.SelRightIndent(), 567);
  EXPECT_EQ(box.SelBullet(), true);
  box.SetSelLength(box.Len());
  EXPECT_EQ(box.SelAlignment(), std::nullopt);
  EXPECT_EQ(box.SelIndent(), std::nullopt);
  EXPECT_EQ(box.SelBullet(), std::nullopt);
  EXPECT_EQ(box.SelUnderline(), false);
  EXPECT_EQ(box.TextCodes(), G({'a', 'b', 'c', 13, 10, 'd'}));  // a bullet adds no text
}

constexpr const char* kVostel = "Vostel";
constexpr const char* kOrlim = "Orlim";

QTextCharFormat Formatted(const char* family, bool bold, bool italic = false) {
  QTextCharFormat f;
  if (family) SetFamily(f, family);
  if (bold) f.setFontWeight(QFont::Bold);
  if (italic) f.setFontItalic(true);
  return f;
}

// Every character's format, line breaks included.
std::vector<QTextCharFormat> Formats(QTextDocument* doc) {
  std::vector<QTextCharFormat> all;
  for (int pos = 0; pos + 1 < doc->characterCount(); ++pos) all.push_back(FormatAt(doc, pos));
  return all;
}

// Text typed or written inside a run of one format leaves Qt holding the run
// in stretches of that format side by side. Read from either end of the
// paragraph, the selection's format is the one the document holds; a setter
// of the other value changes every selected glyph, as one undo step.
TEST(TypingBox, FormatReadsAreTheDocumentsFromEitherEnd) {
  const auto table = [](TypingBox& box, const std::vector<int>& typedAt) {
    QTextCursor c(box.document());
    c.insertText(QString(50, QLatin1Char('a')), QTextCharFormat());
    c.insertText(QString(5, QLatin1Char('b')), Formatted(kVostel, true));
    c.insertText(QString(10, QLatin1Char('c')), QTextCharFormat());
    c.insertText(QString(10, QLatin1Char('d')), Formatted(nullptr, false, true));
    for (int at : typedAt) {  // as a key types it: in the format before it
      box.SetSelStart(at);
      box.SetSelText(G({'e'}));
    }
  };
  struct Case {
    const char* name;
    std::function<void(TypingBox&)> make;
    int start, end;
    bool bold;
    const char* family;  // null: the document's default
    std::vector<std::pair<const char*, std::function<void(TypingBox&)>>> setters;
  };
  const auto boldOff =
      std::make_pair("SetSelBold(false)", [](TypingBox& b) { b.SetSelBold(false); });
  const auto boldOn =
      std::make_pair("SetSelBold(true)", [](TypingBox& b) { b.SetSelBold(true); });
  const auto orlim =
      std::make_pair("SetSelFontName(Orlim)", [](TypingBox& b) { b.SetSelFontName(kOrlim); });
  const auto typed = [&](std::initializer_list<int> at) {
    const std::vector<int> places(at);
    return [&table, places](TypingBox& b) { table(b, places); };
  };
  const Case cases[] = {
      {"bold, nothing typed", typed({}), 50, 55, true, kVostel, {boldOff}},
      {"bold, a letter at 60", typed({60}), 50, 55, true, kVostel, {boldOff}},
      {"inside the bold, a letter at 60", typed({60}), 52, 54, true, kVostel, {boldOff}},
      {"plain, a letter at 60", typed({60}), 0, 3, false, nullptr, {boldOn}},
      {"bold, letters at 58 and 63", typed({58, 63}), 50, 55, true, kVostel, {boldOff}},
      {"plain before a bold run written into",
       [](TypingBox& b) {
         QTextCursor c(b.document());
         c.insertText(QStringLiteral("xxxxxx"), Formatted(kVostel, false));
         c.insertText(QStringLiteral("ac"), Formatted(kOrlim, true));
         c.setPosition(7);
         c.insertText(QStringLiteral("b"), Formatted(kOrlim, true));
       },
       4, 6, false, kVostel, {boldOn, orlim}},
  };
  for (const Case& k : cases) {
    for (const auto& [setter, set] : k.setters) {
      SCOPED_TRACE(testing::Message() << k.name << ", " << setter);
      TypingBox box;
      k.make(box);
      QTextDocument* doc = box.document();
      doc->clearUndoRedoStacks();
      box.SetSelStart(k.start);
      box.SetSelLength(k.end - k.start);
      EXPECT_EQ(SelectionReadsAgainstDocument(box), "");
      EXPECT_EQ(box.SelBold(), k.bold);
      EXPECT_EQ(box.SelFontName(), k.family ? QString(k.family) : doc->defaultFont().family());
      const std::vector<QTextCharFormat> before = Formats(doc);
      set(box);
      EXPECT_EQ(SelectionReadsAgainstDocument(box), "");
      for (int pos = k.start; pos < k.end; ++pos) {
        EXPECT_TRUE(FormatAt(doc, pos) != before[static_cast<size_t>(pos)])
            << "the glyph at " << pos;
      }
      QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_TRUE(Formats(doc) == before) << "one Ctrl+Z gives the formats back";
      EXPECT_EQ(box.SelBold(), k.bold);
    }
  }
}

// Text of a few formats written piece by piece at random places, inside runs
// and between them, over a few paragraphs: every selection reads what the
// document holds.
TEST(TypingBox, FormatReadsAreTheDocumentsForAnySelection) {
  std::mt19937 rng(63);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  QTextCharFormat sized;
  sized.setFontPointSize(18);
  const QTextCharFormat formats[] = {QTextCharFormat(), Formatted(nullptr, true),
                                     Formatted(kVostel, false), sized};
  TypingBox box;
  QTextDocument* doc = box.document();
  QTextCursor c(doc);
  for (int i = 0; i < 300; ++i) {
    c.setPosition(pick(0, doc->characterCount() - 1));
    const QString text =
        pick(0, 30) == 0 ? QStringLiteral("\u2029") : QString(pick(1, 8), QLatin1Char('k'));
    c.insertText(text, formats[pick(0, 3)]);
  }
  int failed = 0;
  for (int i = 0; i < 2000 && failed < 5; ++i) {
    const int start = pick(0, doc->characterCount() - 2);
    c.setPosition(start);
    c.setPosition(pick(start + 1, std::min(start + 40, doc->characterCount() - 1)),
                  QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    const std::string differs = SelectionReadsAgainstDocument(box);
    EXPECT_EQ(differs, "");
    failed += !differs.empty();
  }
}

// The left indent is where a paragraph's leftmost line starts; setting it or
// the hanging indent keeps the other one, so no line starts left of it.
// A file's indents as (li, fi), with and without a bullet.
TEST(TypingBox, IndentsKeepEveryLineRightOfTheLeftIndent) {
  const struct {
    int li, fi;
    bool bullet;
    int left, hanging;       // as read
    int setLeft;             // then the left indent becomes this
    int liAfter, fiAfter;    // in the file
    int setHanging;          // then the hanging indent becomes this
    int liLast, fiLast;
  } cases[] = {
      {1940, -500, false, 1440, 500, 0, 500, -500, 200, 200, -200},
      {1940, -500, true, 1440, 500, 720, 1220, -500, 0, 720, 0},
      {1440, 300, false, 1440, -300, 0, 0, 300, 500, 500, -500},
      {0, 0, false, 0, 0, 300, 300, 0, 500, 800, -500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.li << " " << c.fi << " " << c.bullet);
    TypingBox box;
    box.SetSelText(G({'a', 'b'}));
    QTextCursor cursor(box.document());
    QTextBlockFormat f;
    f.setLeftMargin(DocUnitsFromTwips(c.li));
    f.setTextIndent(DocUnitsFromTwips(c.fi));
    cursor.mergeBlockFormat(f);
    if (c.bullet) box.SetSelBullet(true);
    auto file = [&] {
      const QTextBlockFormat now = box.document()->begin().blockFormat();
      return std::make_pair(TwipsFromDocUnits(now.leftMargin()), FirstLineTwips(now));
    };
    EXPECT_EQ(file(), std::make_pair(c.li, c.fi));
    EXPECT_EQ(box.SelIndent(), c.left);
    EXPECT_EQ(box.SelHangingIndent(), c.hanging);
    box.SetSelIndent(c.setLeft);
    EXPECT_EQ(file(), std::make_pair(c.liAfter, c.fiAfter));
    EXPECT_EQ(box.SelIndent(), c.setLeft);
    box.SetSelHangingIndent(c.setHanging);
    EXPECT_EQ(file(), std::make_pair(c.liLast, c.fiLast));
    EXPECT_EQ(box.SelIndent(), c.setLeft);
    EXPECT_EQ(box.SelBullet(), c.bullet);
  }
}

TEST(TypingBox, WrittenTextTakesTheFormatBeforeIt) {
  TypingBox box;
  box.SetSelText(G({'a', ' '}));
  box.SetSelBold(true);  // nothing selected: the insertion point
  box.SetSelText(G({'k', 'v'}));
  box.SetSelStart(0);
  box.SetSelLength(4);
  EXPECT_EQ(box.SelBold(), std::nullopt);
  // A rule replaces the two bold glyphs after the plain space: still bold.
  box.SetSelStart(2);
  box.SetSelLength(2);
  box.SetSelText(G({'x'}));
  box.SetSelText(G({'y'}));
  box.SetSelStart(2);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelBold(), true);
}

// What the box shows of the format at the caret, or of a selection.
std::string ShownFormat(const TypingBox& box) {
  const auto text = [](const auto& v) {
    if (!v) return std::string("mixed");
    std::ostringstream out;
    if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QString>)
      out << v->toStdString();
    else
      out << *v;
    return out.str();
  };
  return text(box.SelFontName()) + " " + text(box.SelFontSize()) + "pt color " +
         text(box.SelColor()) + " bold " + text(box.SelBold()) + " italic " +
         text(box.SelItalic()) + " underline " + text(box.SelUnderline());
}

// How many times Ctrl+Z takes something back.
int UndoSteps(TypingBox& box) {
  int steps = 0;
  for (; box.document()->isUndoAvailable() && steps < 100; ++steps)
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  return steps;
}

// The format of the glyph a key types at the caret.
std::string TypedFormat(TypingBox& box) {
  QTest::keyClick(&box, Qt::Key_X);
  box.SetSelStart(box.SelStart() - 1);
  box.SetSelLength(1);
  return ShownFormat(box);
}

// A format chosen on an empty line for the next key lives only at the caret,
// and an Enter writes its line break in it. Taking that break back, by
// Backspace from the new line or Delete from the end of the empty one, leaves
// the next key in the choice: the empty line has nothing of its own to go on
// from, and Qt would type in its mark, which the choice never reached.
TEST(TypingBox, AChoiceOnAnEmptyLineOutlivesAnEnterTakenBack) {
  using Choose = void (*)(TypingBox&);
  const std::pair<const char*, Choose> choices[] = {
      {"font", [](TypingBox& b) { b.SetSelFontName("Mirudo"); }},
      {"size", [](TypingBox& b) { b.SetSelFontSize(20); }},
      {"colour", [](TypingBox& b) { b.SetSelColor(0xFF0000); }},
      {"bold", [](TypingBox& b) { b.SetSelBold(true); }},
      {"italic", [](TypingBox& b) { b.SetSelItalic(true); }},
      {"underline", [](TypingBox& b) { b.SetSelUnderline(true); }},
  };
  const QKeySequence enter(Qt::Key_Return), back(Qt::Key_Backspace), del(Qt::Key_Delete),
      left(Qt::Key_Left), undo(Qt::CTRL | Qt::Key_Z), redo(Qt::CTRL | Qt::Key_Y);
  struct Way {
    const char* name;
    std::vector<QKeySequence> keys;  // after the choice
    const char* shown;               // after each key: c the choice, o the line's own mark
    int steps;                       // undo steps the keys add
    int breaks;                      // line breaks the keys leave: an Enter undone is back
  };
  const Way ways[] = {
      {"Backspace", {enter, back}, "cc", 2, 0},
      {"Left then Delete", {enter, left, del}, "coc", 2, 0},
      {"two Enters then two Backspaces", {enter, enter, back, back}, "cccc", 4, 0},
      {"Backspace then Ctrl+Z", {enter, back, undo}, "ccc", 1, 1},
      {"Backspace, Ctrl+Z then Ctrl+Y", {enter, back, undo, redo}, "cccc", 2, 0},
      {"two Enters, two Backspaces, Ctrl+Z", {enter, enter, back, back, undo}, "ccccc", 3, 1},
      {"two Enters, two Backspaces, Ctrl+Z, Ctrl+Y", {enter, enter, back, back, undo, redo},
       "cccccc", 4, 0},
  };
  for (bool textAbove : {false, true}) {
    for (const auto& [choiceName, choose] : choices) {
      for (const Way& way : ways) {
        SCOPED_TRACE(std::string(textAbove ? "after a line of text" : "an empty document") +
                     ", " + choiceName + ", " + way.name);
        const auto emptyLine = [&](TypingBox& box) {
          if (!textAbove) return;
          box.SetSelText(G({'a', 'b'}));
          QTest::keyClick(&box, Qt::Key_Return);
        };
        // What the choice gives a key typed at once.
        TypingBox straight;
        emptyLine(straight);
        const std::string own = ShownFormat(straight);
        choose(straight);
        const std::string chosen = ShownFormat(straight);
        ASSERT_NE(chosen, own);
        EXPECT_EQ(TypedFormat(straight), chosen);

        TypingBox box;
        emptyLine(box);
        choose(box);
        const int linesAtTheChoice = box.document()->blockCount();
        for (std::size_t i = 0; i < way.keys.size(); ++i) {
          QTest::keySequence(&box, way.keys[i]);
          EXPECT_EQ(ShownFormat(box), way.shown[i] == 'c' ? chosen : own) << "after key " << i;
        }
        // The caret on the last line, empty: the joined one, or the one an
        // undo gave back.
        EXPECT_EQ(box.document()->blockCount(), linesAtTheChoice + way.breaks);
        EXPECT_EQ(box.SelStart(), box.Len());
        EXPECT_EQ(box.document()->lastBlock().length(), 1);
        EXPECT_EQ(TypedFormat(box), chosen);
        EXPECT_EQ(UndoSteps(box), UndoSteps(straight) + way.steps);
      }
    }
  }
}

// Where the line on the left holds text, the joined line goes on in that
// text's format; where the line below holds text, the key types in its first
// character's; a selection of the break alone keeps the choice; and a break
// taken back keeps its own format however the caret came to it.
TEST(TypingBox, ABreakTakenBackKeepsWhatItKeepsDeletedAsASelection) {
  const QKeySequence enter(Qt::Key_Return), back(Qt::Key_Backspace), del(Qt::Key_Delete),
      left(Qt::Key_Left), home(Qt::Key_Home), shiftLeft(Qt::SHIFT | Qt::Key_Left);
  const auto choose = [](TypingBox& b) {
    b.SetSelFontName("Mirudo");
    b.SetSelFontSize(20);
    b.SetSelBold(true);
  };
  // Each builds the text, returns what the next key should type in, and
  // leaves the caret for the keys.
  using SetUp = std::function<std::string(TypingBox&)>;
  const SetUp textOnTheLeft = [&](TypingBox& b) {
    b.SetSelText(G({'a', 'b'}));
    const std::string own = ShownFormat(b);
    choose(b);
    QTest::keySequence(&b, enter);
    return own;
  };
  const SetUp textBelowInTheChoice = [&](TypingBox& b) {
    QTest::keySequence(&b, enter);
    choose(b);
    QTest::keyClicks(&b, "you");
    return ShownFormat(b);
  };
  const SetUp choiceThenEnter = [&](TypingBox& b) {
    choose(b);
    const std::string chosen = ShownFormat(b);
    QTest::keySequence(&b, enter);
    return chosen;
  };
  // Two empty lines, the lower one's mark 72 pt, the caret placed on it anew.
  const auto largeMarkBelow = [](int caret) {
    return [caret](TypingBox& b) {
      b.SetSelFontSize(72);
      QTest::keySequence(&b, QKeySequence(Qt::Key_Return));
      b.SetSelStart(0);
      b.SetSelStart(1);
      EXPECT_EQ(b.SelFontSize(), 72);
      const std::string mark = ShownFormat(b);
      b.SetSelStart(caret);
      return mark;
    };
  };
  struct Case {
    const char* name;
    SetUp setUp;
    std::vector<QKeySequence> keys;
  };
  const Case cases[] = {
      {"text on the left, Backspace", textOnTheLeft, {back}},
      {"text on the left, Left then Delete", textOnTheLeft, {left, del}},
      {"text below in the choice, Home then Backspace", textBelowInTheChoice, {home, back}},
      {"text below in the choice, Left then Delete", textBelowInTheChoice, {home, left, del}},
      {"the break selected, Backspace", choiceThenEnter, {shiftLeft, back}},
      {"the break selected, Delete", choiceThenEnter, {shiftLeft, del}},
      {"the break selected, a key typed over it", choiceThenEnter, {shiftLeft}},
      {"a larger mark below, Backspace from it", largeMarkBelow(1), {back}},
      {"a larger mark below, Delete above it", largeMarkBelow(0), {del}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingBox box;
    const std::string expected = c.setUp(box);
    for (const QKeySequence& k : c.keys) QTest::keySequence(&box, k);
    EXPECT_EQ(TypedFormat(box), expected);
  }
}

TEST(TypingBox, RefreshIsCounted) {
  TypingBox box;
  box.Refresh();
  box.Refresh();
  EXPECT_EQ(box.RefreshCount(), 2);
}

}  // namespace
}  // namespace platform
