// The rule tables' checks as the case runner and the build's check_tables
// run them, over every table the program holds.
#pragma once
#include <span>
#include <string>

#include "engine/core/rules.h"

namespace typecases {

// The problems of every table, a line each, naming the table and the row;
// empty when every table passes its checks.
std::string TableProblems(std::span<const engine::rules::ListedTable* const> tables);

// What the case runner says, instead of running any case, when a table fails
// its checks (a repeated id, a GoTo to a missing or earlier row, a slot
// beyond the eleventh, ...): a line per problem, each naming the table and
// the row. Empty when every table passes.
std::string TableRefusal(std::span<const engine::rules::ListedTable* const> tables);

}  // namespace typecases
