// The b family (b j, b d, b D) and B r.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// b d keeps a u-sign behind the cluster in both forms.
constexpr auto kB = TableRows(
    Cluster(1, 98, 106, {214}),
    Rep(7, Any, 105, 215, 2, {98, 105, 100}),
    Rep(8, 98, 105, 100, 3, {105, 215}),
    Rep(9, Any, AnyOf(101, 159), 215, 2, {98, 101, 100}),
    Rep(10, 98, AnyOf(101, 159), 100, 3, {101, 215}),
    Rep(11, Any, 215, 117, 2, {98, 100, 117}),
    Rep(12, 98, 100, 117, 3, {215, 117}),
    Rep(13, Any, Any, 215, 1, {98, 100}),
    Rep(14, Any, 98, 100, 2, {215}),
    Cluster(15, 98, 68, {216})
);

constexpr auto kBr = TableRows(Cluster(1, 66, 114, {217}).SplitFirst());

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable b_Conj{"b_Conj", conjunct::Checked<conjunct::kB>()};
const conjunct::ConjunctTable Br_Conj{"Br_Conj", conjunct::Checked<conjunct::kBr>()};

}  // namespace engine
