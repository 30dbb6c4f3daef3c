// The glyph chart: what it says of a few codes, that it names every class,
// and that engine/GLYPHS.md is the chart as the engine now makes it.
#include "glyph_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/classes.h"

using engine::kNamedClasses;
using engine::NamedClass;

namespace typecases {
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
  // No letter writes the code as the one glyph it writes: the strokes of the
  // example, which the backquote and ^ come to only where no other key does.
  EXPECT_EQ(GlyphLabels({198, 82, 126}), "198(n d) 82(r `) 126(~ ~)");
  EXPECT_EQ(GlyphLabels({9, 13, 10}), "9(<tab>) 13(<enter>) 10(<enter>)");
  // No key types a control code: the bare number.
  EXPECT_EQ(GlyphLabel(1), "1");
}

// The labels are the committed chart's, read from its rows, whatever the
// engine types now: a broken row would change the engine's label of the code
// it breaks (with n k broken, 171 would read "n k `"), never the chart's.
// Only a code the chart has no row for is labelled as the engine types it.
// Whether the committed chart is current is TheChartFileIsCurrent's to say:
// here the reader takes back every label of a chart as the program writes it.
TEST(GlyphChart, LabelsComeFromTheCommittedChartAndTheEngineOnlyForACodeItLacks) {
  const ChartLabels written = LabelsOfChart(GlyphChartText());
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(written[code], GlyphChart()[code].label) << "code " << code;

  std::string chart = "| code | label | keys | example | classes |\n|---:|---|---|---|---|\n"
                      "| 171 | `k` | `k` `` ` `` | `a n k` gives 86 171 | IsConsonant |\n"
                      "| 82 | `` r ` `` | `` ` `` | `` r ` `` gives 82 | IsConsonant |\n"
                      "| 124 | `\\|` | `\\|` | `\\|` gives 124 | IsBoundary |\n"
                      "| 1 |  |  |  |  |\n";
  const ChartLabels labels = LabelsOfChart(chart);
  EXPECT_EQ(labels[171], "k");
  EXPECT_EQ(labels[82], "r `");
  EXPECT_EQ(labels[124], "|");
  EXPECT_EQ(labels[1], "");
  EXPECT_EQ(labels[159], std::nullopt);

  ChartLabels other = labels;
  other[171] = "n k `";  // a label the engine does not give: the chart's is shown
  EXPECT_EQ(GlyphLabel(171, labels), "171(k)");
  EXPECT_EQ(GlyphLabel(171, other), "171(n k `)");
  EXPECT_EQ(GlyphLabel(1, labels), "1");
  EXPECT_EQ(GlyphLabel(159, labels), "159(e)");  // no row: the engine's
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

// A changed chart may be a fault (a class that lost a glyph a table relies
// on), so the test shows what changed before it says how to take it.
TEST(GlyphChart, TheChartFileIsCurrent) {
  const std::string file = ReadFile(SOURCE_DIR "/engine/GLYPHS.md");
  const std::string now = GlyphChartText();
  EXPECT_TRUE(file == now) << "engine/GLYPHS.md is not the chart the engine makes now:\n"
                           << ChartDifferences(file, now)
                           << "Where the change is meant, write it again with\n"
                              "  cmake --build build --target glyph_chart";
}

// The slip the staleness test stands for: glyph 148 taken out of a class.
// The rows are named by their code, so a line more above the table shifts
// none of them.
TEST(GlyphChart, DifferencesShowTheFirstLinesThatDifferAsTheFileAndTheEngineHaveThem) {
  const std::string now =
      "# Chart\nwords\n| 147 | `v` | IsConsonant |\n| 148 | `` ` `` | IsConsonant, RPhalaClass227 |\n"
      "| 149 | `h` | IsConsonant |\n";
  std::string file = now;
  file.replace(file.find(", RPhalaClass227"), 16, "");
  EXPECT_EQ(ChartDifferences(file, now),
            "code 148:\n"
            "  file:   | 148 | `` ` `` | IsConsonant |\n"
            "  engine: | 148 | `` ` `` | IsConsonant, RPhalaClass227 |\n");
  EXPECT_EQ(ChartDifferences(now, now), "");

  const std::string longer = "# Chart\nmore\nwords\n| 147 | `v` | IsPlainConsonant |\n"
                             "| 148 | `` ` `` | IsConsonant, RPhalaClass227 |\n";
  EXPECT_EQ(ChartDifferences(now, longer),
            "line 2:\n  file:   words\n  engine: more\n"
            "line 3:\n  file:   (none)\n  engine: words\n"
            "code 147:\n  file:   | 147 | `v` | IsConsonant |\n  engine: | 147 | `v` | IsPlainConsonant |\n"
            "code 149:\n  file:   | 149 | `h` | IsConsonant |\n  engine: (none)\n");
  // Only the first lines that differ.
  EXPECT_EQ(ChartDifferences(now, longer, 1), "line 2:\n  file:   words\n  engine: more\n");
}

}  // namespace
}  // namespace typecases
