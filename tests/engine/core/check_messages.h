// The table checks' messages as the tests of what a check says compare them.
#pragma once
#include <regex>
#include <string>
#include <vector>

namespace engine::testing {

// The messages without the "file:line: " each starts with, where that names a
// line of the engine's tests (the tables of these tests are written there);
// a message that does not start so is left whole, and fails the comparison.
// The tests that pin the place itself name the file and line.
inline std::vector<std::string> Said(const std::vector<std::string>& problems) {
  static const std::regex place(R"(^tests/engine/\w+/\w+\.cpp:[1-9]\d*: )");
  std::vector<std::string> out;
  for (const std::string& p : problems)
    out.push_back(std::regex_replace(p, place, "", std::regex_constants::format_first_only));
  return out;
}

}  // namespace engine::testing
