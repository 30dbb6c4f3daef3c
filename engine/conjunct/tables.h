// The conjunct toggle tables, in the order the toggle tries them.
#pragma once
#include "engine/conjunct/conjunct_rule.h"

namespace engine {

extern const conjunct::ConjunctTable b_Conj, d_Conj, Pr_Conj, g_Conj, j_Conj, k_Conj, l_Conj,
    l_Phala, m_Conj, m_Phala, n_Conj, n_Phala, p_Conj, r_Phala, s_Conj, ShiftS_Conj, F_Conj,
    t_Conj, Br_Conj, x_Conj;

// The toggle's chain: the first table that changes the text ends it.
inline const conjunct::ConjunctTable* const kToggleChain[] = {
    &b_Conj, &d_Conj, &Pr_Conj, &g_Conj, &j_Conj, &k_Conj, &l_Conj,
    &l_Phala, &m_Conj, &m_Phala, &n_Conj, &n_Phala, &p_Conj, &r_Phala,
    &s_Conj, &ShiftS_Conj, &F_Conj, &t_Conj, &Br_Conj, &x_Conj,
};

}  // namespace engine
