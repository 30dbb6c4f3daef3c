// The glyph chart: what it says of a few codes, that it names every class,
// and that engine/GLYPHS.md is the chart as the engine now makes it.
#include "engine/core/glyph_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/classes.h"

namespace engine {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Has(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(GlyphChart, LabelsShowTheKeyThatTypesEachCode) {
  EXPECT_EQ(GlyphLabels({159, 103, 227, 139}), "159(e) 103(g) 227(r) 139(O)");
  EXPECT_EQ(GlyphLabel(97), "97(a)");
  // No key types a control code: the bare number.
  EXPECT_EQ(GlyphLabel(1), "1");
}

TEST(GlyphChart, KeysComeFromTypingAndClassesFromTheClassList) {
  const auto& chart = GlyphChart();
  // The e-sign at a word start: typed by e after a consonant.
  EXPECT_EQ(chart[159].example, "b e gives 159 98");
  // The r-phala tail, typed by r after a consonant of its class, and by a chord.
  EXPECT_TRUE(Has(chart[227].keys, "r"));
  EXPECT_TRUE(Has(chart[227].keys, "<A-r>"));
  EXPECT_EQ(chart[227].classes,
            (std::vector<const char*>{"IsConjunctTail", "IsClosingTail", "IsConjunctGlyph",
                                      "IsRPhalaTail", "NeedsRepaint"}));
  EXPECT_TRUE(chart[0].keys.empty());
  EXPECT_TRUE(chart[0].classes.empty());
}

// A class added to classes.h and not to kNamedClasses would be missing from
// the chart. The parts A and B of a class are shown as their union.
TEST(GlyphChart, NamesEveryClassOfTheClassFile) {
  const std::string text = ReadFile(SOURCE_DIR "/engine/core/classes.h");
  ASSERT_FALSE(text.empty());
  const std::regex defined(R"(inline constexpr GlyphSet (\w+))");
  int count = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), defined);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    ++count;
    if (std::regex_match(name, std::regex(R"(\w+Class\d+[AB])"))) continue;
    EXPECT_TRUE(std::any_of(std::begin(kNamedClasses), std::end(kNamedClasses),
                            [&](const NamedClass& c) { return name == c.name; }))
        << name << " is not in kNamedClasses";
  }
  EXPECT_GT(count, 0);
}

TEST(GlyphChart, TheChartFileIsCurrent) {
  const std::string file = ReadFile(SOURCE_DIR "/engine/GLYPHS.md");
  EXPECT_TRUE(file == GlyphChartText())
      << "engine/GLYPHS.md is stale: write it again with\n"
         "  cmake --build build --target glyph_chart";
}

}  // namespace
}  // namespace engine
