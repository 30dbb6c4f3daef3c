// The cost of one replacement of the Find/Replace dialog's Replace All, in a
// document of 1 MB and of 10 MB with a match in every kilobyte. The text is
// read once per Replace All and every replacement edits only next to its
// match, so the cost per replacement should not grow with the document.
//
// The Shown cases run Replace All in a shown main window, laid out and
// painted, over one paragraph or over the same text in lines, with its undo
// and redo: a replacement in a long paragraph should cost what it costs in
// lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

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

// The same text in one paragraph.
engine::GlyphString OneParagraph(size_t size) {
  engine::GlyphString text = Document(size);
  for (size_t i = 0; i + 1 < size; ++i) {
    if (text[i] == 13 && text[i + 1] == 10) {
      text[i] = ' ';
      text[i + 1] = ' ';
    }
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

void LetQtRun() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Arguments: the document's size and 0 for lines of about 420 characters, 1
// for one paragraph. Each round is one Replace All (the round's time), then
// Ctrl+Z and Ctrl+Y on the document (counters, in seconds), each laid out
// and painted; the next round turns the matches back.
void ShownReplaceAll(benchmark::State& state) {
  QTemporaryDir folder;
  bench::QuietServices quiet(folder.path());
  app::MainWindow win(quiet.services);
  win.MainWindowLoad();
  win.resize(900, 700);
  win.show();
  win.activateWindow();
  platform::TypingBox& doc = *win.CurrentDoc()->box;
  const auto size = static_cast<size_t>(state.range(0));
  doc.SetSelText(state.range(1) ? OneParagraph(size) : Document(size));
  doc.SetSelStart(0);
  doc.document()->clearUndoRedoStacks();
  LetQtRun();

  win.EditFindCommand();
  app::FindDialog& f = *win.FindForm();
  f.SetListChoice(f.findLanguageList, app::kListEnglish);
  f.SetListChoice(f.replaceLanguageList, app::kListEnglish);
  LetQtRun();
  const auto chord = [&doc](int qtKey, const char* text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::ControlModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(&doc, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::ControlModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(&doc, &release);
  };
  using Clock = std::chrono::steady_clock;
  const char* pair[2] = {"qz", "zq"};
  int round = 0;
  std::int64_t replacements = 0;
  double replacing = 0, undo = 0, redo = 0;
  for (auto _ : state) {
    SetBox(*f.findBox, pair[round % 2]);
    SetBox(*f.replaceBox, pair[(round + 1) % 2]);
    ++round;
    f.FindPos = 1;  // from the top
    LetQtRun();
    const auto t0 = Clock::now();
    f.ReplaceAll();
    LetQtRun();
    const auto t1 = Clock::now();
    chord(Qt::Key_Z, "\x1a");
    LetQtRun();
    const auto t2 = Clock::now();
    chord(Qt::Key_Y, "\x19");
    LetQtRun();
    const auto t3 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    replacing += std::chrono::duration<double>(t1 - t0).count();
    undo += std::chrono::duration<double>(t2 - t1).count();
    redo += std::chrono::duration<double>(t3 - t2).count();
    replacements += f.ReplaceCount;
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["replacements"] = static_cast<double>(replacements) / rounds;
  state.counters["per_replacement_s"] = replacing / static_cast<double>(std::max<std::int64_t>(1, replacements));
  state.counters["undo_s"] = undo / rounds;
  state.counters["redo_s"] = redo / rounds;
  state.SetLabel(state.range(1) ? "one paragraph" : "lines");
}

BENCHMARK(ShownReplaceAll)
    ->ArgsProduct({{100 << 10, 1 << 20}, {0, 1}})
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
