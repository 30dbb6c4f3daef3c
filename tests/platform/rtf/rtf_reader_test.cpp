// What the reader makes of RTF as other programs write it, and of broken or
// hostile files.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <ctime>
#include <limits>

#include "doc_dump.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"

namespace platform {
namespace {

// The glyph codes read from an RTF file, paragraphs joined by 13 10.
QByteArray TextOf(const QByteArray& rtf) {
  // Reading is expected to succeed for every case; a failed read is reported here, and the glyphs
  // of whatever the document then holds are still returned, so the row's own comparison fails as
  // well and shows what was read.
  QTextDocument doc;
  EXPECT_TRUE(ReadRtf(rtf, doc));
  return GlyphsOf(doc);
}

// Same as TextOf but returns the dump, which the expectations below show as one line per
// paragraph: alignment letter, li, ri and fi in twips, an optional bullet, then each run's family,
// size, colour and flags before its text.
std::string DumpOf(const QByteArray& rtf) {
  QTextDocument doc;
  EXPECT_TRUE(ReadRtf(rtf, doc));
  return DumpDocument(doc).toStdString();
}

// One table row: name labels a failing row, rtf is the whole input and text the glyph bytes TextOf
// must return, paragraphs joined by CR LF.
struct TextCase {
  const char* name;
  QByteArray rtf;
  QByteArray text;
};

// Taking the array by reference keeps N, so the loop runs every row; EXPECT_EQ does not stop the
// test, so each mismatching row is reported under its own name.
template <size_t N>
void ExpectTexts(const TextCase (&cases)[N]) {
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.rtf), c.text) << c.name;
}

// Control words become glyph codes: \par, \line, \page and \sect each give one break, but a break
// right after another, or before any text, adds none, except that \line after a mark still makes
// an empty paragraph; raw CR and LF bytes in the file are ignored while a backslash before a
// newline breaks the line. Text under \deleted is dropped with its tabs and marks until \deleted0,
// \plain or the group's end, while \revised and \v text is kept.
TEST(RtfReader, BodyText) {
  // A hex escape gives its byte as the glyph code whatever \ansicpg says; \'00 is kept as a zero
  // glyph, so that row's inputs are built with explicit lengths, and one space after a control
  // word is eaten as its delimiter while a second stays text.
  const TextCase cases[] = {
      {"plain", "{\\rtf1 Hello world}", "Hello world"},
      {"paragraphs", "{\\rtf1 a\\par b\\par}", "a\r\nb"},
      {"last mark only closes", "{\\rtf1 a\\par\\par}", "a\r\n"},
      {"no final mark", "{\\rtf1 a\\par b}", "a\r\nb"},
      {"breaks", "{\\rtf1 a\\line b\\page c\\sect d}", "a\r\nb\r\nc\r\nd"},
      {"section end after a mark", "{\\rtf1 a\\par \\sect b\\par}", "a\r\nb"},
      {"page break after a mark", "{\\rtf1 a\\par\\page b}", "a\r\nb"},
      {"breaks before any text", "{\\rtf1 \\sect\\page a}", "a"},
      {"page then section end", "{\\rtf1 a\\page\\sect b}", "a\r\nb"},
      {"line break after a mark", "{\\rtf1 a\\par\\line b}", "a\r\n\r\nb"},
      {"section end after a tab", "{\\rtf1 a\\par\\tab\\sect b}", "a\r\n\t\r\nb"},
      {"backslash newline", "{\\rtf1 a\\\nb}", "a\r\nb"},
      {"line ends in the file", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
      {"tab", "{\\rtf1 a\\tab b\tc}", "a\tb\tc"},
      {"escapes", "{\\rtf1 \\\\\\{\\}}", "\\{}"},
      {"hex is the glyph code", "{\\rtf1\\ansi\\ansicpg1251 \\'e9\\'80\\'FF\\'01}", "\xe9\x80\xff\x01"},
      {"hex zero", QByteArray("{\\rtf1 a\\'00b}"), QByteArray("a\0b", 3)},
      {"hex line break pair", "{\\rtf1 a\\'0d\\'0ab\\'0dc}", "a\r\nb\r\nc"},
      {"raw high bytes", "{\\rtf1 \xe9\xa0}", "\xe9\xa0"},
      {"named symbols",
       "{\\rtf1 \\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\endash\\emdash\\~\\emspace\\enspace\\qmspace\\-\\_}",
       "\x91\x92\x93\x94\x95\x96\x97\xa0   \xad-"},
      {"delimiting space eaten once", "{\\rtf1 \\b  x}", " x"},
      {"unknown words ignored", "{\\rtf1 \\foo12 a\\bar b}", "ab"},
      {"group formats", "{\\rtf1 {\\b bold} {\\i it}x}", "bold itx"},
      {"tracked deletion", "{\\rtf1 a{\\deleted\\revauthdel1 gone}b}", "ab"},
      {"deletion switched off", "{\\rtf1 a\\deleted x\\deleted0 b}", "ab"},
      {"plain ends a deletion", "{\\rtf1 \\deleted x\\plain y}", "y"},
      {"deleted paragraph mark joins", "{\\rtf1 a{\\deleted x\\par}b\\par c}", "ab\r\nc"},
      {"deleted tab and hex line break", "{\\rtf1 a{\\deleted\\tab\\'0d}b}", "ab"},
      {"tracked insertion kept", "{\\rtf1 a{\\revised\\revauth1 new}b}", "anewb"},
      {"hidden text stays visible", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", "ahiddenbcd"},
  };
  ExpectTexts(cases);
}

TEST(RtfReader, UnicodeCharacters) {
  const TextCase cases[] = {
      {"latin-1 range, fallback skipped", "{\\rtf1 \\u233?x}", "\xe9x"},
      {"negative N", "{\\rtf1 \\u-4064?}", " "},               // U+F020
      {"symbol font area", "{\\rtf1 \\u61623?}", "\xb7"},       // U+F0B7
      {"windows-1252 upper range", "{\\rtf1 \\u8364?\\u8212?\\u8482?}", "\x80\x97\x99"},
      {"unmapped reads the fallback", "{\\rtf1 \\u2453\\'c7x}", "\xc7x"},
      {"unmapped, no fallback", "{\\rtf1\\uc0 \\u2453 x}", "?x"},
      {"uc2 skips two", "{\\rtf1\\uc2 \\u233\\'3f\\'3fx}", "\xe9x"},
      {"uc0 skips none", "{\\rtf1\\uc0 \\u233 x}", "\xe9x"},
      {"uc is scoped by groups", "{\\rtf1 {\\uc2 a}\\u233??}", "a\xe9?"},
      {"a brace ends the skip", "{\\rtf1 {\\u233}?}", "\xe9?"},
      {"a control word counts as one", "{\\rtf1\\uc2 \\u233\\'3f\\tab x}", "\xe9x"},
      {"out of range", "{\\rtf1 \\u99999?}", "?"},
      {"unassigned bytes in the private area", "{\\rtf1 \\u61825?\\u61837?\\u61839?\\u61840?\\u61853?}",
       "\x81\x8d\x8f\x90\x9d"},
      {"private unassigned byte, negative N", "{\\rtf1 \\u-3711\\'81x}", "\x81x"},      // U+F181
      {"rest of that private page reads the fallback", "{\\rtf1 \\u61826 qx}", "qx"},  // U+F182
      {"bare u stands for nothing", "{\\rtf1 a\\u b}", "ab"},
      {"bare u before a minus", "{\\rtf1 a\\u-b}", "a-b"},
      {"bare u skips no fallback", "{\\rtf1 a\\u\\'e9}", "a\xe9"},
      {"one copy of upr", "{\\rtf1 {\\upr{x\\'e9}{\\*\\ud{x\\u233?}}}}", "x\xe9"},
  };
  ExpectTexts(cases);
}

// Tables, info, headers, footers, notes, pictures, bookmarks, list markers and shapes vanish with
// every group nested in them, while an object's \result and a field's \fldrslt stay as body text.
// \bin5 swallows exactly the five raw bytes '}{x\{' after its delimiting space, so those braces
// neither close the picture nor open a group; in tables \cell gives a tab and \row a paragraph
// break.
TEST(RtfReader, DestinationsThatAreNotBodyTextAreSkippedWhole) {
  const TextCase cases[] = {
      {"tables and metadata",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
       "{\\info{\\title T}{\\author A}}{\\*\\generator G;}x}",
       "x"},
      {"headers, footers, notes",
       "{\\rtf1 a{\\header H}{\\footer F}{\\footnote N}{\\annotation C}{\\*\\atnid I}b}", "ab"},
      {"unknown starred", "{\\rtf1 a{\\*\\unknownthing U{\\b V}}b}", "ab"},
      {"starred non-word", "{\\rtf1 a{\\* U}b}", "ab"},
      {"picture with binary data", "{\\rtf1 a{\\pict\\wmetafile8\\bin5 }{x\\{}b}", "ab"},
      {"hex picture", "{\\rtf1 a{\\pict\\pngblip 89504e47}b}", "ab"},
      {"object keeps its result",
       "{\\rtf1 a{\\object\\objemb{\\*\\objclass Eq}{\\*\\objdata 0102}{\\result R{\\pict 00}}}b}", "aRb"},
      {"field keeps its result",
       "{\\rtf1 a{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{\\ul link}}}b}", "alinkb"},
      {"old-style field instruction", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 1}}}", "1"},
      {"bookmarks", "{\\rtf1 a{\\*\\bkmkstart m}b{\\*\\bkmkend m}c}", "abc"},
      {"markers", "{\\rtf1 {\\pntext\\f1\\'b7\\tab}{\\listtext 1.\\tab}a}", "a"},
      {"bullet definition", "{\\rtf1 {\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}a}", "a"},
      {"table cells", "{\\rtf1 \\trowd\\cellx100\\cellx200 \\intbl a\\cell b\\cell\\row after}", "a\tb\t\r\nafter"},
      {"shapes", "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv 1}}}}b}", "ab"},
  };
  ExpectTexts(cases);
}

// The header makes f0 the default through \deff0 and declares colours 1 and 2 after an empty entry
// 0; the dumps show colours as blue-green-red hex, so \red255 is 0000ff and \blue128 is 800000,
// while the empty entry and unknown numbers read as auto. \fs counts half points, so \fs21 gives
// 10.5.
TEST(RtfReader, Formats) {
  const QByteArray head =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Orlim;}{\\f1\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
  // name labels the row, body completes head's still open group, and dump is the whole expected
  // text. \pard resets alignment and indents while a mark carries them on, and a word given just
  // before \par applies to the paragraph it closes. Oversized parameters are clamped, not wrapped:
  // \fs to 1638 points, \li and \ri to -31680 and 31680 twips.
  struct Case {
    const char* name;
    QByteArray body;
    std::string dump;
  } cases[] = {
      {"defaults", "x}", "L li=0 ri=0 fi=0 |{Orlim 12 auto}x\n"},
      {"run formats", "\\f1\\fs21\\cf2\\b\\i\\ul x\\b0\\i0\\ulnone y\\plain z}",
       "L li=0 ri=0 fi=0 |{Arial 10.5 800000 b i u}x{Arial 10.5 800000}y{Orlim 12 auto}z\n"},
      {"group scope", "{\\b\\cf1 x}y}", "L li=0 ri=0 fi=0 |{Orlim 12 0000ff b}x{Orlim 12 auto}y\n"},
      {"paragraph formats",
       "\\pard\\qc\\li720\\ri360\\fi-360 a\\par\\qr b\\par\\pard\\qj c\\par\\pard d}",
       "C li=720 ri=360 fi=-360 |{Orlim 12 auto}a\nR li=720 ri=360 fi=-360 |{Orlim 12 auto}b\n"
       "J li=0 ri=0 fi=0 |{Orlim 12 auto}c\nL li=0 ri=0 fi=0 |{Orlim 12 auto}d\n"},
      {"format at the mark counts", "\\pard a\\qc\\par}", "C li=0 ri=0 fi=0 |{Orlim 12 auto}a\n"},
      {"bullets",
       "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}\\fi-500\\li500 a\\par"
       "{\\pntext\\f2\\'b7\\tab}b\\par\\pard c\\par}",
       "L li=500 ri=0 fi=-500 bullet |{Orlim 12 auto}a\nL li=500 ri=0 fi=-500 bullet |{Orlim 12 auto}b\n"
       "L li=0 ri=0 fi=0 |{Orlim 12 auto}c\n"},
      {"numbered paragraphs carry no bullet", "{\\*\\pn\\pnlvlbody\\pndec}a}", "L li=0 ri=0 fi=0 |{Orlim 12 auto}a\n"},
      {"underline styles", "\\uldb a\\ul0 b\\ulw c}",
       "L li=0 ri=0 fi=0 |{Orlim 12 auto u}a{Orlim 12 auto}b{Orlim 12 auto u}c\n"},
      {"unknown font and colour", "\\f9\\cf7 x}", "L li=0 ri=0 fi=0 |{Orlim 12 auto}x\n"},
      {"clamped parameters", "\\fs99999999999999\\li-99999999999\\ri99999 x}",
       "L li=-31680 ri=31680 fi=0 |{Orlim 1638 auto}x\n"},
  };
  // head leaves the outer group open, so each body ends with the closing brace.
  for (const auto& c : cases) {
    EXPECT_EQ(DumpOf(head + c.body), c.dump) << c.name;
  }
}

// Lists as word processors write them: a list table, an override table
// that gives each list its \ls number, and paragraphs that name it.
TEST(RtfReader, ListParagraphs) {
  // List 10 has a bullet level 0 and a numbered level 1, list 20 a single numbered level; the
  // override table maps \ls1 to list 10 and \ls2 to list 20, and a paragraph names its list with
  // \ls and its level with \ilvl, level 0 when none is given.
  const QByteArray head =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Orlim;}{\\f1 Symbol;}}"
      "{\\*\\listtable"
      "{\\list\\listtemplateid7{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0{\\leveltext\\'01\\u8226 ?;}"
      "{\\levelnumbers;}\\f1\\fi-360\\li720}"
      "{\\listlevel\\levelnfc0\\levelnfcn0{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}\\fi-360\\li1440}"
      "{\\listname Mixed;}\\listid10}"
      "{\\list\\listtemplateid8{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid20}}"
      "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
      "{\\listoverride\\listid20\\listoverridecount0\\ls2}}\n";
  const struct {
    const char* name;
    QByteArray body;
    std::string dump;
  } cases[] = {
      {"bullet level, indents kept",
       "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\ilvl0\\ls1\\fi-360\\li720 a\\par"
       "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}b\\par}",
       "L li=720 ri=0 fi=-360 bullet |{Orlim 12 auto}a\nL li=720 ri=0 fi=-360 bullet |{Orlim 12 auto}b\n"},
      {"numbered level of the same list", "{\\listtext 1.\\tab}\\pard\\ls1\\ilvl1\\fi-360\\li1440 a\\par}",
       "L li=1440 ri=0 fi=-360 |{Orlim 12 auto}a\n"},
      {"numbered list", "{\\listtext 1.\\tab}\\pard\\ls2\\li720 a\\par}", "L li=720 ri=0 fi=0 |{Orlim 12 auto}a\n"},
      {"pard ends the list", "\\pard\\ls1 a\\par\\pard b\\par}",
       "L li=0 ri=0 fi=0 bullet |{Orlim 12 auto}a\nL li=0 ri=0 fi=0 |{Orlim 12 auto}b\n"},
      {"no such override", "\\pard\\ls9 a\\par}", "L li=0 ri=0 fi=0 |{Orlim 12 auto}a\n"},
      {"no such level", "\\pard\\ls1\\ilvl5 a\\par}", "L li=0 ri=0 fi=0 |{Orlim 12 auto}a\n"},
      {"the last paragraph, unclosed", "\\pard\\ls1 a}", "L li=0 ri=0 fi=0 bullet |{Orlim 12 auto}a\n"},
  };
  // Only a bullet level gives a bullet: a numbered level, an \ls with no override or an \ilvl past
  // the list's levels leave the paragraph plain. Indents come from the paragraph's own \li and
  // \fi, not from the level, as the \pard\ls1 rows with li=0 show.
  for (const auto& c : cases) {
    EXPECT_EQ(DumpOf(head + c.body), c.dump) << c.name;
  }
}

TEST(RtfReader, FontTables) {
  const struct {
    const char* name;
    QByteArray rtf;
    std::string dump;
  } cases[] = {
      {"without inner groups", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 x}",
       "L li=0 ri=0 fi=0 |{Times 12 auto}x\n"},
      {"alternative names skipped", "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 0}{\\*\\falt Alt}Orlim;}}x}",
       "L li=0 ri=0 fi=0 |{Orlim 12 auto}x\n"},
      {"escaped characters", "{\\rtf1{\\fonttbl{\\f0 A\\'3bB \\'e9\\u8364?;}}x}",
       "L li=0 ri=0 fi=0 |{A;B \xc3\xa9\xe2\x82\xac 12 auto}x\n"},
      {"missing semicolon", "{\\rtf1{\\fonttbl{\\f0 Orlim}}x}", "L li=0 ri=0 fi=0 |{Orlim 12 auto}x\n"},
      {"deff", "{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x}", "L li=0 ri=0 fi=0 |{B 12 auto}x\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DumpOf(c.rtf), c.dump) << c.name;
  }
}

// Anything not starting with the bytes {\rt, such as a leading space, a cut-off header, plain text
// or empty input, is rejected.
TEST(RtfReader, NotRtfFailsAndLeavesTheDocumentEmpty) {
  for (QByteArray bytes : {QByteArray("hello"), QByteArray(" {\\rtf1 x}"), QByteArray("{\\rt"), QByteArray()}) {
    QTextDocument doc;
    // Filled first so that the isEmpty check shows a failed read still clears the document.
    doc.setPlainText(QStringLiteral("old text"));
    EXPECT_FALSE(ReadRtf(bytes, doc)) << bytes.constData();
    EXPECT_TRUE(doc.isEmpty());
  }
}

// Destination words outside a group skip nothing, since only a group is skipped whole. Escapes and
// words cut off by the end of input are dropped but earlier text stays, a bad hex escape yields
// nothing and the letters after it stay text, text after a stray closing brace is kept, and a \bin
// count past the end swallows the rest while a negative one swallows nothing.
TEST(RtfReader, BrokenFilesLoseNoReadableText) {
  const TextCase cases[] = {
      {"destination words outside any group", "{\\rtf1 a\\info b\\*\\foo c\\pn d\\object e\\fonttbl f;}", "abcdef;"},
      {"truncated in a group", "{\\rtf1 a{\\b b", "ab"},
      {"truncated hex", "{\\rtf1 a\\'", "a"},
      {"truncated hex digit", "{\\rtf1 a\\'4", "a"},
      {"truncated word", "{\\rtf1 a\\pa", "a"},
      {"bad hex", "{\\rtf1 a\\'zzb}", "azzb"},
      {"stray closing brace", "{\\rtf1 a} b}", "a b"},
      {"trailing braces", "{\\rtf1 a}}}\r\n", "a"},
      {"huge bin", "{\\rtf1 a{\\pict\\bin99999999999 xyz}}", "a"},
      {"negative bin", "{\\rtf1 a\\bin-5 b}", "ab"},
      {"very long word", "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}", "ab"},
      {"very long number", "{\\rtf1 a\\fs" + QByteArray(100000, '9') + " b}", "ab"},
  };
  ExpectTexts(cases);
}

// A million groups are opened and closed inside the body: depth must be counted, not recursed, the
// innermost text is skipped, and reading resumes at the outer level for b and c; the two-second
// bound catches any walk that is worse than linear in the depth.
TEST(RtfReader, DeepNestingIsSkippedNotRecursed) {
  const int depth = 1000000;
  QByteArray rtf = "{\\rtf1 a";
  // Each open brace has its close, so the text after the run is back in the outer group; the last
  // of the four closing braces at the end closes that group.
  rtf += QByteArray(depth, '{') + "lost" + QByteArray(depth, '}');
  rtf += "b{{{c}}}}";
  QElapsedTimer timer;
  timer.start();
  const QByteArray text = TextOf(rtf);
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_EQ(text, "abc");
}

// Two million closing braces with no opening follow 'a'; each must cost about the same for the
// read to stay under two seconds, and 'b' after them must still be read.
TEST(RtfReader, ManyStrayBracesStayLinear) {
  QByteArray rtf = "{\\rtf1 a" + QByteArray(2000000, '}') + "b";
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(TextOf(rtf), "ab");
  EXPECT_LT(timer.elapsed(), 2000);
}

// Qt goes over every paragraph of a list whenever one joins it: read into one
// list, 10,000 bulleted paragraphs took 30 times as long as without bullets,
// and 20,000 four times as long again. Each read is timed in the thread's
// own processor time, five times, the fastest kept, alternating with the
// plain read, so that a busy machine (the tests run side by side) slows
// neither; the bound leaves room for noise and still fails far below 30x.
TEST(RtfReader, ManyBulletedParagraphsCostAboutWhatPlainOnesDo) {
  constexpr int kParagraphs = 10000;
  // Every paragraph starts with \pard, the given bullet words and the same indents and text, so a
  // bulleted file differs from the plain one only in its list table and bullet markup.
  const auto file = [&](const QByteArray& list_table, const QByteArray& bullet) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Orlim;}{\\f1 Symbol;}}" + list_table;
    for (int i = 0; i < kParagraphs; ++i) {
      rtf += "\\pard" + bullet + "\\fi-360\\li720 Item " + QByteArray::number(i) + "\\par\r\n";
    }
    return rtf + "}";
  };
  const QByteArray plain = file("", "");
  const struct {
    const char* name;
    QByteArray rtf;
  } cases[] = {
      {"this program's bullets",
       file("", "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}")},
      {"list paragraphs",
       file("{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid1}}"
            "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}",
            "{\\listtext\\f1\\'b7\\tab}\\ls1")},
  };
  // Returns the thread CPU nanoseconds spent in ReadRtf alone; the bullets are counted after the
  // clock stops, so HasBullet's walk over the blocks is not timed.
  const auto read = [](const QByteArray& rtf, int* bullets) {
    QTextDocument doc;
    const auto cpu_ns = [] {
      timespec t{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      // tv_sec is widened to qint64 before the multiply, since seconds times 10^9 overflows 32
      // bits after about two seconds.
      return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    const qint64 start = cpu_ns();
    EXPECT_TRUE(ReadRtf(rtf, doc));
    const qint64 ns = cpu_ns() - start;
    *bullets = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) *bullets += HasBullet(b);
    return ns;
  };
  for (const auto& c : cases) {
    // Both minima start at the largest qint64, so the first read of each replaces them.
    qint64 plain_ns = std::numeric_limits<qint64>::max(), bulleted_ns = plain_ns;
    int plain_bullets = 0, bullets = 0;
    for (int round = 0; round < 5; ++round) {
      plain_ns = std::min(plain_ns, read(plain, &plain_bullets));
      bulleted_ns = std::min(bulleted_ns, read(c.rtf, &bullets));
    }
    EXPECT_EQ(plain_bullets, 0) << c.name;
    // Every paragraph must carry a bullet, or a read that dropped the bullets would pass the time
    // bound for free.
    EXPECT_EQ(bullets, kParagraphs) << c.name;
    // Six times the plain read: plain at 50 ms lets bullets take up to 299 ms, far below the 1500
    // ms that a 30x cost would take.
    EXPECT_LT(bulleted_ns, 6 * plain_ns) << c.name;
  }
}

}  // namespace
}  // namespace platform
