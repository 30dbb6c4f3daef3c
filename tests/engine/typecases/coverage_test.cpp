// The case runner's coverage report, on small tables of its own: which rows
// count as fired, and how the line of each table reads.
#include "../../typecases/coverage.h"

#include <gtest/gtest.h>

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
      {"Some", 1, false},
      {"Some", 2, true},   // a document row fired in a find box
      {"Some", 3, false},  // a find row fired in the document
      {"Some", 5, true},
      {"Other", 4, false},  // the same id in another table
      {"All", 1, false},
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
  const std::vector<engine::Engine::Fired> fired = {{"T", 121, true}};
  const ListedTable* tables[] = {&t};
  EXPECT_EQ(CoverageReport(tables, fired), "coverage T: 12 12a(find) 12b\n");
}

}  // namespace
}  // namespace typecases
