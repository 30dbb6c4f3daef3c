// The cost of one key through KeyPressDispatch on the in-memory box, with a
// small and a large document before the caret. The two should match: a key
// reads only the characters before the caret.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/memory_box.h"

namespace {

class Host final : public engine::EngineHost {
 public:
  engine::MemoryBox doc;
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  engine::EditBox* DocumentBox() override { return &doc; }
  engine::EditBox* FindBox(int) override { return nullptr; }
};

// A document of the given size with the caret in its middle, so that every
// edit lands inside the text rather than at its end.
void TypeKeys(benchmark::State& state) {
  Host host;
  engine::Engine eng(host);
  host.doc.SetSelChangeHandler([&] { eng.SelChangeSync(); });
  engine::GlyphString text(static_cast<size_t>(state.range(0)), 0);
  const char* sample = "kemon achhen. ami bhalo achhi, dhonnobad: ";
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<engine::GlyphCode>(sample[i % 42]);
  host.doc.SetText(text);
  host.doc.SetSelStart(static_cast<int>(text.size() / 2));

  // Each round types keys that go through every path of the dispatcher and
  // then removes what they wrote, so the document keeps its size.
  const char keys[] = {'k', 'e', '.', '.', ',', '-', ':', 'a', ' '};
  // And vowel keys that run the longest tables to their last rows, each
  // after glyphs written straight into the box.
  struct VowelStep {
    engine::GlyphString before;
    char key;
    const char* table;
    int row;
  };
  const VowelStep vowels[] = {
      {{32, 98}, 'u', "KeyU", 71},  {{107}, 'u', "KeyU", 72},
      {{158}, 'u', "KeyU", 73},     {{107, 107}, 'O', "KeyShiftO", 58},
      {{107, 96}, 'O', "KeyShiftO", 59},
  };
  auto type = [&](char k) {
    std::int16_t key = k;
    eng.KeyPressDispatch(engine::BoxKind::Document, key);
    if (key) host.doc.TypeKey(key);
  };
  auto round = [&](bool check) {
    for (char k : keys) type(k);
    for (const VowelStep& v : vowels) {
      host.doc.SetSelText(v.before);
      type(v.key);
      if (check && (eng.FiredRows().empty() || eng.FiredRows().back().row != v.row ||
                    std::string(eng.FiredRows().back().table) != v.table))
        return false;
    }
    return true;
  };
  bool first = true;
  for (auto _ : state) {
    if (!round(first)) {
      state.SkipWithError("a vowel key did not reach its last rows");
      break;
    }
    first = false;
    std::int32_t end = host.doc.SelStart();
    std::int32_t start = static_cast<std::int32_t>(text.size() / 2);
    host.doc.SetSelStart(start);
    host.doc.SetSelLength(end - start);
    host.doc.SetSelText({});
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<int64_t>(std::size(keys) + std::size(vowels)));
}
BENCHMARK(TypeKeys)->Arg(1 << 10)->Arg(10 << 20);

}  // namespace

BENCHMARK_MAIN();
