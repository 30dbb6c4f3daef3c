// check_tables: the rule tables' checks as a step of the build. The program
// and the tests are built only after it passed (tests/CMakeLists.txt), so a
// malformed table (a repeated id, a GoTo to a missing or earlier row, a slot
// beyond the eleventh, ...) stops the build here, naming the row's file and
// line, its table and its row, and never reaches a key. It is built from the
// engine's objects themselves: linked against the engine library it would
// take only the objects it calls into, and so miss the tables that register
// themselves from an object nothing here calls.
#include <iostream>

#include "table_checks.h"

int main() {
  const auto& tables = engine::rules::AllTables();
  const std::string problems = typecases::TableProblems(tables);
  if (!problems.empty()) {
    std::cerr << "check_tables: a rule table is malformed:\n" << problems;
    return 1;
  }
  std::cout << "check_tables: the " << tables.size() << " rule tables pass their checks\n";
  return 0;
}
