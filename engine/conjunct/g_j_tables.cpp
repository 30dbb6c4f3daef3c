// The g family (g g, g d through the half form of g, g D) and the j family.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr auto kG = TableRows(
    Cluster(1, 103, 103, {148}),
    Cluster(7, 103, 100, {166, 100}),
    Cluster(13, 103, 68, {169})
);

constexpr auto kJ = TableRows(
    Cluster(1, 106, 106, {176}).PlainEOnly(),
    Cluster(7, 106, 74, {177}).PlainEOnly()
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable g_Conj{"g_Conj", conjunct::Checked<conjunct::kG>()};
const conjunct::ConjunctTable j_Conj{"j_Conj", conjunct::Checked<conjunct::kJ>()};

}  // namespace engine
