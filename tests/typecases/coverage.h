// The case runner's coverage report: per rule table, the rows no case fired.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/rules.h"

namespace typecases {

// A line per table with rows, "coverage NAME:" and then the ids of the rows
// that did not fire, in table order, or " every row fired". A row kept for
// one box counts only when it fired there, and is marked "(doc)" or "(find)".
std::string CoverageReport(std::span<const engine::rules::ListedTable* const> tables,
                           const std::vector<engine::Engine::Fired>& fired);

}  // namespace typecases
