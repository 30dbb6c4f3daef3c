// The d family, the half form of d before g and G, and d with the fused B r.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// d with 217 has no sign rows: a sign in front of 173 stays in front.
constexpr auto kD = TableRows(
    Cluster(1, 100, 100, {192}),
    Cluster(7, 100, 68, {193}),
    Cluster(13, 100, 98, {195}),
    Cluster(19, 100, 103, {194, 103}).SplitFirst(),
    Cluster(25, 100, 71, {194, 71}).SplitFirst(),
    Cluster(31, 100, 114, {197}).SplitFirst(),
    Cluster(37, 100, 66, {196}),
    Rep(43, Any, 100, 217, 2, {173}),
    Rep(44, Any, Any, 173, 1, {100, 217})
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable d_Conj{"d_Conj", conjunct::Checked<conjunct::kD>()};

}  // namespace engine
