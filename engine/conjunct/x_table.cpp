// The x family: the fused x F and x f, and the half form of x before p and P.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr auto kX = TableRows(
    Cluster(1, 120, 70, {241}),
    Cluster(7, 120, 102, {242}),
    Cluster(13, 120, 112, {238, 112}),
    Cluster(19, 120, 80, {238, 80})
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable x_Conj{"x_Conj", conjunct::Checked<conjunct::kX>()};

}  // namespace engine
