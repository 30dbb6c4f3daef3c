// The keys n, N, g, G, d, D, c, C, j and J: the rows that repaint the
// document box, and the mode flags every one of them clears on entry.
#include <gtest/gtest.h>

#include <string>

#include "../key_tests.h"

namespace engine::testing {
namespace {

// The n-phala rows repaint the document box after their edit; a key in a
// find box never repaints the document box, and the find box only as the
// dispatcher does.
TEST(StopKeys, RowsThatRepaintTheDocumentBox) {
  const RepaintCase cases[] = {
      {'n', G({32, 106, 116}), "KeyN", 28, true},
      {'n', G({98, 81}), "KeyN", 38, true},
      {'n', G({32, 78}), "KeyN", 42, true},
      {'n', G({32, 103}), "KeyN", 45, true},
      {'n', G({32, 109}), "KeyN", 45, true},
      {'n', G({32, 83}), "KeyN", 45, true},
      {'n', G({32, 116}), "KeyN", 46, true},
      {'n', G({86, 109, 227}), "KeyN", 3, false},
      {'n', G({86, 130, 97}), "KeyN", 30, false},
      {'n', G({32, 120}), "KeyN", 39, false},
      {'n', G({32, 110}), "KeyN", 40, false},
      {'n', G({32, 115}), "KeyN", 41, false},
      {'n', G({32, 72}), "KeyN", 43, false},
      {'n', G({32, 71}), "KeyN", 44, false},
      {'n', G({32, 107}), "KeyN", 47, false},
      {'n', G({170, 103}), "KeyN", 37, false},
      {'N', G({32, 72}), "KeyShiftN", 2, false},
      {'N', G({32, 78}), "KeyShiftN", 3, false},
      {'g', G({32, 106, 103}), "KeyG", 16, false},
      {'g', G({105, 99, 185, 97, 103, 110}), "KeyG", 15, false},
      {'g', G({112, 227, 97, 78}), "KeyG", 9, false},
      {'g', G({32, 159, 106, 97, 103, 97, 101, 106, 97}), "KeyG", 7, false},
      {'G', G({150}), "KeyShiftG", 1, false},
      {'d', G({32, 110}), "KeyD", 19, false},
      {'d', G({105, 98, 100}), "KeyD", 1, false},
      {'D', G({32, 110}), "KeyShiftD", 4, false},
      {'c', G({32, 110}), "KeyC", 10, false},
      {'c', G({32, 112, 115}), "KeyC", 7, false},
      {'C', G({32, 83}), "KeyShiftC", 9, false},
      {'j', G({32, 78}), "KeyJ", 10, false},
      {'J', G({32, 110}), "KeyShiftJ", 4, false},
  };
  for (const RepaintCase& c : cases) CheckRepaints(c, G({107}));  // a 107 after the caret
}

// Every one of these keys clears the mode flags on entry, in the find boxes
// too (where N has nothing else to do), and leaves the flags the next keys
// need.
TEST(StopKeys, EveryKeyClearsTheModeFlags) {
  const Flag cleared[] = {Flag::NoAspirate, Flag::IAfterCluster, Flag::IPending, Flag::OFormPending,
                          Flag::SkipNextA};
  const GlyphString texts[] = {G({}), G({32, 110}), G({32, 103})};
  for (char key : std::string("nNgGdDcCjJ")) {
    for (BoxKind box : {BoxKind::Document, BoxKind::Find}) {
      for (const GlyphString& text : texts) {
        Harness h;
        MemoryBox& b = BoxIn(h, box);
        b.SetText(text);
        b.SetSelStart(static_cast<int>(text.size()));
        for (Flag f : cleared) h.eng.flags[f] = true;
        h.eng.flags.MPending = true;
        h.Type(key, box);
        const std::string at = std::string("key ") + key + (box == BoxKind::Find ? " find" : " doc") +
                               " on" + Codes(text);
        for (Flag f : cleared) EXPECT_FALSE(h.eng.flags[f]) << FlagName(f) << " after " << at;
        EXPECT_TRUE(h.eng.flags.MPending) << at;
      }
    }
  }
}

}  // namespace
}  // namespace engine::testing
