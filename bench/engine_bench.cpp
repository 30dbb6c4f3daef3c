// The cost of one key through KeyPressDispatch on the in-memory box, with a
// small and a large document before the caret. The two should match: a key
// reads only the characters before the caret.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/keys.h"
#include "engine/core/memory_box.h"
#include "sample_text.h"

namespace {

class Host final : public engine::EngineHost {
 public:
  engine::MemoryBox doc;
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  engine::EditBox* DocumentBox() override { return &doc; }
  engine::EditBox* FindBox(int) override { return nullptr; }
};

// An engine on a document of the given size with the caret in its middle,
// so that every edit lands inside the text rather than at its end.
struct Desk {
  explicit Desk(size_t size) : start(static_cast<std::int32_t>(size / 2)) {
    host.doc.SetText(bench::SampleText(size));
    // One edit at the caret before anything is timed: the box's gap starts at
    // the end of the text, so the first edit in the middle would move half
    // the text and grow the buffer inside the timed loop, and a round with
    // few iterations would measure that instead of the keys.
    static constexpr engine::GlyphCode kSpace[] = {32};
    host.doc.SetSelStart(start);
    host.doc.SetSelText(kSpace);
    host.doc.SetSelStart(start);
    host.doc.SetSelLength(1);
    host.doc.SetSelText({});
    host.doc.SetSelChangeHandler([this] { eng.SelChangeSync(); });
    host.doc.SetSelStart(start);
  }
  void Press(char k) {
    std::int16_t key = k;
    eng.KeyPressDispatch(engine::BoxKind::Document, key);
    if (key) host.doc.TypeKey(key);
  }
  // Removes what the round wrote, so the document keeps its size.
  void EndRound() {
    std::int32_t end = host.doc.SelStart();
    host.doc.SetSelStart(start);
    host.doc.SetSelLength(end - start);
    host.doc.SetSelText({});
  }
  Host host;
  engine::Engine eng{host};
  std::int32_t start;
};

// Each round types its keys and then removes what they wrote.
void TypeRound(benchmark::State& state, std::string_view keys) {
  Desk desk(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (char k : keys) desk.Press(k);
    desk.EndRound();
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

// A word written straight into the box, then one key on it: the rows that
// edit in several steps, reached without the keys that would build the word.
struct WordKey {
  engine::GlyphString word;
  char key;
  bool iPending = false;
};

void TypeOnWords(benchmark::State& state, std::vector<WordKey> steps) {
  Desk desk(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (const WordKey& s : steps) {
      desk.host.doc.SetSelText(s.word);
      desk.eng.flags.IPending = s.iPending;
      desk.Press(s.key);
    }
    desk.EndRound();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(steps.size()));
}

// The k and t families: t after 107 232 97 (an edit, then the key typed),
// after 98 89 116 and 98 89 97 115 (an edit, then a join on the old window)
// and after 106 117 107 (two edits apart), x after 98 89 97 (insert, then
// delete behind), and k's join after 107.
BENCHMARK_CAPTURE(TypeOnWords, stops,
                  std::vector<WordKey>{{{32, 107, 232, 97}, 't'},
                                       {{32, 98, 89, 116}, 't'},
                                       {{32, 98, 89, 97, 115}, 't'},
                                       {{32, 106, 117, 107}, 't'},
                                       {{32, 98, 89, 97}, 'x'},
                                       {{32, 98, 107}, 'k'}})
    ->Arg(1 << 10)
    ->Arg(10 << 20);
// The labial keys' and the tilde's longest edits: l after 86 233 (rewrite,
// insert, then typed), m after 86 186 161 97 (rewrite and a caret step), and
// the tilde on an i left by a pending o (the four-step reordering).
BENCHMARK_CAPTURE(TypeOnWords, labials,
                  std::vector<WordKey>{{{32, 86, 233}, 'l'},
                                       {{32, 86, 186, 161, 97}, 'm'},
                                       {{32, 172, 99, 211, 134}, '~', true}})
    ->Arg(1 << 10)
    ->Arg(10 << 20);
// The stop and nasal keys' deepest rows: g respelling a word that reaches
// nine glyphs back, g's edit four back before its join through GJoinRules, g's
// refill after 175; n writing in three steps behind j t, an n that runs
// NoJoinContext before its join; d, c and j joining.
BENCHMARK_CAPTURE(TypeOnWords, nasals,
                  std::vector<WordKey>{{{32, 159, 106, 97, 103, 97, 101, 106, 97}, 'g'},
                                       {{32, 105, 99, 185, 97, 103, 110}, 'g'},
                                       {{32, 106, 103}, 'g'},
                                       {{32, 106, 116}, 'n'},
                                       {{32, 103}, 'n'},
                                       {{32, 103}, 'd'},
                                       {{32, 110}, 'c'},
                                       {{32, 98, 89, 97, 110}, 'j'}})
    ->Arg(1 << 10)
    ->Arg(10 << 20);

// The longest vowel tables to their last rows: u after 98, 107 and 158
// (rows 71 to 73, the class signs), O after 107 107 and 107 96 (rows 58 and
// 59).
BENCHMARK_CAPTURE(TypeOnWords, vowels,
                  std::vector<WordKey>{{{32, 98}, 'u'},
                                       {{32, 107}, 'u'},
                                       {{32, 158}, 'u'},
                                       {{32, 107, 107}, 'O'},
                                       {{32, 107, 96}, 'O'}})
    ->Arg(1 << 10)
    ->Arg(10 << 20);

// The conjunct toggle on a window no table matches, "^" (through the word-end
// lists) and F2, against one plain letter key on the same document: the
// whole chain of tables should cost a small multiple of a key.
void ToggleSetUp(Host& host, engine::Engine& eng) {
  host.doc.SetSelChangeHandler([&] { eng.SelChangeSync(); });
  engine::GlyphString text(1 << 10, 65);
  const char* sample = "kemon achhen. ami bhalo achhi, dhonnobad: ";
  for (size_t i = 0; i < text.size() / 2 - 2; ++i)
    text[i] = static_cast<engine::GlyphCode>(sample[i % 42]);
  host.doc.SetText(text);
  host.doc.SetSelStart(static_cast<int>(text.size() / 2));
}

void PlainKey(benchmark::State& state) {
  Host host;
  engine::Engine eng(host);
  ToggleSetUp(host, eng);
  const std::int32_t at = host.doc.SelStart();
  for (auto _ : state) {
    std::int16_t key = 'k';
    eng.KeyPressDispatch(engine::BoxKind::Document, key);
    if (key) host.doc.TypeKey(key);
    host.doc.SetSelStart(at);
    host.doc.SetSelLength(host.doc.Len() > at ? 1 : 0);
    host.doc.SetSelText({});
  }
}
BENCHMARK(PlainKey);

void ToggleNoMatch(benchmark::State& state) {
  Host host;
  engine::Engine eng(host);
  ToggleSetUp(host, eng);
  const bool f2 = state.range(0) == 1;
  for (auto _ : state) {
    if (f2) {
      eng.KeyDownCommands(engine::BoxKind::Document, engine::kVkF2, 0);
    } else {
      std::int16_t key = '^';
      eng.KeyPressDispatch(engine::BoxKind::Document, key);
    }
  }
  state.SetLabel(f2 ? "F2" : "^");
}
BENCHMARK(ToggleNoMatch)->Arg(0)->Arg(1);

// The backquote on a window no Zemvik row matches (65 65, no flag set): the
// longest path, through the first rules, every cluster row and every
// alternate-form row; against the same plain letter key, and 10 MB against
// 1 KB.
void ZemvikNoMatch(benchmark::State& state) {
  Host host;
  engine::Engine eng(host);
  ToggleSetUp(host, eng);
  for (auto _ : state) {
    std::int16_t key = '`';
    eng.KeyPressDispatch(engine::BoxKind::Document, key);
  }
}
BENCHMARK(ZemvikNoMatch);
BENCHMARK_CAPTURE(TypeOnWords, zemvik, std::vector<WordKey>{{{32, 65, 65}, '`'}})
    ->Arg(1 << 10)
    ->Arg(10 << 20);

}  // namespace

BENCHMARK_MAIN();
