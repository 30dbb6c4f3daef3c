// The table checks as the case runner reports them: every malformed row of
// every table, each by its file and line, before any case runs.
#include "table_checks.h"

#include <gtest/gtest.h>

namespace typecases {
namespace {

using namespace engine::rules;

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
    return "tests/typecases/table_checks_test.cpp:" + std::to_string(line + offset) + ": ";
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

}  // namespace
}  // namespace typecases
