// The case runner's coverage report: per rule table, the rows no case fired;
// and the trace of the rows each key of a failed case fired.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "case_file.h"
#include "driver.h"
#include "engine/core/engine.h"
#include "engine/core/rules.h"

namespace typecases {

// A line per table with rows, "coverage NAME:" and then the ids of the rows
// that did not fire, in table order, or " every row fired". A row kept for
// one box counts only when it fired there, and is marked "(doc)" or "(find)".
std::string CoverageReport(std::span<const engine::rules::ListedTable* const> tables,
                           const std::vector<engine::Engine::Fired>& fired);

// The trace a failed case prints: a line per key, the rows that fired for it
// (table, row id and the file and line the row is written on) and the text
// after it, each code with its key:
//   "    e: KeyE 12 (engine/vowels/key_e.cpp:40) => 159(e) 98(b) |\n"
std::string TraceText(const Case& c, const std::vector<KeyTrace>& trace);

}  // namespace typecases
