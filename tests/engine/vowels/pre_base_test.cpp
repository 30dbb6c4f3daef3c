// The pre-base vowel keys e, i and E: which rule decides, the flags they
// leave for the next key, E called without a key; and that the edits of the
// vowel, phala and aspirate keys stay inside the word before the caret.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../key_tests.h"
#include "engine/core/box_edits.h"
#include "engine/core/handlers.h"
#include "engine/core/rules.h"
#include "engine/vowels/pre_base.h"

namespace engine::testing {
namespace {

using F = Flag;
using rules::After;

// Runs check on the character window of text, the caret at its end; at
// names the text for a failure.
template <typename Check>
void OnWindowOf(const GlyphString& text, Check check) {
  Harness h;
  h.doc.SetText(text);
  h.doc.SetSelStart(static_cast<int>(text.size()));
  h.eng.KeyDownCommands(BoxKind::Document, 0, 0);  // refills the window
  rules::Ctx ctx(h.eng);
  std::string at;
  for (auto g : text) at += " " + std::to_string(g);
  check(ctx, at);
}

TEST(PreBaseKeys, RowsAndTheFlagsTheyLeave) {
  const FlagCase cases[] = {
      // e: the entry sets NoJoin and clears the mode flags; a toggled mode
      // settles a pending o; otherwise the o stays pending past the e.
      {'e', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}, G({98, 107}), 84,
       {F::NoJoin}, {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'e', {F::ModeToggled, F::OPending}, G({98, 107}), 84, {F::NoJoin}, {F::ModeToggled, F::OPending}},
      {'e', {F::OPending}, G({98, 107}), 82, {F::OPending, F::NoJoin}, {}},
      {'e', {F::OPending}, G({98, 118}), 31, {F::NoJoin}, {F::OPending}},
      {'e', {F::ADropped}, G({98, 107}), 1, {}, {F::ADropped}},
      {'e', {F::IAfterCluster}, G({107, 121}), 2, {}, {F::IAfterCluster}},
      {'e', {F::IAfterCluster, F::AfterEnter}, G({107, 97}), 52, {F::IAfterCluster, F::AfterEnter}, {}},
      {'e', {}, G({98, 107, 224, 77}), 67, {F::NoJoin}, {}},
      {'e', {}, G({98, 107, 224, 77}), After(56, 1), {F::NoJoin}, {}, BoxKind::Find},
      {'e', {}, G({32, 106, 84}), After(37, 1), {}, {}, BoxKind::Find},
      {'e', {}, G({32, 106, 84}), 84, {}, {}},
      {'e', {}, G({98, 107, 32, 211}), After(67, 1), {}, {}},
      {'e', {}, G({211}), 45, {}, {}},
      // i: the entry leaves NoJoin alone unless a mode was toggled, sets
      // IPending for a pending o and never clears it.
      {'i', {}, G({121, 97}), 5, {}, {F::NoJoin}},
      {'i', {F::IPending}, G({98, 107}), 75, {F::IPending, F::NoJoin}, {F::OPending}},
      {'i', {F::OPending}, G({107, 108}), 8, {F::OPending, F::IPending}, {}},
      {'i', {F::OPending, F::ModeToggled}, G({98, 107}), 75, {F::IPending, F::NoJoin},
       {F::OPending, F::ModeToggled}},
      {'i', {F::ModeToggled}, G({121, 97}), 5, {F::NoJoin}, {F::ModeToggled}},
      {'i', {F::NoAspirate, F::OFormPending, F::SkipNextA}, G({98, 107}), 75, {},
       {F::NoAspirate, F::OFormPending, F::SkipNextA}},
      {'i', {F::ADropped}, G({98, 32}), 1, {F::ADropped, F::NoJoin}, {}},
      {'i', {F::ADropped}, G({98, 107}), 2, {}, {F::ADropped, F::NoJoin}},
      {'i', {F::OPending}, G({115, 109}), 3, {F::NoJoin}, {F::OPending}},
      // The rows that leave IAfterCluster for the keys a, e and y.
      {'i', {}, G({101, 172, 99}), 10, {F::IAfterCluster}, {F::NoJoin}},
      {'i', {}, G({101, 224, 107, 161, 89}), 17, {F::IAfterCluster}, {}},
      {'i', {}, G({69, 107, 89}), 19, {F::IAfterCluster}, {}},
      {'i', {F::NoJoin}, G({101, 172, 107, 228, 89}), 22, {F::IAfterCluster}, {}},
      {'i', {}, G({101, 224, 107, 161}), 24, {F::IAfterCluster}, {}},
      {'i', {}, G({107, 97}), 47, {F::IAfterCluster, F::NoJoin}, {}},
      {'i', {}, G({98, 107}), 75, {F::NoJoin}, {F::IAfterCluster}},
      // Only row 45 consumes AfterEnter.
      {'i', {F::AfterEnter}, G({98, 107}), 45, {F::NoJoin}, {F::AfterEnter}},
      {'i', {F::AfterEnter}, G({98, 86}), 40, {F::AfterEnter}, {}},
      {'i', {}, G({115, 100, 224}), 30, {F::NoJoin}, {}},
      {'i', {}, G({115, 100, 224}), 37, {F::NoJoin}, {}, BoxKind::Find},
      {'i', {}, G({115, 77, 224}), 31, {}, {F::NoJoin}},
      {'i', {}, G({98, 97, 32, 211}), After(61, 1), {F::NoJoin}, {}},
      {'i', {}, G({170, 213}), 61, {F::NoJoin}, {}},
      // E: a toggled mode is settled only past rule 14, also when E writes nothing.
      {'E', {F::ModeToggled}, G({32, 107}), 14, {F::ModeToggled, F::NoJoin}, {}},
      {'E', {F::ModeToggled, F::OPending}, G({98, 107}), 8, {F::ModeToggled, F::OPending}, {}},
      {'E', {F::ModeToggled}, G({98, 107}), 38, {F::NoJoin}, {F::ModeToggled}},
      {'E', {F::ModeToggled}, G({98, 107, 117}), 39, {F::NoJoin}, {F::ModeToggled}},
      {'E', {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA, F::IAfterCluster, F::ADropped,
             F::AfterEnter},
       G({98, 107}), 38, {F::NoJoin, F::IAfterCluster, F::ADropped, F::AfterEnter},
       {F::NoAspirate, F::OFormPending, F::IPending, F::SkipNextA}},
      {'E', {}, G({107, 101}), 1, {F::NoJoin}, {}},
      {'E', {}, G({32, 224, 161, 107}), 11, {}, {}},
      {'E', {}, G({32, 107, 161, 99}), 32, {}, {}},
  };
  for (const FlagCase& c : cases) Check(c);
}

// The Zemvik key turns an e just typed into E: it deletes the e-sign, puts
// the caret back behind the cluster, refills the window and calls KeyShiftE.
TEST(PreBaseKeys, KeyShiftERunsWithoutAKeyOnARefilledWindow) {
  for (BoxKind kind : {BoxKind::Document, BoxKind::Find}) {
    Harness h;
    MemoryBox& box = kind == BoxKind::Document ? h.doc : h.find[0];
    box.SetText(G({98, 107, 108}));
    box.SetSelStart(2);
    h.Type('e', kind);
    ASSERT_EQ(box.Text(), G({98, 101, 107, 108}));
    ASSERT_TRUE(ReplaceBeforeCaret(h.eng, 2, 1, {}));
    ASSERT_TRUE(MoveCaret(h.eng, 1));
    h.eng.Refill();
    KeyShiftE(h.eng);
    EXPECT_EQ(box.Text(), G({98, 69, 107, 108}));
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_TRUE(h.eng.flags.NoJoin);
  }
}

// The r-phala that i makes of a 114 behind 83 needs a repaint of the document
// box; no other row repaints, and a find box is left to the dispatcher.
TEST(PreBaseKeys, OnlyTheRPhalaWordRowOfIRepaintsAndOnlyTheDocumentBox) {
  Harness h;
  h.doc.SetText(G({32, 86, 83, 114}));
  h.Type('i');
  EXPECT_EQ(h.doc.Text(), G({32, 86, 105, 83, 227}));
  EXPECT_EQ(h.doc.RefreshCount(), 1);

  h.find[0].SetText(G({32, 86, 83, 114}));
  h.Type('i', BoxKind::Find);
  EXPECT_EQ(h.find[0].Text(), G({32, 86, 105, 83, 227}));
  EXPECT_EQ(h.find[0].RefreshCount(), 0);
  EXPECT_EQ(h.doc.RefreshCount(), 1);

  h.doc.SetText(G({98, 107}));
  h.Type("ieE");
  EXPECT_EQ(h.doc.RefreshCount(), 1);
}

TEST(PreBaseKeys, ShapeTests) {
  using namespace rules;
  struct Case {
    GlyphString text;
    bool pair, triple, phala, phalaFar;
  } cases[] = {
      {G({172, 99}), true, false, false, false},        // half form, consonant
      {G({107, 161}), true, false, false, false},       // consonant, tail
      {G({172, 161}), true, false, false, false},       // half form, tail
      {G({107, 99}), false, false, false, false},
      {G({161, 107}), false, false, false, false},
      {G({224, 107}), false, false, true, true},        // 224 is no half form
      {G({172, 99, 211}), true, true, true, true},      // 99 211 is a pair too
      {G({107, 161, 255}), false, true, true, true},    // 161 is a tail, no base
      {G({172, 99, 89}), false, false, true, true},     // 89 ends a phala, no triple
      {G({224, 107, 99}), false, false, false, true},
  };
  for (const Case& c : cases) {
    OnWindowOf(c.text, [&](rules::Ctx& ctx, const std::string& at) {
      EXPECT_EQ(vowels::IsConjunctPair(P2, P1)(ctx), c.pair) << at;
      EXPECT_EQ(vowels::IsConjunctTriple(P3, P2, P1)(ctx), c.triple) << at;
      EXPECT_EQ(vowels::EndsInPhala(ctx), c.phala) << at;
      EXPECT_EQ(vowels::EndsInPhalaOr224At3(ctx), c.phalaFar) << at;
    });
  }
}

// A half form, a consonant and a tail that closes their cluster; the tails
// that are no conjunct tails (131, 151, 250) and the two-part tails stay out.
// The tilde 131 has a condition of its own.
TEST(PreBaseKeys, HalfFormClusterShape) {
  using namespace rules;
  struct Case {
    GlyphString text;
    bool cluster, tilded;
  } cases[] = {
      {G({198, 100, 77}), true, false},   {G({253, 112, 229}), true, false},
      {G({166, 107, 161}), true, false},  {G({166, 107, 212}), true, false},
      {G({199, 100, 77}), true, false},   // the keys O and E leave 199 out
      {G({198, 100, 131}), false, true},  {G({199, 100, 131}), false, true},
      {G({198, 100, 151}), false, false}, {G({198, 100, 250}), false, false},
      {G({198, 100, 187}), false, false}, {G({107, 100, 77}), false, false},
      {G({107, 100, 131}), false, false}, {G({224, 100, 77}), false, false},
      {G({224, 100, 131}), false, false}, {G({198, 166, 77}), false, false},
      {G({198, 166, 131}), false, false}, {G({100, 77}), false, false},
      {G({100, 131}), false, false},
  };
  for (const Case& c : cases) {
    OnWindowOf(c.text, [&](rules::Ctx& ctx, const std::string& at) {
      EXPECT_EQ(vowels::HalfFormCluster(ctx), c.cluster) << at;
      EXPECT_EQ(vowels::TildedHalfFormCluster(ctx), c.tilded) << at;
    });
  }
}

// A half form, a consonant and a closing tail (131 among them) with the mark
// 89 behind them, and the same with a sign in front, which must be the
// cluster's own.
TEST(PreBaseKeys, HalfFormClusterWithTheMark) {
  using namespace rules;
  struct Case {
    GlyphString text;
    bool cluster, withSign;
  } cases[] = {
      {G({105, 198, 100, 77, 89}), true, true},      {G({159, 166, 107, 161, 89}), true, true},
      {G({101, 198, 100, 131, 89}), true, true},     {G({111, 199, 100, 212, 89}), true, true},
      {G({32, 198, 100, 77, 89}), true, false},      {G({198, 100, 131, 89}), true, false},
      {G({105, 32, 198, 100, 77, 89}), true, false}, {G({105, 198, 100, 77}), false, false},
      {G({105, 107, 100, 77, 89}), false, false},    {G({105, 198, 166, 77, 89}), false, false},
      {G({105, 198, 100, 187, 89}), false, false},   {G({105, 198, 100, 77, 97}), false, false},
  };
  for (const Case& c : cases) {
    OnWindowOf(c.text, [&](rules::Ctx& ctx, const std::string& at) {
      EXPECT_EQ(vowels::ClosedHalfFormClusterYa(ctx), c.cluster) << at;
      EXPECT_EQ(vowels::SignedHalfFormClusterYa(ctx), c.withSign) << at;
    });
  }
}

// The keys whose edits must stay in the word before the caret, and the rows
// that may leave the text as it was, by key.
const char kWordKeys[] = {'e', 'i', 'E', 'h', 'r', 'y', 'w', 'a', 'A', 'o', 'u', 'O', 'U', 'I',
                          'n', 'N', 'g', 'G', 'd', 'D', 'c', 'C', 'j', 'J', '`'};
const std::set<std::string> kNoEdit[] = {
    {"KeyE 67", "KeyE 80", "KeyE 85"},
    {"KeyI 39", "KeyI 44", "KeyI 45", "KeyI 49", "KeyI 61", "KeyI 72", "KeyI 76"},
    {"KeyShiftE 1", "KeyShiftE 25", "KeyShiftE 35", "KeyShiftE 39"},
    // The first h of c h; 199 249 h writes 249 over itself; HAspirateRules's word row.
    {"KeyH 24", "KeyH 22", "HAspirateRules 2"},
    // A third r.
    {"KeyR 28"},
    {},
    {},
    // The vowels that write nothing: after a pre-base sign, a doubled a, the
    // inherent vowel, a cluster that takes no sign, no row at all.
    {"KeyA 1", "KeyA 4", "KeyA 61"},
    {"KeyShiftA 3"},
    {"KeyO 3", "KeyO 30", "KeyO 32", "KeyO 34", "KeyO 35", "KeyO 36"},
    {"KeyU 37", "KeyU 47", "KeyU 74"},
    {"KeyShiftO 2", "KeyShiftO 41", "KeyShiftO 56", "KeyShiftO 59"},
    {"KeyShiftU 35"},
    {"KeyShiftI 32"},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    // The Zemvik key where no row edits: the stages or the find list found
    // nothing, the text start, a group that ends with no match, an E-sign
    // before 121, a reordering with nothing to reorder, the O key writing
    // nothing.
    {"ZemvikFirstRules 11", "ZemvikFirstRules 2b", "ZemvikClusterRules 13a", "ZemvikAltRules 3",
     "ZemvikAltRules 4", "ZemvikAltRules 26", "ReorderISign 11", "ZemvikFindEntry 4",
     "ZemvikFindEntry 5", "ZemvikFindEntry 6", "ZemvikFindEntry 7", "ZemvikFindEntry 8",
     "ZemvikFindRules 66", "ZemvikFindRules 16a", "KeyShiftO 2", "KeyShiftO 41", "KeyShiftO 56",
     "KeyShiftO 59"},
};
static_assert(std::size(kWordKeys) == std::size(kNoEdit));

std::string DecidingRowName(const Engine& eng) {
  const auto& fired = eng.FiredRows();
  return fired.empty() ? "none" : std::string(fired.back().table) + " " + fired.back().row.Text();
}

// Random clusters after a previous word and a space or a line break, or at
// the text start: the keys edit only the cluster's word (nothing up to the
// last boundary before the caret, KeptPrefix), and each rule that has an edit
// makes it (an edit refused at a boundary would show as an unchanged text).
TEST(PreBaseKeys, EditOnlyTheWordBeforeTheCaret) {
  const int pool[] = {89,  211, 212, 213, 227, 228, 255, 224, 172, 170, 199, 243, 253, 161, 77,
                      131, 151, 107, 98,  99,  101, 105, 159, 69,  111, 97,  117, 134, 118, 121,
                      132, 225, 226, 119, 73,  79,  187, 200, 114, 83,  86,  100, 115, 110, 220,
                      230, 106, 81,  72,  156, 185, 163, 109, 66,  135, 133, 65,  85,  188,
                      // Glyphs the phala, reph and aspirate keys look for.
                      130, 235, 192, 193, 249, 171, 189, 240, 245, 197, 210, 217, 222, 173, 113,
                      176, 177, 180, 181, 164, 232, 244, 186, 116, 103, 112, 80, 68, 74, 75,
                      78,  70,  102, 104, 122, 184, 168, 221, 195, 215, 166, 198, 207, 218, 241,
                      178, 190, 202, 209, 147, 76,  108, 200, 175, 71,  67,  190, 153, 155,
                      // Glyphs the post-base vowel keys look for.
                      136, 137, 139, 140, 154, 158, 120, 84,  82,  96,
                      // And those the stop and nasal keys look for.
                      252, 150, 236, 90};
  std::vector<int> word;  // every glyph that is no boundary
  for (int g = 0; g < 256; ++g)
    if (!IsBoundary(g) && g != 13) word.push_back(g);
  const Flag flags[] = {F::OPending,  F::NoJoin,     F::ModeToggled, F::IAfterCluster, F::ADropped,
                        F::AfterEnter, F::HPending, F::NoAspirate,  F::MPending,      F::SkipNextA};

  std::mt19937 rng(7);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // After the random rounds, every key once right after every pool glyph and
  // a boundary, with nothing between and no flag set: the rows that read the
  // glyph before a boundary get their chance there.
  const int kRandom = 20000;
  const int kPool = static_cast<int>(std::size(pool));
  const int kKeys = static_cast<int>(std::size(kWordKeys));
  const int kSweep = kPool * 2 * kKeys * 2;  // glyph, boundary, key, box
  for (int round = 0; round < kRandom + kSweep; ++round) {
    const int sweep = round - kRandom;  // < 0 in the random rounds
    GlyphString prefix;
    int kind = sweep < 0 ? pick(3) : 1 + (sweep / kPool) % 2;
    if (kind > 0) {
      if (sweep < 0) {
        for (int n = 1 + pick(3); n > 0; --n) prefix.push_back(static_cast<GlyphCode>(pool[pick(std::size(pool))]));
      } else {
        prefix.push_back(static_cast<GlyphCode>(pool[sweep % kPool]));
      }
      if (kind == 1) {
        prefix.push_back(32);
      } else {
        prefix.insert(prefix.end(), {13, 10});
      }
    }
    GlyphString text = prefix;
    // The word may be empty: the key then comes right after the boundary.
    for (int n = sweep < 0 ? pick(6) : 0; n > 0; --n)
      text.push_back(static_cast<GlyphCode>(pick(4) ? pool[pick(std::size(pool))] : word[pick(word.size())]));

    Harness h;
    BoxKind box = (sweep < 0 ? pick(2) : sweep / (kPool * 2 * kKeys)) ? BoxKind::Document : BoxKind::Find;
    MemoryBox& b = box == BoxKind::Document ? h.doc : h.find[0];
    b.SetText(text);
    b.SetSelStart(static_cast<int>(text.size()));
    for (Flag f : flags) h.eng.flags[f] = sweep < 0 && pick(2);

    std::string trail;
    for (auto g : text) trail += std::to_string(g) + " ";
    trail += box == BoxKind::Document ? "doc:" : "find:";
    for (int k = 1 + pick(3); k > 0; --k) {
      int which = sweep >= 0 && trail.back() == ':' ? sweep / (kPool * 2) % kKeys : pick(kKeys);
      trail += std::string(" ") + kWordKeys[which];
      GlyphString before = b.Text();
      const std::size_t kept = KeptPrefix(before, static_cast<std::size_t>(b.SelStart()));
      ASSERT_GE(kept, prefix.size()) << trail;
      h.Type(kWordKeys[which], box);
      GlyphString after = b.Text();
      ASSERT_TRUE(after.size() >= kept && std::equal(before.begin(), before.begin() + kept, after.begin()))
          << trail;
      ASSERT_GE(b.SelStart(), static_cast<int>(kept)) << trail;
      ASSERT_EQ(b.SelLength(), 0) << trail;
      const std::string row = DecidingRowName(h.eng);
      if (after == before) {
        ASSERT_TRUE(kNoEdit[which].count(row)) << row << " wrote nothing: " << trail;
      }
    }
  }
}

// Every word of one or two glyphs of a representative of each class, behind
// such a glyph and a space (a few behind a line break, one at the text
// start, a few behind a lone boundary glyph), with and without a pending o and
// NoJoin: no key edits up to the last boundary before the caret (also one
// inside the word, such as 250), and every rule that has an edit makes it.
// The rows that read a shape of several glyphs get their chance to meet a
// space inside it; with the empty word the text is the lone boundary glyph.
TEST(PreBaseKeys, ShortWordsStayInTheirWord) {
  const int reps[] = {89, 211, 227, 224, 172, 170, 253, 107, 98, 161, 131, 97, 101,
                      111, 86, 134, 136, 119, 132, 114, 72, 187, 225, 250, 87, 39};
  // 250 is a boundary and a conjunct glyph: no sign goes in front of it either.
  std::vector<GlyphString> prefixes = {{},           G({86, 13, 10}), G({224, 13, 10}), G({224, 250}),
                                       G({98, 250}), G({32}), G({49}), G({9})};
  for (int x : reps) prefixes.push_back({static_cast<GlyphCode>(x), 32});
  std::vector<GlyphString> words = {{}};  // the key right after the boundary too
  for (int a : reps) {
    words.push_back({static_cast<GlyphCode>(a)});
    for (int b : reps) words.push_back({static_cast<GlyphCode>(a), static_cast<GlyphCode>(b)});
  }
  Harness h;
  int n = 0;
  for (const GlyphString& prefix : prefixes)
    for (const GlyphString& word : words)
      for (int flags : {0, 1, 3})
        for (std::size_t which = 0; which < std::size(kWordKeys); ++which) {
          BoxKind box = ++n % 3 ? BoxKind::Document : BoxKind::Find;
          MemoryBox& b = box == BoxKind::Document ? h.doc : h.find[0];
          GlyphString text = prefix;
          text.insert(text.end(), word.begin(), word.end());
          b.SetText(text);
          b.SetSelStart(static_cast<int>(text.size()));
          h.eng.flags = EngineFlags();
          h.eng.flags.OPending = flags & 1;
          h.eng.flags.NoJoin = flags & 2;
          h.Type(kWordKeys[which], box);
          const GlyphString after = b.Text();
          const std::string row = DecidingRowName(h.eng);
          std::string at;
          for (auto g : text) at += std::to_string(g) + " ";
          const std::size_t kept = KeptPrefix(text, text.size());
          ASSERT_TRUE(after.size() >= kept && std::equal(text.begin(), text.begin() + kept, after.begin()))
              << kWordKeys[which] << " after " << at << "flags " << flags << ": " << row;
          ASSERT_TRUE(after != text || kNoEdit[which].count(row))
              << kWordKeys[which] << " after " << at << "flags " << flags << ": " << row << " wrote nothing";
        }
}

// The Zemvik key's sequences that once lost a glyph or gave a cluster a
// second vowel: an i moved behind its cluster, a sign typed again after Esc
// or Backspace, a pending o on a cluster whose sign the key has upgraded, a
// lone boundary glyph with a pending o. After every kind of boundary and at
// the text start, in both kinds of box, no key but Backspace changes the text
// up to the last boundary before the caret.
TEST(PreBaseKeys, TheZemvikKeysSequencesStayInTheirWord) {
  struct Sequence {
    std::vector<Flag> on;  // set before the first key
    GlyphString word;
    const char* keys;
  };
  const Sequence sequences[] = {
      {{}, G({224, 172, 100}), "i`"},
      {{}, G({224, 243, 187}), "i`"},
      {{}, G({224, 172, 89}), "i\x1b`"},
      {{}, G({105, 224, 172, 89, 107}), "\b`"},
      {{}, G({105, 172, 110, 77}), "`"},
      {{}, G({224, 243, 187}), "`"},
      {{F::OPending}, G({105, 172, 107, 211, 89}), "`"},
      {{F::OPending}, G({101, 224, 172, 107, 200}), "`"},
      {{F::OPending}, G({159, 172, 107, 227, 89}), "`"},
      {{F::OPending}, G({101, 224, 172, 107, 227}), "`"},
      {{F::OPending}, G({}), "`"},
  };
  const GlyphString before[] = {{},     G({98, 32}), G({98, 49}), G({98, 9}), G({98, 250}),
                                G({98, 13, 10}), G({32}), G({49}), G({9}), G({250})};
  for (BoxKind box : {BoxKind::Document, BoxKind::Find})
    for (const GlyphString& start : before)
      for (const Sequence& seq : sequences) {
        Harness h;
        MemoryBox& b = BoxIn(h, box);
        GlyphString text = start;
        text.insert(text.end(), seq.word.begin(), seq.word.end());
        b.SetText(text);
        b.SetSelStart(static_cast<int>(text.size()));
        for (Flag f : seq.on) h.eng.flags[f] = true;
        const std::string at = std::string(box == BoxKind::Document ? "doc" : "find") + Codes(text);
        for (const char* key = seq.keys; *key; ++key) {
          const GlyphString was = b.Text();
          const std::size_t kept = KeptPrefix(was, static_cast<std::size_t>(b.SelStart()));
          h.Type(*key, box);
          if (*key == '\b') continue;
          const GlyphString now = b.Text();
          ASSERT_TRUE(now.size() >= kept && std::equal(was.begin(), was.begin() + kept, now.begin()))
              << at << " key " << static_cast<int>(*key) << ":" << Codes(now);
          ASSERT_GE(b.SelStart(), static_cast<int>(kept)) << at << " key " << static_cast<int>(*key);
        }
      }
}

}  // namespace
}  // namespace engine::testing
