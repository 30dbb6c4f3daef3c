#include "coverage.h"

#include <set>
#include <string_view>
#include <tuple>

namespace typecases {

std::string CoverageReport(std::span<const engine::rules::ListedTable* const> tables,
                           const std::vector<engine::Engine::Fired>& fired) {
  using engine::rules::In;
  // By the row's place, not its id: a row that shares its id with another
  // by mistake does not count as fired when the other fires.
  std::set<std::tuple<std::string, int, bool>> seen;
  for (const auto& f : fired) seen.insert({f.table, f.place, f.inFindBox});
  std::string out;
  for (const engine::rules::ListedTable* t : tables) {
    const std::vector<engine::rules::RowKey> rows = t->RowKeys();
    if (rows.empty()) continue;
    std::string missing;
    for (std::size_t place = 0; place < rows.size(); ++place) {
      const engine::rules::RowKey& r = rows[place];
      const int at = static_cast<int>(place);
      const bool doc = seen.count({t->TableName(), at, false}) > 0;
      const bool find = seen.count({t->TableName(), at, true}) > 0;
      const bool hit = r.box == In::Doc ? doc : r.box == In::Find ? find : doc || find;
      if (hit) continue;
      missing += " " + r.id.Text();
      if (r.box == In::Doc) missing += "(doc)";
      if (r.box == In::Find) missing += "(find)";
    }
    out += std::string("coverage ") + t->TableName() + ":" +
           (missing.empty() ? " every row fired" : missing) + "\n";
  }
  return out;
}

namespace {

// " (engine/consonants/key_b.cpp:40)": where the row that fired is written,
// found by its table's name and its place there; empty for a table that is
// not listed.
std::string WhereWritten(const engine::Engine::Fired& f) {
  for (const engine::rules::ListedTable* t : engine::rules::AllTables()) {
    if (std::string_view(t->TableName()) != f.table) continue;
    const std::vector<engine::rules::RowKey> rows = t->RowKeys();
    if (f.place < 0 || f.place >= static_cast<int>(rows.size())) return {};
    return " (" + engine::rules::FileLine(rows[f.place].where) + ")";
  }
  return {};
}

}  // namespace

std::string TraceText(const Case& c, const std::vector<KeyTrace>& trace) {
  std::string out = "  trace:\n";
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const KeyTrace& t = trace[i];
    std::string rows;
    for (const engine::Engine::Fired& f : t.fired)
      rows += std::string(rows.empty() ? "" : ", ") + f.table + " " + f.row.Text() +
              WhereWritten(f);
    const auto caret = t.text.begin() + t.caret;
    out += "    " + (i < c.keyNames.size() ? c.keyNames[i] : "?") + ": " +
           (rows.empty() ? "no row" : rows) + " => " +
           FormatCodes(engine::GlyphString(t.text.begin(), caret)) + " | " +
           FormatCodes(engine::GlyphString(caret, t.text.end())) + "\n";
  }
  return out;
}

}  // namespace typecases
