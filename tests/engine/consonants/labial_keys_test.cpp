// The labial, liquid and sibilant keys and the tilde: the flags they leave for
// the next key, the repaints they ask for, and that they edit only the word
// before the caret.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/handlers.h"
#include "../key_tests.h"

namespace engine::testing {
namespace {

using F = Flag;

// Loads `before` into the box the key will come from, caret at its end.
MemoryBox& Load(Harness& h, BoxKind box, const GlyphString& before) {
  MemoryBox& b = box == BoxKind::Document ? h.doc : h.find[0];
  b.SetText(before);
  return b;
}

// ReorderISign itself, as the Zemvik key will call it: whatever it writes,
// it ends the pending i and forbids the next join.
TEST(ReorderISign, AlwaysClearsIPendingAndSetsNoJoin) {
  struct Case {
    GlyphString before, after;
  } cases[] = {
      {G({32, 107, 134}), G({32, 111, 107})},            // written
      {G({32, 97, 134}), G({32, 97, 134})},              // nothing it knows
      {G({107, 32, 227, 134}), G({107, 32, 227, 134})},  // the cluster crosses a space
      {G({227, 134}), G({227, 134})},                    // the cluster reaches before the text
  };
  for (const Case& c : cases) {
    Harness h;
    h.doc.SetText(c.before);
    h.eng.KeyDownCommands(BoxKind::Document, 0, 0);  // refills the window
    h.eng.flags.IPending = true;
    ReorderISign(h.eng);
    EXPECT_EQ(h.doc.Text(), c.after) << Codes(c.before);
    EXPECT_EQ(h.doc.SelStart(), static_cast<int>(c.after.size())) << Codes(c.before);
    EXPECT_FALSE(h.eng.flags.IPending) << Codes(c.before);
    EXPECT_TRUE(h.eng.flags.NoJoin) << Codes(c.before);
  }
}

// The flags a key leaves for the next one (the dispatcher's tail has already
// cleared NoJoin, OPending and ADropped).
TEST(LabialKeys, FlagsLeftForTheNextKey) {
  struct Case {
    BoxKind box;
    std::vector<F> set;  // before the key
    GlyphString before;
    char key;
    std::vector<F> on, off;  // after the key
  } cases[] = {
      // The tilde keeps IPending only for the reordering, which ends it too.
      {BoxKind::Document, {F::IPending}, G({107, 131}), '~', {}, {F::IPending}},
      {BoxKind::Document, {F::IPending}, G({107, 126}), '~', {}, {F::IPending}},
      {BoxKind::Find, {F::IPending}, G({107, 131}), '~', {}, {F::IPending}},
      {BoxKind::Document, {F::IPending}, G({32, 119, 134}), '~', {}, {F::IPending}},
      {BoxKind::Document, {F::IPending}, G({32, 107, 134}), '~', {}, {F::IPending}},
      {BoxKind::Document, {F::IPending}, G({175}), '~', {}, {F::IPending}},
      // The tilde's own upkeep.
      {BoxKind::Document,
       {F::NoAspirate, F::IAfterCluster, F::OFormPending, F::SkipNextA, F::MPending},
       G({107}), '~', {F::MPending}, {F::NoAspirate, F::IAfterCluster, F::OFormPending, F::SkipNextA}},
      // M marks its 109 for the keys after it; m leaves the mark alone.
      {BoxKind::Document, {}, G({107}), 'M', {F::MPending}, {}},
      {BoxKind::Find, {}, G({107}), 'M', {F::MPending}, {}},
      {BoxKind::Document, {F::MPending}, G({109}), 'm', {F::MPending}, {}},
      {BoxKind::Document, {F::MPending}, G({32}), 'l', {F::MPending}, {}},
      // b and B leave the mark for the h after them; v uses it up.
      {BoxKind::Document, {F::MPending}, G({109}), 'b', {F::MPending}, {}},
      {BoxKind::Document, {F::MPending}, G({32, 109}), 'B', {F::MPending}, {}},
      {BoxKind::Document, {F::MPending}, G({109}), 'v', {}, {F::MPending}},
      {BoxKind::Find, {F::MPending}, G({109}), 'v', {}, {F::MPending}},
      {BoxKind::Document, {F::MPending}, G({98}), 'v', {F::MPending}, {}},
      {BoxKind::Document, {F::MPending}, G({109}), 'V', {F::MPending}, {}},
      // z and Z keep the next h plain; Z keeps a pending O form in the
      // document box only.
      {BoxKind::Document, {F::OFormPending, F::IPending, F::IAfterCluster, F::SkipNextA}, G({107}), 'z',
       {F::NoAspirate}, {F::OFormPending, F::IPending, F::IAfterCluster, F::SkipNextA}},
      {BoxKind::Find, {F::OFormPending}, G({90}), 'z', {F::NoAspirate}, {F::OFormPending}},
      {BoxKind::Document, {F::OFormPending, F::IPending, F::IAfterCluster, F::SkipNextA}, G({107}), 'Z',
       {F::NoAspirate, F::OFormPending}, {F::IPending, F::IAfterCluster, F::SkipNextA}},
      {BoxKind::Find, {F::OFormPending}, G({107}), 'Z', {F::NoAspirate}, {F::OFormPending}},
      {BoxKind::Document, {F::NoAspirate}, G({107}), 's', {}, {F::NoAspirate}},
      // The consonant keys' common upkeep.
      {BoxKind::Document, {F::NoAspirate, F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA},
       G({107}), 'l', {}, {F::NoAspirate, F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA}},
      {BoxKind::Find, {F::NoAspirate, F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA},
       G({107}), 'M', {F::MPending}, {F::NoAspirate, F::IAfterCluster, F::IPending, F::OFormPending, F::SkipNextA}},
  };
  for (const Case& c : cases) {
    Harness h;
    Load(h, c.box, c.before);
    for (F f : c.set) h.eng.flags[f] = true;
    h.Type(c.key, c.box);
    std::string at = std::string(c.box == BoxKind::Document ? "doc" : "find") + Codes(c.before) + " " + c.key;
    for (F f : c.on) EXPECT_TRUE(h.eng.flags[f]) << FlagName(f) << " after " << at;
    for (F f : c.off) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << " after " << at;
  }
}

// The rows that repaint do so in the document box only; a find box is
// repainted by the dispatcher, never by a row.
TEST(LabialKeys, RepaintOnlyTheDocumentBox) {
  struct Case {
    std::vector<F> set;
    GlyphString before;
    char key;
    int repaints;  // of the document box, when the key is typed there
  } cases[] = {
      {{}, G({107}), '~', 1},        // row 3
      {{}, G({107, 131}), '~', 0},   // row 1
      {{}, G({107, 126}), '~', 1},   // row 2
      {{}, G({175}), '~', 0},        // row 4
      {{F::IPending}, G({32, 107, 134}), '~', 0},  // the reordering
      {{}, G({32, 115}), 'l', 1},    // row 35 (row 36 in a find box)
      {{}, G({98, 112}), 'l', 1},    // row 36
      {{}, G({98, 80}), 'l', 1},     // row 37
      {{}, G({32, 98}), 'l', 0},     // row 2
      {{}, G({108}), 'l', 0},        // row 32
      {{}, G({86, 233}), 'l', 0},    // row 16 (a plain 108 in a find box)
      {{}, G({32, 103}), 'b', 1},    // row 18
      {{}, G({32, 100}), 'b', 0},    // row 19
      {{}, G({103}), 'b', 0},        // row 17: the caret guard
  };
  for (const Case& c : cases) {
    for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
      Harness h;
      Load(h, box, c.before);
      for (F f : c.set) h.eng.flags[f] = true;
      h.Type(c.key, box);
      EXPECT_EQ(h.doc.RefreshCount(), box == BoxKind::Document ? c.repaints : 0)
          << (box == BoxKind::Document ? "doc" : "find") << Codes(c.before) << " " << c.key;
    }
  }
}

// Random words after a previous word and a space or a line break, or at the
// text start, then a few of these keys (and i, which leaves IPending after a
// pending o): nothing before the word changes, and the caret stays in it.
TEST(LabialKeys, EditOnlyTheWordBeforeTheCaret) {
  const char keys[] = "lLmMbBvVsSzZpPfF~~~i";
  const int pool[] = {86,  233, 186, 161, 97,  134, 121, 137, 89,  211, 227, 228, 172, 166, 199,
                      187, 109, 108, 107, 98,  100, 103, 115, 83,  116, 112, 110, 120, 90,  131,
                      175, 150, 185, 192, 81,  135, 105, 101, 159, 69,  111, 72,  119, 65,  130,
                      152, 132, 136, 243, 104, 163, 77,  99,  106, 84,  71,  133, 80,  66,  73,
                      117, 85,  153, 156, 79,  210, 235, 208, 241, 167, 218, 255, 213, 229, 231};
  std::vector<int> word;  // every glyph that is no boundary
  for (int g = 0; g < 256; ++g)
    if (!IsBoundary(g) && g != 13) word.push_back(g);
  const F flags[] = {F::NoJoin, F::MPending, F::IPending, F::OPending};

  std::mt19937 rng(18);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 20000; ++round) {
    const GlyphString prefix =
        PreviousWord(pick, [&] { return static_cast<GlyphCode>(pool[pick(std::size(pool))]); });
    GlyphString text = prefix;
    for (int n = 1 + pick(5); n > 0; --n)
      text.push_back(static_cast<GlyphCode>(pick(4) ? pool[pick(std::size(pool))] : word[pick(word.size())]));

    Harness h;
    BoxKind box = pick(2) ? BoxKind::Document : BoxKind::Find;
    MemoryBox& b = Load(h, box, text);
    for (F f : flags) h.eng.flags[f] = pick(2);

    std::string trail = Codes(text) + (box == BoxKind::Document ? " doc:" : " find:");
    for (int k = 1 + pick(4); k > 0; --k) {
      char key = keys[pick(sizeof keys - 1)];
      trail += std::string(" ") + key;
      h.Type(key, box);
      GlyphString after = b.Text();
      ASSERT_TRUE(after.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), after.begin()))
          << trail;
      ASSERT_GE(b.SelStart(), static_cast<int>(prefix.size())) << trail;
      ASSERT_EQ(b.SelLength(), 0) << trail;
    }
  }
}

}  // namespace
}  // namespace engine::testing
