// The cost of one key through KeyPressDispatch on the in-memory box, with a
// small and a large document before the caret. The two should match: a key
// reads only the characters before the caret.
#include <benchmark/benchmark.h>

#include <string_view>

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
// edit lands inside the text rather than at its end. Each round puts the
// glyphs of `before` at the caret, as a word the keys cannot spell yet,
// types its keys and then removes what it wrote, so the document keeps its size.
void TypeRound(benchmark::State& state, std::string_view keys, std::string_view before = {}) {
  Host host;
  engine::Engine eng(host);
  host.doc.SetSelChangeHandler([&] { eng.SelChangeSync(); });
  engine::GlyphString text(static_cast<size_t>(state.range(0)), 0);
  const char* sample = "kemon achhen. ami bhalo achhi, dhonnobad: ";
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<engine::GlyphCode>(sample[i % 42]);
  host.doc.SetText(text);
  host.doc.SetSelStart(static_cast<int>(text.size() / 2));

  engine::GlyphString glyphs;
  for (char g : before) glyphs.push_back(static_cast<engine::GlyphCode>(g));

  for (auto _ : state) {
    if (!glyphs.empty()) host.doc.SetSelText(glyphs);
    for (char k : keys) {
      std::int16_t key = k;
      eng.KeyPressDispatch(engine::BoxKind::Document, key);
      if (key) host.doc.TypeKey(key);
    }
    std::int32_t end = host.doc.SelStart();
    std::int32_t start = static_cast<std::int32_t>(text.size() / 2);
    host.doc.SetSelStart(start);
    host.doc.SetSelLength(end - start);
    host.doc.SetSelText({});
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

// Keys through every path of the dispatcher.
BENCHMARK_CAPTURE(TypeRound, dispatcher, "ke..,-:a ")->Arg(1 << 10)->Arg(10 << 20);
// A word that no word-end row matches, ended by a space: every row of both
// lists is tried.
BENCHMARK_CAPTURE(TypeRound, word_end, "bhl ")->Arg(1 << 10)->Arg(10 << 20);

// The phala, reph and aspirate keys, each after a space and a consonant: r
// runs NoJoinContext, h refills the window after its aspirate, y and w write
// their phala.
BENCHMARK_CAPTURE(TypeRound, phala, " kr kh ky kwr")->Arg(1 << 10)->Arg(10 << 20);

// The stop and nasal keys on their deepest rows: g respelling a word that
// reaches nine glyphs back, then d, c and j joining; n writing in three
// steps behind j t, then N, g, and an n that runs NoJoinContext.
BENCHMARK_CAPTURE(TypeRound, stop_g, "gdcj", " \x9f" "jagaeja")->Arg(1 << 10)->Arg(10 << 20);
BENCHMARK_CAPTURE(TypeRound, stop_n, "nNgn", " jt")->Arg(1 << 10)->Arg(10 << 20);

}  // namespace

BENCHMARK_MAIN();
