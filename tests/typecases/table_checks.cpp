/*
 * Joins each listed table's problems into newline-ended lines and puts the runner's refusal
 * heading above them; an empty result means every table passed and cases may run.
 */
#include "table_checks.h"

namespace typecases {

std::string TableProblems(std::span<const engine::rules::ListedTable* const> tables) {
  std::string problems;
  for (const engine::rules::ListedTable* t : tables)
    for (const std::string& problem : t->Problems()) problems += problem + "\n";
  return problems;
}

std::string TableRefusal(std::span<const engine::rules::ListedTable* const> tables) {
  const std::string problems = TableProblems(tables);
  if (problems.empty()) return {};
  return "typecases: a rule table is malformed, no case is run:\n" + problems;
}

}  // namespace typecases
