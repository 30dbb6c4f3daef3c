// The case runner's coverage report, on small tables of its own: which rows
// count as fired, and how the line of each table reads.
#include "coverage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace typecases {
namespace {

using namespace engine::rules;

TEST(Coverage, ListsTheRowsNoCaseFiredEachForItsOwnBox) {
  const RuleTable some{"Some",
                       {Row(1, Always, kPass), DocRow(2, Always, kPass), FindRow(3, Always, kPass),
                        Row(4, Always, kPass), Row(5, Always, kPass)}};
  const RuleTable all{"All", {Row(1, Always, kPass)}};
  const RuleTable none{"None", {}};
  const std::vector<engine::Engine::Fired> fired = {
      {"Some", 1, false, 0},
      {"Some", 2, true, 1},   // a document row fired in a find box
      {"Some", 3, false, 2},  // a find row fired in the document
      {"Some", 5, true, 4},
      {"Other", 4, false, 3},  // the same row in another table
      {"All", 1, false, 0},
  };
  const ListedTable* tables[] = {&some, &all, &none};
  EXPECT_EQ(CoverageReport(tables, fired),
            "coverage Some: 2(doc) 3(find) 4\n"
            "coverage All: every row fired\n");
}

// Rule 121 firing leaves the rows after rule 12 unfired.
TEST(Coverage, ARowAfterARuleReadsAsTheRuleAndALetter) {
  const RuleTable t{"T",
                    {Row(12, Always, kPass), FindRow(After(12, 1), Always, kPass),
                     Row(After(12, 2), Always, kPass), Row(121, Always, kPass)}};
  const std::vector<engine::Engine::Fired> fired = {{"T", 121, true, 3}};
  const ListedTable* tables[] = {&t};
  EXPECT_EQ(CoverageReport(tables, fired), "coverage T: 12 12a(find) 12b\n");
}

// Two rows with one id by mistake: the first firing does not make the
// second count as fired.
TEST(Coverage, CountsRowsNotIds) {
  const RuleTable t{"Twice", {Row(1, Always, kPass), Row(2, Always, kPass), Row(2, Always, kPass)}};
  const std::vector<engine::Engine::Fired> fired = {{"Twice", 1, false, 0}, {"Twice", 2, false, 1}};
  const ListedTable* tables[] = {&t};
  EXPECT_EQ(CoverageReport(tables, fired), "coverage Twice: 2\n");
}

// The line of a source file on which `text` is written first.
int LineOf(const std::string& file, const std::string& text) {
  std::ifstream in(std::string(SOURCE_DIR) + "/" + file);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (++n && line.find(text) != std::string::npos) return n;
  return 0;
}

// A failed case prints what each key did, in the codes and keys of the chart:
// the rows that fired, each with the file and line it is written on.
TEST(TraceText, ShowsEachKeysRowsWhereTheyAreWrittenAndTheTextAfterIt) {
  const Case c = *ParseCase("doc | 32 : b k => 1 |");
  const std::unique_ptr<Driver> driver = MakeMemoryDriver();
  const Outcome got = driver->Run(c);
  const int b17 = LineOf("engine/consonants/key_b.cpp", "Row(17, On(Flag::NoJoin) || Caret < 2");
  const int k36 = LineOf("engine/consonants/key_k.cpp", "Row(36, On(Flag::NoJoin) || Caret < 2");
  ASSERT_GT(b17, 0);
  ASSERT_GT(k36, 0);
  EXPECT_EQ(TraceText(c, got.trace),
            "  trace:\n"
            "    b: KeyB 17 (engine/consonants/key_b.cpp:" + std::to_string(b17) +
                ") => 98(b) | 32(<sp>)\n"
            "    k: KeyK 36 (engine/consonants/key_k.cpp:" + std::to_string(k36) +
                ") => 98(b) 107(k) | 32(<sp>)\n");
}

}  // namespace
}  // namespace typecases
