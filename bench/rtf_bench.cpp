// Document files: reading and writing a 5 MB document with frequent format
// changes, against loading the same text as plain text; and opening 20,000
// bulleted paragraphs, in both forms bullets come in, against the same
// paragraphs without bullets, by the reader alone and into a document window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

#include "app/document_window.h"
#include "app/main_window.h"
#include "quiet_services.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"

namespace {

constexpr int kGlyphs = 5 * 1024 * 1024;

struct Corpus {
  QByteArray plain;  // the text, paragraphs ended by CR LF
  QByteArray rtf;    // the same text with its formats
};

// Paragraphs of about 300 glyphs, a format change about every 12 glyphs.
const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    std::mt19937 rng(7);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    const QString families[] = {QStringLiteral("Orlim"), QStringLiteral("Vostel")};
    QByteArray plain;
    plain.reserve(kGlyphs + kGlyphs / 100);
    int in_paragraph = 0;
    for (int n = 0; n < kGlyphs;) {
      QTextCharFormat f;
      platform::SetFamily(f, families[rng() % 2]);
      f.setFontPointSize(rng() % 2 ? 12 : 14);
      f.setFontWeight(rng() % 4 ? QFont::Normal : QFont::Bold);
      f.setFontItalic(rng() % 8 == 0);
      if (rng() % 4 == 0) f.setForeground(platform::ColorFromBgr(0x0000FF));
      QString run;
      for (int len = 4 + static_cast<int>(rng() % 16); len > 0 && n < kGlyphs; --len, ++n) {
        int g = 32 + static_cast<int>(rng() % 224);
        if (rng() % 7 == 0) g = ' ';
        run += platform::StoredChar(static_cast<engine::GlyphCode>(g));
        plain += static_cast<char>(g);
      }
      cursor.insertText(run, f);
      in_paragraph += run.size();
      if (in_paragraph > 300) {
        QTextBlockFormat b;
        b.setAlignment(rng() % 3 ? Qt::AlignLeft : Qt::AlignHCenter);
        cursor.insertBlock(b);
        plain += "\r\n";
        in_paragraph = 0;
      }
    }
    cursor.endEditBlock();
    return Corpus{plain, platform::WriteRtf(doc)};
  }();
  return corpus;
}

void BM_PlainTextLoad(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    QTextDocument doc;
    platform::ReadPlainText(c.plain, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * c.plain.size());
}
BENCHMARK(BM_PlainTextLoad)->Unit(benchmark::kMillisecond);

void BM_RtfRead(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state) {
    QTextDocument doc;
    platform::ReadRtf(c.rtf, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * c.rtf.size());
}
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

void BM_RtfWrite(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  QTextDocument doc;
  platform::ReadRtf(c.rtf, doc);
  for (auto _ : state) {
    const QByteArray out = platform::WriteRtf(doc);
    benchmark::DoNotOptimize(out.size());
  }
  state.SetBytesProcessed(state.iterations() * c.rtf.size());
}
BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);

// --- many bulleted paragraphs ---

constexpr int kListParagraphs = 20000;

enum Bullets { kNoBullets, kOwnBullets, kListBullets };

// 20,000 paragraphs of about 60 glyphs with a hanging indent and one bold
// word each; every one bulleted as this program writes bullets, or as word
// processors write list paragraphs (a list table and \ls), or not at all.
QByteArray ListDocument(Bullets bullets) {
  QByteArray out =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Orlim;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n";
  if (bullets == kListBullets) {
    out += "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelnfcn23"
           "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\f1\\fi-360\\li720}\\listid5}}\r\n"
           "{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}\r\n";
  }
  for (int i = 0; i < kListParagraphs; ++i) {
    out += "\\pard";
    if (bullets == kOwnBullets) out += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}";
    if (bullets == kListBullets) out += "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\ls1\\ilvl0";
    out += "\\fi-360\\li720\\f0\\fs24 Item " + QByteArray::number(i) +
           " of the list, {\\b bold} and then some more plain words\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

const QByteArray& ListFile(Bullets bullets) {
  static const QByteArray files[] = {ListDocument(kNoBullets), ListDocument(kOwnBullets),
                                     ListDocument(kListBullets)};
  return files[bullets];
}

void BM_ReadListParagraphs(benchmark::State& state) {
  const QByteArray& rtf = ListFile(static_cast<Bullets>(state.range(0)));
  for (auto _ : state) {
    QTextDocument doc;
    platform::ReadRtf(rtf, doc);
    benchmark::DoNotOptimize(doc.blockCount());
  }
}
// 0: no bullets; 1: this program's own bullets; 2: list paragraphs.
BENCHMARK(BM_ReadListParagraphs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The program started with the file on its command line: the frame, the
// document window, the file read into its box, shown and painted.
void BM_OpenListParagraphs(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath("list.rtf");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(ListFile(static_cast<Bullets>(state.range(0)))) < 0) {
      state.SkipWithError("cannot write the file");
      return;
    }
  }
  bench::QuietServices quiet(folder.path());
  app::Services& services = quiet.services;
  for (auto _ : state) {
    app::MainWindow win(services);
    win.CmdLine = path;
    win.MainWindowLoad();
    win.show();
    QApplication::processEvents();
    if (!win.CurrentDoc()) {
      state.SkipWithError("the file did not open");
      break;
    }
    win.CurrentDoc()->box->viewport()->repaint();
    benchmark::DoNotOptimize(win.CurrentDoc()->box->document()->blockCount());
  }
}
BENCHMARK(BM_OpenListParagraphs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
