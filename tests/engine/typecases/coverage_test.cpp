// The case runner's coverage report, on small tables of its own: which rows
// count as fired, and how the line of each table reads.
#include "../../typecases/coverage.h"

#include <gtest/gtest.h>

#include <memory>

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

// Each of the slips a table can be written with is refused before any case
// runs, each line starting with the file and line of the row (so that an
// editor jumps there), then the table's name and the row.
TEST(TableRefusal, NamesTheFileLineTableAndRowOfEachSlip) {
  const RuleTable fine{"Fine", {Row(1, Always, {GoTo(2)}), Row(2, P11 == 5, kPass)}};
  const int line = __LINE__;
  const RuleTable repeated{"Repeated", {Row(1, Always, kPass), Row(2, Always, kPass),
                                        Row(2, Always, kPass)}};
  const RuleTable back{"Back", {Row(1, Always, kPass), Row(2, Always, {GoTo(1)})}};
  const RuleTable missing{"Missing", {Row(1, Always, {GoTo(After(1, 1))}), Row(2, Always, kPass)}};
  const RuleTable far{"Far", {Row(1, Always, kPass), Row(2, Prev(12) == 5, kPass)}};
  const RuleTable order{"Order", {Row(41, Always, kPass), Row(40, Always, kPass)}};
  const RuleTable stray{"Stray", {Row(1, P1 == 313, kPass)}};
  const ListedTable* good[] = {&fine};
  EXPECT_EQ(TableRefusal(good), "");
  const ListedTable* tables[] = {&fine, &repeated, &back, &missing, &far, &order, &stray};
  auto at = [&](int offset) {
    return "tests/engine/typecases/coverage_test.cpp:" + std::to_string(line + offset) + ": ";
  };
  EXPECT_EQ(TableRefusal(tables),
            "typecases: a rule table is malformed, no case is run:\n" +
            at(2) + "Repeated row 2: id repeated in the document box\n" +
            at(2) + "Repeated row 2: id repeated in the find boxes\n" +
            at(3) + "Back row 2: goes to row 1, which is not a later row\n" +
            at(4) + "Missing row 1: goes to row 1a: no row 1a in this table\n" +
            at(5) + "Far row 2: reads beyond Prev11\n" +
            at(6) + "Order row 40: out of order, after row 41\n" +
            at(7) + "Stray row 1: glyph code 313 is outside 0..255\n");
}

// A failed case prints what each key did, in the codes and keys of the chart.
TEST(TraceText, ShowsEachKeysRowsAndTheTextAfterIt) {
  const Case c = *ParseCase("doc | 32 : b k => 1 |");
  const std::unique_ptr<Driver> driver = MakeMemoryDriver();
  const Outcome got = driver->Run(c);
  EXPECT_EQ(TraceText(c, got.trace),
            "  trace:\n"
            "    b: KeyB 17 => 98(b) | 32(<sp>)\n"
            "    k: KeyK 36 => 98(b) 107(k) | 32(<sp>)\n");
}

}  // namespace
}  // namespace typecases
