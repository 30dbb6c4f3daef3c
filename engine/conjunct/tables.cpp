// Toggle tables not yet filled: each matches nothing, so the chain goes on.
#include "engine/conjunct/tables.h"

namespace engine {

// The order in which the toggle tries these tables comes from kToggleChain in tables.h, not from
// the order of these definitions; each name string is spelled like its variable.
const conjunct::ConjunctTable b_Conj{"b_Conj", {}};
const conjunct::ConjunctTable Pr_Conj{"Pr_Conj", {}};
const conjunct::ConjunctTable l_Conj{"l_Conj", {}};
// In the chain each Phala table follows its letter's Conj table (l, m, n); r_Phala has no Conj
// partner.
const conjunct::ConjunctTable l_Phala{"l_Phala", {}};
const conjunct::ConjunctTable m_Conj{"m_Conj", {}};
const conjunct::ConjunctTable m_Phala{"m_Phala", {}};
const conjunct::ConjunctTable n_Phala{"n_Phala", {}};
const conjunct::ConjunctTable p_Conj{"p_Conj", {}};
const conjunct::ConjunctTable r_Phala{"r_Phala", {}};
const conjunct::ConjunctTable s_Conj{"s_Conj", {}};
const conjunct::ConjunctTable ShiftS_Conj{"ShiftS_Conj", {}};
const conjunct::ConjunctTable Br_Conj{"Br_Conj", {}};
const conjunct::ConjunctTable x_Conj{"x_Conj", {}};

}  // namespace engine
