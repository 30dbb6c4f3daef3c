// F F, t t and t r with their fused glyphs.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr auto kF = TableRows(Cluster(1, 70, 70, {180}));

constexpr auto kT = TableRows(
    Cluster(1, 116, 116, {185}),
    Cluster(7, 116, 114, {186}).SplitFirst()
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable F_Conj{"F_Conj", conjunct::Checked<conjunct::kF>()};
const conjunct::ConjunctTable t_Conj{"t_Conj", conjunct::Checked<conjunct::kT>()};

}  // namespace engine
