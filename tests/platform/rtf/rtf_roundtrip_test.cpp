// Saving and opening again must give back every glyph, the same length and
// the same formats.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QRegularExpression>
#include <functional>
#include <random>

#include "doc_dump.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"

namespace platform {
namespace {

// One run of glyph codes and its format; the defaults, Orlim at 12 points with no colour and no
// flags, give the dump the reader tests show for text that sets nothing.
struct TextRun {
  QByteArray glyphs;
  QString family = QStringLiteral("Orlim");
  qreal points = 12;
  int bgr = -1;  // -1: no colour set
  bool bold = false, italic = false, underline = false;
};

// li, ri and fi are twips that Build converts to document units; a Para with no runs makes an
// empty paragraph.
struct Para {
  std::vector<TextRun> runs;
  Qt::Alignment align = Qt::AlignLeft;
  int li = 0, ri = 0, fi = 0;
  bool bullet = false;
};

// Weight, italic and underline are set even when off, so every run names the same properties; the
// colour is set only when bgr is 0 or more and otherwise stays unset, which dumps as auto.
QTextCharFormat FormatOf(const TextRun& r) {
  QTextCharFormat f;
  SetFamily(f, r.family);
  f.setFontPointSize(r.points);
  if (r.bgr >= 0) f.setForeground(ColorFromBgr(r.bgr));
  f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(r.italic);
  f.setFontUnderline(r.underline);
  return f;
}

// After clear, the first paragraph reuses the one block an empty document has, and each later one
// is opened with insertBlock; each block's char format is its first run's, or a default one when
// it has no runs.
void Build(QTextDocument& doc, const std::vector<Para>& paras) {
  doc.clear();
  QTextCursor c(&doc);
  for (size_t p = 0; p < paras.size(); ++p) {
    const Para& para = paras[p];
    QTextBlockFormat bf;
    bf.setAlignment(para.align);
    bf.setLeftMargin(DocUnitsFromTwips(para.li));
    bf.setRightMargin(DocUnitsFromTwips(para.ri));
    bf.setTextIndent(DocUnitsFromTwips(para.fi));
    const QTextCharFormat first = para.runs.empty() ? QTextCharFormat() : FormatOf(para.runs[0]);
    if (p == 0) {
      c.setBlockFormat(bf);
      c.setBlockCharFormat(first);
    } else {
      c.insertBlock(bf, first);
    }
    for (const TextRun& r : para.runs) {
      QString text;
      // Each byte is read as unsigned, so codes 128 to 255 stay positive, and becomes one
      // character through StoredChar.
      for (char g : r.glyphs) text += StoredChar(static_cast<unsigned char>(g));
      c.insertText(text, FormatOf(r));
    }
    // Applied after the text, through the cursor that still sits in this paragraph.
    if (para.bullet) SetBullet(c, true);
  }
}

// Writes doc, reads it back into a second document and checks that nothing changed.
void ExpectRoundTrip(const QTextDocument& doc) {
  // Glyphs, character count and dump are compared separately: the dump covers formats, the count
  // catches a paragraph gained or lost at the ends, and a dump mismatch prints the RTF.
  const QByteArray rtf = WriteRtf(doc);
  QTextDocument back;
  ASSERT_TRUE(ReadRtf(rtf, back));
  EXPECT_EQ(GlyphsOf(back), GlyphsOf(doc));
  EXPECT_EQ(back.characterCount(), doc.characterCount());
  EXPECT_EQ(DumpDocument(back).toStdString(), DumpDocument(doc).toStdString()) << rtf.constData();
  // A second save writes the same bytes.
  EXPECT_EQ(WriteRtf(back), rtf);
}

// Leaves out 10 and 13, the codes GlyphsOf joins paragraphs with, so each run keeps its 254 codes
// inside one paragraph.
QByteArray AllGlyphsButLineBreaks() {
  QByteArray g;
  for (int c = 0; c < 256; ++c) {
    if (c != 10 && c != 13) g += static_cast<char>(c);
  }
  return g;
}

TEST(RtfRoundTrip, EveryGlyphCodeKeepsItsCodeAndTheLengthStays) {
  QTextDocument doc;
  TextRun plain{AllGlyphsButLineBreaks()};
  TextRun bold = plain;
  bold.bold = true;
  bold.family = QStringLiteral("Vostel");
  Build(doc, {Para{{plain}}, Para{{bold, plain}}, Para{}, Para{{plain}}});
  // Four runs of 254 glyphs, plus CR LF for each of the three joins between four paragraphs: 1016
  // + 6 = 1022.
  ASSERT_EQ(GlyphsOf(doc).size(), 4 * 254 + 3 * 2);
  ExpectRoundTrip(doc);
}

TEST(RtfRoundTrip, GlyphsAreWrittenAsBytesNeverAsUnicode) {
  QTextDocument doc;
  Build(doc, {Para{{TextRun{AllGlyphsButLineBreaks()}}}});
  const QByteArray rtf = WriteRtf(doc);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
  for (char c : rtf) {
    const auto b = static_cast<unsigned char>(c);
    ASSERT_TRUE(b < 0x7F && (b >= 0x20 || b == '\r' || b == '\n')) << int(b);
  }
  EXPECT_FALSE(QRegularExpression(QStringLiteral("\\\\u-?[0-9]")).match(QString::fromLatin1(rtf)).hasMatch());
  EXPECT_TRUE(rtf.contains("\\'e9\\'ea"));
  EXPECT_TRUE(rtf.contains("\\tab "));
  EXPECT_TRUE(rtf.contains("[\\\\]^"));
  EXPECT_TRUE(rtf.contains("z\\{|\\}~\\'7f"));
}

// The paragraph count must survive when the first, the last or every paragraph is empty; the empty
// case keeps the single block a cleared document has.
TEST(RtfRoundTrip, ParagraphCountIsExactAtTheEnds) {
  const std::vector<std::vector<Para>> cases = {
      {},                                            // an empty document
      {Para{{TextRun{"abc"}}}},                          // no empty paragraph after the text
      {Para{{TextRun{"abc"}}}, Para{}},                  // ends with a line break
      {Para{}, Para{{TextRun{"abc"}}}},                  // starts with one
      {Para{}, Para{}, Para{}},                      // nothing but line breaks
  };
  for (const auto& paras : cases) {
    QTextDocument doc;
    Build(doc, paras);
    ExpectRoundTrip(doc);
  }
}

// Each change writes only the words that differ from the run before: b adds \b alone, c adds
// \fs28\i, and the second paragraph's \pard is followed by none, since character state carries
// over marks; fonts are numbered from f1 and \fs24 stands for 12 points.
TEST(RtfRoundTrip, AFormatChangeWritesOnlyWhatChanged) {
  QTextDocument doc;
  TextRun plain{"a"};
  TextRun bold{"b"};
  bold.bold = true;
  TextRun big = bold;
  big.glyphs = "c";
  big.points = 14;
  big.italic = true;
  TextRun red{"d"};
  red.bgr = 0x0000FF;
  red.underline = true;
  TextRun other{"e"};
  other.family = QStringLiteral("Vostel");
  Build(doc, {Para{{plain, bold, big, red}}, Para{{red}}, Para{{other}}});
  const QByteArray rtf = WriteRtf(doc);
  EXPECT_TRUE(rtf.contains("\\pard \\f1\\fs24 a\\b b\\fs28\\i c\\fs24\\cf1\\b0\\i0\\ul d\\par\r\n"
                           "\\pard d\\par\r\n"
                           "\\pard \\f2\\cf0\\ulnone e\\par\r\n"))
      << rtf.constData();
  ExpectRoundTrip(doc);
}

// A family containing ';', braces, a backslash and a non-ASCII letter must come back whole, an
// uninstalled family is named as given with \fcharset0, and a bullet paragraph adds a Symbol entry
// with \fcharset2 and a \pntext group.
TEST(RtfRoundTrip, TheFontTableNamesFamiliesAsRequested) {
  QTextDocument doc;
  TextRun odd{"x"};
  odd.family = QString::fromUtf8("Odd; {Name} \\ é");
  TextRun missing{"y"};
  missing.family = QStringLiteral("Not Installed Anywhere");
  Para bullet{{missing}};
  bullet.bullet = true;
  Build(doc, {Para{{odd}}, bullet});
  const QByteArray rtf = WriteRtf(doc);
  EXPECT_TRUE(rtf.contains("\\fcharset0 Not Installed Anywhere;}")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("\\fcharset2 Symbol;}")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("{\\pntext\\f")) << rtf.constData();
  ExpectRoundTrip(doc);
}

// Random documents over every format the files carry, in every combination.
TEST(RtfRoundTrip, RandomDocumentsKeepTextAndFormats) {
  // The fixed seed makes every run build the same 60 documents, so a failure can be repeated;
  // SCOPED_TRACE names the failing round.
  std::mt19937 rng(20240611);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const QString families[] = {QStringLiteral("Orlim"), QStringLiteral("Vostel"), QStringLiteral("Times New Roman"),
                              QStringLiteral("Symbol"), QStringLiteral("NaroviT")};
  const qreal sizes[] = {8, 10.5, 12, 14, 72};
  const int colors[] = {-1, 0x000000, 0xFF8080, 0x0000FF, 0xE0E0E0, 0x123456};
  const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
  for (int round = 0; round < 60; ++round) {
    std::vector<Para> paras(1 + pick(6));
    for (Para& p : paras) {
      p.align = aligns[pick(4)];
      // Each indent is zero two times in three; otherwise li and ri range over 0 to 2999 twips and
      // fi over -500 to 499.
      p.li = pick(3) ? 0 : pick(3000);
      p.ri = pick(3) ? 0 : pick(3000);
      p.fi = pick(3) ? 0 : pick(1000) - 500;
      p.bullet = pick(3) == 0;
      p.runs.resize(pick(5));
      for (TextRun& r : p.runs) {
        for (int n = 1 + pick(8); n > 0; --n) {
          int g;
          // 10 and 13 are drawn again, as in AllGlyphsButLineBreaks.
          do g = pick(256); while (g == 10 || g == 13);
          r.glyphs += static_cast<char>(g);
        }
        r.family = families[pick(5)];
        r.points = sizes[pick(5)];
        r.bgr = colors[pick(6)];
        r.bold = pick(2);
        r.italic = pick(2);
        r.underline = pick(2);
      }
    }
    QTextDocument doc;
    Build(doc, paras);
    SCOPED_TRACE(round);
    ExpectRoundTrip(doc);
  }
}

// The round trips compare dumps: a character format that the files do not
// carry must show in the dump without being named there, or a format left
// out of the writer would pass them. One held at Qt's zero value is as good
// as none, as Qt reads it so.
TEST(RtfRoundTrip, TheDumpShowsEveryFormatQtHolds) {
  // Dumps a one-character document whose format starts from the default run's and is then changed
  // by set.
  const auto dump = [](const std::function<void(QTextCharFormat&)>& set) {
    QTextDocument doc;
    QTextCharFormat f = FormatOf(TextRun{"a"});
    set(f);
    QTextCursor(&doc).insertText(QStringLiteral("a"), f);
    return DumpDocument(doc).toStdString();
  };
  const std::string plain = dump([](QTextCharFormat&) {});
  EXPECT_NE(dump([](QTextCharFormat& f) { f.setFontStrikeOut(true); }), plain);
  EXPECT_NE(dump([](QTextCharFormat& f) { f.setFontLetterSpacing(120); }), plain);
  EXPECT_NE(dump([](QTextCharFormat& f) { f.setBackground(Qt::yellow); }), plain);
  EXPECT_EQ(dump([](QTextCharFormat& f) { f.setFontStrikeOut(false); }), plain);
  EXPECT_EQ(dump([](QTextCharFormat& f) { f.setFontOverline(false); }), plain);
}

// A run with an empty char format takes the document's default font, and the file must carry that
// family and size so the read-back run names them.
TEST(RtfRoundTrip, RunsWithoutFamilyOrSizeTakeTheDocumentDefaults) {
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("Orlim"), 14));
  QTextCursor(&doc).insertText(QStringLiteral("ab"), QTextCharFormat());
  QTextDocument back;
  ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
  EXPECT_EQ(DumpDocument(back).toStdString(), "L li=0 ri=0 fi=0 |{Orlim 14 auto}ab\n");
}

// Qt's line separator inside a block comes back as a paragraph break; the character count stays
// the same because the separator and the block boundary each count as one.
TEST(RtfRoundTrip, ASoftLineBreakComesBackAsAParagraphOfTheSameLength) {
  QTextDocument doc;
  QTextCursor(&doc).insertText(QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"));
  QTextDocument back;
  ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
  EXPECT_EQ(GlyphsOf(back), "a\r\nb");
  EXPECT_EQ(back.characterCount(), doc.characterCount());
}

}  // namespace
}  // namespace platform
