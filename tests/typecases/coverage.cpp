#include "coverage.h"

#include <set>
#include <tuple>

namespace typecases {

std::string CoverageReport(std::span<const engine::rules::ListedTable* const> tables,
                           const std::vector<engine::Engine::Fired>& fired) {
  using engine::rules::In;
  std::set<std::tuple<std::string, engine::rules::RowId, bool>> seen;
  for (const auto& f : fired) seen.insert({f.table, f.row, f.inFindBox});
  std::string out;
  for (const engine::rules::ListedTable* t : tables) {
    const std::vector<engine::rules::RowKey> rows = t->RowKeys();
    if (rows.empty()) continue;
    std::string missing;
    for (const engine::rules::RowKey& r : rows) {
      const bool doc = seen.count({t->TableName(), r.id, false}) > 0;
      const bool find = seen.count({t->TableName(), r.id, true}) > 0;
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

}  // namespace typecases
