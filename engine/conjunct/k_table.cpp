// The k family: k k, k K, k l, k s, k F, k t and k r with their fused forms.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// A sign between the consonants goes in front of the fused form and back;
// the fused forms of k t and k r are two glyphs.
constexpr auto kK = TableRows(
    Cluster(1, 107, 107, {113}).ESignFirst(),
    Cluster(7, 107, 75, {81}),
    Cluster(13, 107, 108, {163}),
    Cluster(19, 107, 115, {164}).SplitFirst(),
    Cluster(25, 107, 116, {185, 161}).SplitFirst(),
    Cluster(31, 107, 70, {162}),
    Cluster(37, 107, 114, {186, 161}).SplitFirst()
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable k_Conj{"k_Conj", conjunct::Checked<conjunct::kK>()};

}  // namespace engine
