// Toggle tables not yet filled: each matches nothing, so the chain goes on.
#include "engine/conjunct/tables.h"

namespace engine {

const rules::RuleTable b_Conj{"b_Conj", {}};
const rules::RuleTable d_Conj{"d_Conj", {}};
const rules::RuleTable Pr_Conj{"Pr_Conj", {}};
const rules::RuleTable g_Conj{"g_Conj", {}};
const rules::RuleTable j_Conj{"j_Conj", {}};
const rules::RuleTable k_Conj{"k_Conj", {}};
const rules::RuleTable l_Conj{"l_Conj", {}};
const rules::RuleTable l_Phala{"l_Phala", {}};
const rules::RuleTable m_Conj{"m_Conj", {}};
const rules::RuleTable m_Phala{"m_Phala", {}};
const rules::RuleTable n_Conj{"n_Conj", {}};
const rules::RuleTable n_Phala{"n_Phala", {}};
const rules::RuleTable p_Conj{"p_Conj", {}};
const rules::RuleTable r_Phala{"r_Phala", {}};
const rules::RuleTable s_Conj{"s_Conj", {}};
const rules::RuleTable ShiftS_Conj{"ShiftS_Conj", {}};
const rules::RuleTable F_Conj{"F_Conj", {}};
const rules::RuleTable t_Conj{"t_Conj", {}};
const rules::RuleTable Br_Conj{"Br_Conj", {}};
const rules::RuleTable x_Conj{"x_Conj", {}};

}  // namespace engine
