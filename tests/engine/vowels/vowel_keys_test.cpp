// Every vowel key on random clusters: what it edits stays in the word
// before the caret.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../core/harness.h"

namespace engine::testing {
namespace {

using F = Flag;

int DecidingRow(const Engine& eng) {
  // A step between rules (id 0) may fire before the row that decides.
  const auto& fired = eng.FiredRows();
  return fired.empty() ? -1 : fired.back().row;
}

// Random clusters after a previous word and a space or a line break, or at
// the text start: every vowel key edits only the cluster's word, and each
// rule that has an edit makes it (an edit refused at a boundary would show as
// an unchanged text).
TEST(VowelKeys, EditOnlyTheWordBeforeTheCaret) {
  struct VowelKey {
    char key;
    std::set<int> noEdit;  // the rows that write nothing
  };
  const VowelKey keys[] = {
      {'e', {67, 80, 85}},
      {'i', {39, 44, 45, 49, 61, 72, 76}},
      {'E', {1, 25, 35, 39}},
      {'a', {1, 4, 61}},
      {'A', {3}},
      {'o', {3, 30, 32, 34, 35, 36}},
      {'u', {37, 47, 74}},
      {'O', {2, 41, 56, 59}},
      {'U', {35}},
      {'I', {32}},
  };
  const int pool[] = {89,  211, 212, 213, 227, 228, 255, 224, 172, 170, 199, 243, 253, 161, 77,
                      131, 151, 107, 98,  99,  101, 105, 159, 69,  111, 97,  117, 134, 118, 121,
                      132, 225, 226, 119, 73,  79,  187, 200, 114, 83,  86,  100, 115, 110, 220,
                      230, 106, 81,  72,  156, 185, 163, 109, 66,  135, 133, 65,  85,  188,
                      76,  136, 120, 68,  103, 84,  75,  116, 82,  80,  70,  198,
                      154, 153, 155, 140, 137, 139};
  std::vector<int> word;  // every glyph that is no boundary
  for (int g = 0; g < 256; ++g)
    if (!IsBoundary(g) && g != 13) word.push_back(g);
  const Flag flags[] = {F::OPending,  F::NoJoin,   F::ModeToggled, F::IAfterCluster,
                       F::ADropped, F::AfterEnter, F::SkipNextA};

  std::mt19937 rng(7);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 20000; ++round) {
    GlyphString prefix;
    int kind = pick(3);
    if (kind > 0) {
      for (int n = 1 + pick(3); n > 0; --n) prefix.push_back(static_cast<GlyphCode>(pool[pick(std::size(pool))]));
      if (kind == 1) {
        prefix.push_back(32);
      } else {
        prefix.insert(prefix.end(), {13, 10});
      }
    }
    GlyphString text = prefix;
    for (int n = 1 + pick(5); n > 0; --n)
      text.push_back(static_cast<GlyphCode>(pick(4) ? pool[pick(std::size(pool))] : word[pick(word.size())]));

    Harness h;
    BoxKind box = pick(2) ? BoxKind::Document : BoxKind::Find;
    MemoryBox& b = box == BoxKind::Document ? h.doc : h.find[0];
    b.SetText(text);
    b.SetSelStart(static_cast<int>(text.size()));
    for (Flag f : flags) h.eng.flags[f] = pick(2);

    std::string trail;
    for (auto g : text) trail += std::to_string(g) + " ";
    trail += box == BoxKind::Document ? "doc:" : "find:";
    for (int k = 1 + pick(3); k > 0; --k) {
      const VowelKey& key = keys[pick(std::size(keys))];
      trail += std::string(" ") + key.key;
      GlyphString before = b.Text();
      h.Type(key.key, box);
      GlyphString after = b.Text();
      ASSERT_TRUE(after.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), after.begin()))
          << trail;
      ASSERT_GE(b.SelStart(), static_cast<int>(prefix.size())) << trail;
      ASSERT_EQ(b.SelLength(), 0) << trail;
      int row = DecidingRow(h.eng);
      if (after == before) {
        ASSERT_TRUE(key.noEdit.count(row)) << "row " << row << " wrote nothing: " << trail;
      }
    }
  }
}

// Every word of one or two glyphs of a representative of each class, behind
// such a glyph and a space (a few behind a line break, one at the text
// start), with and without a pending o and NoJoin: no vowel key edits before
// the word.
TEST(VowelKeys, ShortWordsStayInTheirWord) {
  const int reps[] = {89, 211, 227, 224, 172, 170, 107, 98, 161, 131, 97, 101, 111,
                      86, 134, 136, 119, 132, 114, 72, 187, 225, 250, 87, 39};
  const char keys[] = "aeiouAEIOU";
  std::vector<GlyphString> prefixes = {{}, G({86, 13, 10}), G({224, 13, 10})};
  for (int x : reps) prefixes.push_back({static_cast<GlyphCode>(x), 32});
  std::vector<GlyphString> words;
  for (int a : reps) {
    words.push_back({static_cast<GlyphCode>(a)});
    for (int b : reps) words.push_back({static_cast<GlyphCode>(a), static_cast<GlyphCode>(b)});
  }
  Harness h;
  int n = 0;
  for (const GlyphString& prefix : prefixes)
    for (const GlyphString& word : words)
      for (int flags : {0, 1, 3})
        for (const char* k = keys; *k; ++k, ++n) {
          BoxKind box = n % 3 ? BoxKind::Document : BoxKind::Find;
          MemoryBox& b = box == BoxKind::Document ? h.doc : h.find[0];
          GlyphString text = prefix;
          text.insert(text.end(), word.begin(), word.end());
          b.SetText(text);
          b.SetSelStart(static_cast<int>(text.size()));
          h.eng.flags = EngineFlags();
          h.eng.flags.OPending = flags & 1;
          h.eng.flags.NoJoin = flags & 2;
          h.Type(*k, box);
          GlyphString after = b.Text();
          std::string at;
          for (auto g : text) at += std::to_string(g) + " ";
          ASSERT_TRUE(after.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), after.begin()))
              << *k << " after " << at << "flags " << flags << " row " << DecidingRow(h.eng);
        }
}

}  // namespace
}  // namespace engine::testing
