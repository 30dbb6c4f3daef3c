// Document files: reading and writing a 5 MB document with frequent format
// changes, against loading the same text as plain text.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
