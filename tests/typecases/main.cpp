// typecases: runs case files through the engine and a typing box.
//   typecases [--box=mem|qt] [--coverage] FILE...
//   typecases --check-tables
//   typecases --glyph-chart [FILE]
//   typecases --duplicates FILE...
//   typecases --help
// With --coverage it also lists, per rule table, the rows no case fired;
// --duplicates only reads the files and names every case line written twice.
// Before any case it checks every rule table, and refuses to run when one is
// malformed; --check-tables runs only those checks.
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "coverage.h"
#include "driver.h"
#include "glyph_chart.h"
#include "table_checks.h"

using namespace typecases;

namespace {

constexpr const char* kUsage =
    "usage: typecases [--box=mem|qt] [--coverage] FILE...\n"
    "       typecases --check-tables\n"
    "       typecases --glyph-chart [FILE]\n"
    "       typecases --duplicates FILE...\n"
    "       typecases --help\n";

// 0 when no case line of the files repeats; 1 with a line per copy when one does.
int ReportDuplicates(const std::vector<std::string>& names) {
  std::vector<CaseFileText> files;
  for (const std::string& name : names) {
    std::ifstream in(name);
    if (!in) {
      std::cout << name << ": cannot open\n";
      return 2;
    }
    CaseFileText& file = files.emplace_back();
    file.name = name;
    for (std::string line; std::getline(in, line);) file.lines.push_back(line);
  }
  const std::string found = DuplicateCases(files);
  std::cout << found;
  if (!found.empty()) return 1;
  std::cout << "no case line is written twice in " << files.size() << " files\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string boxName = "mem";
  bool coverage = false;
  bool checkOnly = false;
  bool chart = false;
  bool duplicates = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (a.rfind("--box=", 0) == 0)
      boxName = a.substr(6);
    else if (a == "--coverage")
      coverage = true;
    else if (a == "--check-tables")
      checkOnly = true;
    else if (a == "--glyph-chart")
      chart = true;
    else if (a == "--duplicates")
      duplicates = true;
    else if (a.rfind("--", 0) == 0) {
      std::cerr << "typecases: unknown option " << a << "\n" << kUsage;
      return 2;
    } else
      files.push_back(a);
  }
  if (duplicates) {
    if (files.empty()) {
      std::cerr << kUsage;
      return 2;
    }
    return ReportDuplicates(files);
  }
  if (std::string refusal = TableRefusal(engine::rules::AllTables()); !refusal.empty()) {
    std::cout << refusal;
    return 2;
  }
  // The chart to standard output, or into the file named.
  if (chart) {
    if (files.empty()) {
      std::cout << GlyphChartText();
      return 0;
    }
    std::ofstream out(files.front(), std::ios::binary);
    out << GlyphChartText();
    if (out.flush()) return 0;
    std::cerr << "typecases: cannot write " << files.front() << "\n";
    return 2;
  }
  if (checkOnly) {
    std::cout << "every rule table passes its checks\n";
    return 0;
  }
  std::unique_ptr<Driver> driver;
  if (boxName == "mem") driver = MakeMemoryDriver();
  if (boxName == "qt") driver = MakeQtDriver();
  if (!driver) {
    std::cerr << "typecases: no box '" << boxName << "' in this build\n";
    return 2;
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  int passed = 0, failed = 0;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) {
      std::cout << file << ": cannot open\n";
      ++failed;
      continue;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::optional<Case> c;
      try {
        c = ParseCase(line);
      } catch (const std::exception& err) {
        std::cout << file << ":" << n << ": " << err.what() << "\n  " << line << "\n";
        ++failed;
        continue;
      }
      if (!c) continue;
      c->file = file;
      c->line = n;
      Outcome got = driver->Run(*c);
      if (got.before == c->expectBefore && got.after == c->expectAfter && got.selected.empty()) {
        ++passed;
        continue;
      }
      ++failed;
      std::cout << file << ":" << n << ": " << c->source << "\n"
                << "  expected: " << FormatCodes(c->expectBefore) << " | "
                << FormatCodes(c->expectAfter) << "\n"
                << "  actual:   " << FormatCodes(got.before) << " | " << FormatCodes(got.after)
                << "\n";
      if (!got.selected.empty())
        std::cout << "  selected: " << FormatCodes(got.selected) << "\n";
      std::cout << TraceText(*c, got.trace);
    }
  }
  if (coverage) std::cout << CoverageReport(engine::rules::AllTables(), driver->Fired());
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed ? 1 : 0;
}
