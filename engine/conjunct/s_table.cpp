// The s family: s k, s F, s n, s t and s p.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr auto kS = TableRows(
    Cluster(1, 115, 107, {244}),
    Cluster(7, 115, 70, {246}),
    Cluster(13, 115, SecondN, {248}),
    Cluster(19, 115, 116, {243, 187}),
    Cluster(25, 115, 112, {253, 112})
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable s_Conj{"s_Conj", conjunct::Checked<conjunct::kS>()};

}  // namespace engine
