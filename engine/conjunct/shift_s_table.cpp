// The S family: the half form of S before c, C and F, and the fused S t.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr auto kShiftS = TableRows(
    Cluster(1, 83, 99, {235, 99}),
    Cluster(7, 83, 67, {235, 67}),
    Cluster(13, 83, 116, {237}),
    Cluster(19, 83, 70, {235, 70})
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable ShiftS_Conj{"ShiftS_Conj", conjunct::Checked<conjunct::kShiftS>()};

}  // namespace engine
