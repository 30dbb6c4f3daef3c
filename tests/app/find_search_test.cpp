#include "app/find_search.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

engine::GlyphString Codes(const std::string& s) {
  return engine::GlyphString(s.begin(), s.end());
}

TEST(CaseFold, PairsLettersOnly) {
  const auto& fold = CaseFold();
  struct Pair {
    int upper, lower;
  };
  // Latin letters and the code page's capitals with their small letters.
  for (Pair p : {Pair{'A', 'a'}, Pair{'Z', 'z'}, Pair{138, 154}, Pair{140, 156}, Pair{142, 158},
                 Pair{159, 255}, Pair{192, 224}, Pair{214, 246}, Pair{216, 248}, Pair{222, 254}}) {
    EXPECT_EQ(fold[p.upper], p.lower) << p.upper;
    EXPECT_EQ(fold[p.lower], p.lower) << p.lower;
  }
  // Codes with no other case keep themselves: the signs of times and
  // division, sharp s, the glyphs between the letter blocks.
  for (int c : {215, 247, 223, 64, 91, 96, 123, 13, 10, 131, 181}) EXPECT_EQ(fold[c], c) << c;
  int moved = 0;
  for (int c = 0; c < 256; ++c) moved += fold[c] != c;
  EXPECT_EQ(moved, 26 + 4 + 30);
}

TEST(FindCodes, Cases) {
  struct Case {
    const char* text;
    const char* what;
    int start;
    Comparison mode;
    int found;
  };
  const Case cases[] = {
      {"abcabc", "bc", 1, Comparison::Exact, 2},
      {"abcabc", "bc", 2, Comparison::Exact, 2},  // a match at the start counts
      {"abcabc", "bc", 3, Comparison::Exact, 5},
      {"abcabc", "bc", 6, Comparison::Exact, 0},
      {"abcabc", "abc", 4, Comparison::Exact, 4},  // ends at the last character
      {"abcabc", "abcd", 1, Comparison::Exact, 0},
      {"abc", "abc", 0, Comparison::Exact, 1},    // before the text: from the top
      {"abc", "a", 9, Comparison::Exact, 0},      // past the end
      {"abc", "", 1, Comparison::Exact, 0},       // nothing to find
      {"", "a", 1, Comparison::Exact, 0},
      {"xAbC", "abc", 1, Comparison::Exact, 0},
      {"xAbC", "abc", 1, Comparison::Text, 2},
      {"x\xC9t\xE9", "\xE9T", 1, Comparison::Text, 2},  // E acute in both cases
      {"x\xD7", "\xF7", 1, Comparison::Text, 0},        // times is no capital of division
      {"ab\r\ncd", "b\r\nc", 1, Comparison::Exact, 2},  // across a line break
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindCodes(Codes(c.text), Codes(c.what), c.start, c.mode), c.found)
        << c.text << " / " << c.what << " from " << c.start;
  }
}

}  // namespace
}  // namespace app
