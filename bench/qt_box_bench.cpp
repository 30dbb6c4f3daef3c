// The cost of one key through the Qt typing box (key event, key-down, engine,
// box edits and selection changes; the box is never shown, so nothing is
// painted), beside the same keys on the in-memory box, on a document of 1 KB
// and of 10 MB. A key reads and writes only next to the caret, so the two
// sizes should cost the same.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "engine/core/engine.h"
#include "engine/core/keys.h"
#include "engine/core/memory_box.h"
#include "platform/box/typing_box.h"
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

// Keys that go through every path of the dispatcher.
const char kKeys[] = {'k', 'e', '.', '.', ',', '-', ':', 'a', ' '};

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
    int qtKey = k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&box, &press);
  });
}

BENCHMARK(MemoryBoxKey)->Arg(1 << 10)->Arg(10 << 20);
BENCHMARK(QtBoxKey)->Arg(1 << 10)->Arg(10 << 20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
