// The cost of one key through the Qt typing box (key event, key-down, engine,
// box edits and selection changes), beside the same keys on the in-memory box,
// on a document of 1 KB and of 10 MB. A key reads and writes only next to the
// caret, so the two sizes should cost the same.
//
// The Shown cases put the box in a shown window and let Qt lay out and paint
// after every key, as the user's window does; each runs beside a bare
// QTextEdit that gets the same key events on the same text, so what Qt's own
// layout costs is told apart from what the box adds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextCursor>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/keys.h"
#include "engine/core/memory_box.h"
#include "platform/box/typing_box.h"
#include "platform/text_format.h"
#include "sample_text.h"

namespace {

class Host final : public engine::EngineHost {
 public:
  explicit Host(engine::EditBox& box) : box_(box) {}
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  engine::EditBox* DocumentBox() override { return &box_; }
  engine::EditBox* FindBox(int) override { return nullptr; }

 private:
  engine::EditBox& box_;
};

// Paragraphs of `paragraph` characters; 0 gives one paragraph, as a
// plain-text file without line breaks.
engine::GlyphString Document(size_t size, size_t paragraph) {
  engine::GlyphString text = bench::SampleText(size);
  if (paragraph == 0) return text;
  for (size_t i = paragraph; i + 1 < size; i += paragraph + 2) {
    text[i] = 13;
    text[i + 1] = 10;
  }
  return text;
}

// Keys that go through every path of the dispatcher: letters, vowels, signs,
// a word end, Tab, Enter, Backspace and Esc.
const char kKeys[] = {'k', 'e', '.', '.', ',', '-', ':', 'a', ' ',
                      '\t', 'b', '\r', 'k', '\b', '\x1b', 'o'};

// The Qt key that types a character of kKeys.
int QtKeyOf(char k) {
  switch (k) {
    case '\t': return Qt::Key_Tab;
    case '\r': return Qt::Key_Return;
    case '\b': return Qt::Key_Backspace;
    case '\x1b': return Qt::Key_Escape;
    default: return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k;
  }
}

// Each round types the keys in the middle of the text and then removes what
// they wrote, so the document keeps its size.
template <typename Box, typename TypeOne>
void Run(benchmark::State& state, Box& box, TypeOne typeOne) {
  engine::GlyphString text = bench::Paragraphs(static_cast<size_t>(state.range(0)));
  box.SetSelText(text);
  std::int32_t start = static_cast<std::int32_t>(text.size() / 2);
  if (text[start - 1] == 13) ++start;
  box.SetSelStart(start);
  for (auto _ : state) {
    for (char k : kKeys) typeOne(k);
    std::int32_t end = box.SelStart();
    box.SetSelStart(start);
    box.SetSelLength(end - start);
    box.SetSelText({});
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sizeof kKeys));
}

void MemoryBoxKey(benchmark::State& state) {
  engine::MemoryBox box;
  Host host(box);
  engine::Engine eng(host);
  box.SetSelChangeHandler([&] { eng.SelChangeSync(); });
  Run(state, box, [&](char k) {
    engine::KeyStroke s = engine::StrokeForChar(static_cast<unsigned char>(k));
    eng.KeyDownCommands(engine::BoxKind::Document, s.keyCode, s.shiftState);
    std::int16_t key = k;
    eng.KeyPressDispatch(engine::BoxKind::Document, key);
    if (key) box.TypeKey(key);
  });
}

void QtBoxKey(benchmark::State& state) {
  platform::TypingBox box;
  Host host(box);
  engine::Engine eng(host);
  box.AttachEngine(&eng, engine::BoxKind::Document);
  box.SetSelChangeHandler([&] { eng.SelChangeSync(); });
  Run(state, box, [&](char k) {
    QString text(QChar(static_cast<char16_t>(k)));
    QKeyEvent press(QEvent::KeyPress, QtKeyOf(k), Qt::NoModifier, text);
    QCoreApplication::sendEvent(&box, &press);
  });
}

// --- shown ---

// A key as the window gets it.
struct Key {
  int qtKey;
  const char* text;
};

// Letters and signs through every path of the dispatcher, a vowel (e, a), a
// word end (space), Tab, Enter, Backspace and Esc.
const Key kShownKeys[] = {
    {Qt::Key_K, "k"},      {Qt::Key_E, "e"},         {Qt::Key_Period, "."},
    {Qt::Key_Comma, ","},  {Qt::Key_Minus, "-"},     {Qt::Key_Colon, ":"},
    {Qt::Key_A, "a"},      {Qt::Key_Space, " "},     {Qt::Key_Tab, "\t"},
    {Qt::Key_B, "b"},      {Qt::Key_Return, "\r"},   {Qt::Key_K, "k"},
    {Qt::Key_Backspace, "\b"}, {Qt::Key_Escape, "\x1b"}, {Qt::Key_O, "o"},
};
constexpr int kShownKeyCount = sizeof kShownKeys / sizeof kShownKeys[0];

void SendKey(QWidget& w, const Key& k) {
  QKeyEvent press(QEvent::KeyPress, k.qtKey, Qt::NoModifier, QString::fromLatin1(k.text));
  QCoreApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, k.qtKey, Qt::NoModifier, QString::fromLatin1(k.text));
  QCoreApplication::sendEvent(&w, &release);
}

// What the window does between two keys: the layout Qt put off and the paint.
void LetQtRun() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// The bytes the program holds on the heap. The process's resident size would
// hide the growth in memory that earlier cases freed.
double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

QString StoredDocument(const engine::GlyphString& text) {
  QString s;
  s.reserve(static_cast<int>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 13) {
      s += QChar::ParagraphSeparator;
      ++i;
    } else {
      s += platform::StoredChar(text[i]);
    }
  }
  return s;
}

// Where the caret is typed at: the document's middle, its end, or the end
// of a short paragraph that stands before the rest of the document.
enum Where { kMiddle, kEnd, kBeforeRest };

// Counts the paints of the editor's viewport, to show that a key is painted.
class PaintCounter final : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Either editor, shown, with the text in and the caret placed.
class ShownEditor {
 public:
  virtual ~ShownEditor() = default;
  virtual QTextEdit& Widget() = 0;
  // The caret's document position, and a selection from `from` to it.
  int Caret() { return Widget().textCursor().position(); }
  void Select(int from, int to) {
    QTextCursor c = Widget().textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    Widget().setTextCursor(c);
  }
  PaintCounter painted;
  // `runs`: the text in runs of that many glyphs, bold and not in turn, as a
  // document from a word processor often is (0: one format).
  void Show(const engine::GlyphString& text, Where where, int runs = 0) {
    QTextEdit& w = Widget();
    w.viewport()->installEventFilter(&painted);
    w.resize(900, 700);
    w.show();
    w.activateWindow();
    w.setFocus();
    QTextCursor c(w.document());
    const QString stored = StoredDocument(text);
    if (runs > 0) {
      QTextCharFormat plain, bold;
      bold.setFontWeight(QFont::Bold);
      c.beginEditBlock();
      for (qsizetype i = 0; i < stored.size(); i += runs)
        c.insertText(stored.mid(i, runs), (i / runs) % 2 ? bold : plain);
      c.endEditBlock();
    } else {
      c.insertText(stored);
    }
    Place(where == kEnd           ? w.document()->characterCount() - 1
          : where == kBeforeRest ? w.document()->firstBlock().length() - 1
                                 : (w.document()->characterCount() - 1) / 2);
    for (int i = 0; i < 20; ++i) LetQtRun();
  }
  void Place(int pos) {
    QTextCursor c = Widget().textCursor();
    c.setPosition(pos);
    // Not between a paragraph's end and the next one's start.
    if (pos > 0 && Widget().document()->characterAt(pos - 1) == QChar::ParagraphSeparator)
      c.setPosition(pos + 1 < Widget().document()->characterCount() ? pos + 1 : pos);
    Widget().setTextCursor(c);
  }
};

class ShownTypingBox final : public ShownEditor {
 public:
  ShownTypingBox() : host_(box_), eng_(host_) {
    box_.AttachEngine(&eng_, engine::BoxKind::Document);
    box_.SetSelChangeHandler([this] { eng_.SelChangeSync(); });
  }
  static constexpr const char* kName = "typing box";
  QTextEdit& Widget() override { return box_; }

 private:
  platform::TypingBox box_;
  Host host_;
  engine::Engine eng_;
};

class ShownBareEdit final : public ShownEditor {
 public:
  ShownBareEdit() { edit_.setAcceptRichText(false); }
  static constexpr const char* kName = "bare QTextEdit";
  QTextEdit& Widget() override { return edit_; }

 private:
  QTextEdit edit_;
};

// Arguments: the document's size, its paragraph length (0: one paragraph),
// where the caret is (before the rest: a paragraph of 80 characters comes
// first), and the length of its format runs (0: one format). Each
// round types the keys with Qt laying out and painting after each one; only
// the keys are timed. In the middle, what a round wrote is then taken out
// again, so the document keeps its size. At the end the document grows, as
// it does for a user writing there: each round starts a new paragraph of the
// case's length at the end (untimed) and types at its end. Taking a round's
// text out instead would scroll the window back to the document's very end,
// and the next round's Enter scroll it off again, moving the scroll bar's
// handle once a round, which typing at the end does only once.
template <typename Editor>
void ShownKey(benchmark::State& state) {
  auto editor = std::make_unique<Editor>();
  const auto where = static_cast<Where>(state.range(2));
  engine::GlyphString text = Document(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
  if (where == kBeforeRest) {
    engine::GlyphString first = bench::SampleText(80);
    first.insert(first.end(), {13, 10});
    text.insert(text.begin(), first.begin(), first.end());
  }
  editor->Show(text, where, static_cast<int>(state.range(3)));
  QTextEdit& w = editor->Widget();
  const QString paragraph =
      QChar(QChar::ParagraphSeparator) + StoredDocument(bench::SampleText(static_cast<size_t>(state.range(1))));
  int paints = 0;
  for (auto _ : state) {
    if (where == kEnd) {
      QTextCursor c = w.textCursor();
      c.movePosition(QTextCursor::End);
      c.insertText(paragraph);
      w.setTextCursor(c);
      LetQtRun();
    }
    int start = editor->Caret();
    int paintsBefore = editor->painted.paints;
    auto t0 = std::chrono::steady_clock::now();
    for (const Key& k : kShownKeys) {
      SendKey(w, k);
      LetQtRun();
    }
    auto t1 = std::chrono::steady_clock::now();
    paints += editor->painted.paints - paintsBefore;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kShownKeyCount);
    if (where == kEnd) continue;
    editor->Select(start, editor->Caret());
    w.textCursor().removeSelectedText();
    LetQtRun();
  }
  state.counters["paints_per_key"] =
      static_cast<double>(paints) / (static_cast<double>(state.iterations()) * kShownKeyCount);
  state.SetLabel(Editor::kName);
}

// Sustained typing: 100,000 keys into a shown window that starts with 1 KB,
// each laid out and painted. Reports keys a second and how much the heap
// grew per key (the undo history keeps every key, and the text grows).
template <typename Editor>
void ShownTyping(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto editor = std::make_unique<Editor>();
    editor->Show(bench::Paragraphs(1 << 10), kEnd);
    QTextEdit& w = editor->Widget();
    double before = HeapBytes();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < keys; ++i) {
      SendKey(w, kShownKeys[i % kShownKeyCount]);
      LetQtRun();
    }
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds / keys);
    state.counters["keys_per_s"] = keys / seconds;
    state.counters["heap_bytes_per_key"] = (HeapBytes() - before) / keys;
  }
  state.SetLabel(Editor::kName);
}

// A caret storm: 100,000 caret placements all over a shown 10 MB document,
// without a paint between them. A placement asks the layout where the caret
// is, so it shows what finding a block's place costs.
template <typename Editor>
void ShownCaretStorm(benchmark::State& state) {
  auto editor = std::make_unique<Editor>();
  editor->Show(Document(10 << 20, 80), kMiddle);
  QTextEdit& w = editor->Widget();
  const int length = w.document()->characterCount() - 1;
  const int placements = static_cast<int>(state.range(0));
  std::uint32_t seed = 12345;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < placements; ++i) {
      seed = seed * 1664525u + 1013904223u;
      editor->Place(static_cast<int>(seed % static_cast<std::uint32_t>(length)));
    }
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / placements);
    LetQtRun();
  }
  state.SetLabel(Editor::kName);
}

// A paste of many lines (the argument) into a shown window, at the end of a
// paragraph with a bullet (second argument 1) or without: the paste with its
// layout and paint, then one undo of it, and after a redo an Enter in the
// middle of the pasted lines (ten of them, each timed alone). Each round
// starts from a new window; the paste is the round's time, the undo and the
// Enter are counters in seconds.
void ShownPaste(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const bool bulleted = state.range(1) != 0;
  QString pasted;
  for (int i = 0; i < lines; ++i) pasted += QStringLiteral("kemon achhen. ami bhalo achhi, dhonnobad\n");
  const auto chord = [](QWidget& w, int qtKey, const char* text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::ControlModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::ControlModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(&w, &release);
  };
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  double undo = 0, enter = 0;
  for (auto _ : state) {
    ShownTypingBox editor;
    editor.Show(bench::Paragraphs(1 << 10), kEnd);
    auto& box = static_cast<platform::TypingBox&>(editor.Widget());
    box.SetSelBullet(bulleted);
    LetQtRun();
    QGuiApplication::clipboard()->setText(pasted);
    const auto t0 = Clock::now();
    chord(box, Qt::Key_V, "\x16");
    LetQtRun();
    const auto t1 = Clock::now();
    chord(box, Qt::Key_Z, "\x1a");
    LetQtRun();
    const auto t2 = Clock::now();
    box.Redo();
    editor.Place(box.document()->characterCount() / 2);
    LetQtRun();
    constexpr int kEnters = 10;
    double enters = 0;
    for (int i = 0; i < kEnters; ++i) {
      const auto t3 = Clock::now();
      SendKey(box, {Qt::Key_Return, "\r"});
      LetQtRun();
      enters += seconds(t3, Clock::now());
    }
    state.SetIterationTime(seconds(t0, t1));
    undo += seconds(t1, t2);
    enter += enters / kEnters;
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["undo_s"] = undo / rounds;
  state.counters["enter_s"] = enter / rounds;
  state.SetLabel(bulleted ? "bulleted paragraph" : "plain paragraph");
}

// Undo and redo of one key (Ctrl+Z, then Ctrl+Y) in a shown window, each
// laid out and painted: a document of the first argument's size in one
// paragraph (second argument 0) or in paragraphs of that length, the key
// typed at its start, middle or end (third argument: 0, 1, 2). The undo is
// the round's time, the redo a counter in seconds; each round then undoes
// the key again, untimed, so the document keeps its size.
void ShownUndo(benchmark::State& state) {
  ShownTypingBox editor;
  editor.Show(Document(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1))), kMiddle);
  auto& box = static_cast<platform::TypingBox&>(editor.Widget());
  const int last = box.document()->characterCount() - 1;
  const int place[] = {0, last / 2, last};
  const auto chord = [&box](int qtKey, const char* text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::ControlModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::ControlModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(&box, &release);
  };
  using Clock = std::chrono::steady_clock;
  double redo = 0;
  for (auto _ : state) {
    editor.Place(place[state.range(2)]);
    LetQtRun();
    SendKey(box, {Qt::Key_K, "k"});
    LetQtRun();
    const auto t0 = Clock::now();
    chord(Qt::Key_Z, "\x1a");
    LetQtRun();
    const auto t1 = Clock::now();
    chord(Qt::Key_Y, "\x19");
    LetQtRun();
    const auto t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    redo += std::chrono::duration<double>(t2 - t1).count();
    chord(Qt::Key_Z, "\x1a");
    LetQtRun();
  }
  state.counters["redo_s"] = redo / static_cast<double>(state.iterations());
}

// Each case on the typing box, then on a bare QTextEdit in the same run.
void RegisterShown() {
  using benchmark::RegisterBenchmark;
  struct Case {
    const char* name;
    int64_t size, paragraph, where;
    int64_t rounds;
    int64_t runs = 0;
    // Rounds on the bare QTextEdit where they differ: in a paragraph of a
    // megabyte it lays the whole paragraph out for every key, a second or so,
    // and in the middle of 10 MB its keys cost 30 to 300 times the box's.
    int64_t bareRounds = 0;
  };
  const Case cases[] = {
      {"1KB/p420/middle", 1 << 10, 420, kMiddle, 200},
      {"1KB/p80/middle", 1 << 10, 80, kMiddle, 200},
      {"1KB/p420/end", 1 << 10, 420, kEnd, 200},
      {"1KB/p80/end", 1 << 10, 80, kEnd, 200},
      {"1KB/p420/runsOf12/middle", 1 << 10, 420, kMiddle, 100, 12},
      {"10MB/p420/middle", 10 << 20, 420, kMiddle, 200, 0, 4},
      {"10MB/p420/end", 10 << 20, 420, kEnd, 200},
      {"10MB/p80/middle", 10 << 20, 80, kMiddle, 200, 0, 4},
      {"10MB/p80/end", 10 << 20, 80, kEnd, 200},
      {"1MB/oneParagraph/middle", 1 << 20, 0, kMiddle, 40, 0, 1},
      {"1MB/oneParagraph/runsOf12/middle", 1 << 20, 0, kMiddle, 40, 12, 1},
      {"1MB/oneParagraph/shortOneBefore", 1 << 20, 0, kBeforeRest, 40, 0, 1},
  };
  for (const Case& c : cases) {
    for (int bare = 0; bare < 2; ++bare) {
      std::string name = std::string(bare ? "ShownBareKey/" : "ShownBoxKey/") + c.name;
      auto run = bare ? [](benchmark::State& s) { ShownKey<ShownBareEdit>(s); }
                      : [](benchmark::State& s) { ShownKey<ShownTypingBox>(s); };
      RegisterBenchmark(name.c_str(), run)
          ->Args({c.size, c.paragraph, c.where, c.runs})
          ->UseManualTime()
          ->Iterations(bare && c.bareRounds ? c.bareRounds : c.rounds)
          ->Unit(benchmark::kMillisecond);
    }
  }
  RegisterBenchmark("ShownBoxCaretStorm", [](benchmark::State& s) { ShownCaretStorm<ShownTypingBox>(s); })
      ->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("ShownBareCaretStorm", [](benchmark::State& s) { ShownCaretStorm<ShownBareEdit>(s); })
      ->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
  for (const int64_t bulleted : {0, 1}) {
    RegisterBenchmark(bulleted ? "ShownPaste/bulleted" : "ShownPaste/plain",
                      [](benchmark::State& s) { ShownPaste(s); })
        ->Args({20000, bulleted})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  struct UndoCase {
    const char* name;
    int64_t size, paragraph, where;
  };
  const UndoCase undoCases[] = {
      {"ShownUndo/1KB/middle", 1 << 10, 420, 1},
      {"ShownUndo/1MB/oneParagraph/start", 1 << 20, 0, 0},
      {"ShownUndo/1MB/oneParagraph/middle", 1 << 20, 0, 1},
      {"ShownUndo/1MB/oneParagraph/end", 1 << 20, 0, 2},
  };
  for (const UndoCase& c : undoCases) {
    RegisterBenchmark(c.name, [](benchmark::State& s) { ShownUndo(s); })
        ->Args({c.size, c.paragraph, c.where})->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
  }
  RegisterBenchmark("ShownBoxTyping", [](benchmark::State& s) { ShownTyping<ShownTypingBox>(s); })
      ->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  RegisterBenchmark("ShownBareTyping", [](benchmark::State& s) { ShownTyping<ShownBareEdit>(s); })
      ->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(MemoryBoxKey)->Arg(1 << 10)->Arg(10 << 20);
BENCHMARK(QtBoxKey)->Arg(1 << 10)->Arg(10 << 20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterShown();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
