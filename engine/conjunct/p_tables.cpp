// The p family (p p, p t, p s through the half form of p) and P r.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

constexpr auto kPr = TableRows(Cluster(1, 80, 114, {210}).SplitFirst());

constexpr auto kP = TableRows(
    Cluster(1, 112, 112, {209}),
    Cluster(7, 112, 116, {208}),
    Cluster(13, 112, 115, {204, 115})
);

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable Pr_Conj{"Pr_Conj", conjunct::Checked<conjunct::kPr>()};
const conjunct::ConjunctTable p_Conj{"p_Conj", conjunct::Checked<conjunct::kP>()};

}  // namespace engine
