// The cost of one replacement of the Find/Replace dialog's Replace All, in a
// document of 1 MB and of 10 MB with a match in every kilobyte. The text is
// read once per Replace All and every replacement edits only next to its
// match, so the cost per replacement should not grow with the document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/document_window.h"
#include "app/find_dialog.h"
#include "app/main_window.h"
#include "quiet_services.h"
#include "sample_text.h"

namespace {

// Lines of about 420 characters; "qz" once in every 1,000.
engine::GlyphString Document(size_t size) {
  engine::GlyphString text = bench::Paragraphs(size);
  for (size_t i = 500; i + 1 < size; i += 1000) {
    if (text[i] == 13 || text[i] == 10 || text[i + 1] == 13) continue;
    text[i] = 'q';
    text[i + 1] = 'z';
  }
  return text;
}

void SetBox(platform::TypingBox& box, const char* text) {
  box.SetSelStart(0);
  box.SetSelLength(box.Len());
  const std::string s(text);
  box.SetSelText(engine::GlyphString(s.begin(), s.end()));
}

void ReplaceAllPerReplacement(benchmark::State& state) {
  QTemporaryDir folder;
  bench::QuietServices quiet(folder.path());
  app::Services& services = quiet.services;
  app::MainWindow win(services);
  win.MainWindowLoad();
  platform::TypingBox& doc = *win.CurrentDoc()->box;
  doc.SetSelText(Document(static_cast<size_t>(state.range(0))));
  doc.SetSelStart(0);

  win.EditFindCommand();
  app::FindDialog& f = *win.FindForm();
  f.SetListChoice(f.findLanguageList, app::kListEnglish);
  f.SetListChoice(f.replaceLanguageList, app::kListEnglish);
  // Each round turns every "qz" into "zq" or back, so the document keeps its
  // size and its matches.
  const char* pair[2] = {"qz", "zq"};
  int round = 0;
  std::int64_t replacements = 0;
  for (auto _ : state) {
    SetBox(*f.findBox, pair[round % 2]);
    SetBox(*f.replaceBox, pair[(round + 1) % 2]);
    ++round;
    f.FindPos = 1;  // from the top
    f.ReplaceAll();
    replacements += f.ReplaceCount;
  }
  state.SetItemsProcessed(replacements);
  state.counters["per_replacement"] =
      benchmark::Counter(static_cast<double>(replacements),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ReplaceAllPerReplacement)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
