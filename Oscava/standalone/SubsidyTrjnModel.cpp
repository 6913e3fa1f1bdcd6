/*
 * Links the keys of a subsidy transaction to the members that store them.
 */
#include "Oscava/standalone/SubsidyTrjnModel.h"

namespace oscava {

const PropertyTable<SubsidyTrjnModel>& SubsidyTrjnModel::properties() {
    // Initialised once, on first use, and shared by later calls. The keys are plain strings, so
    // renaming a member doesn't change the key, and a misspelt key still compiles.
    static const PropertyTable<SubsidyTrjnModel> table{
        {"AccType", &SubsidyTrjnModel::m_AccType},
        {"FromAccount", &SubsidyTrjnModel::m_FromAccount},
        {"JndateTime", &SubsidyTrjnModel::m_JndateTime},
        {"SchCode", &SubsidyTrjnModel::m_SchCode},
        {"SubAmt", &SubsidyTrjnModel::m_SubAmt},
        {"SubType", &SubsidyTrjnModel::m_SubType},
        {"Subjnstatus", &SubsidyTrjnModel::m_Subjnstatus},
        {"SysCode", &SubsidyTrjnModel::m_SysCode},
        {"SysName", &SubsidyTrjnModel::m_SysName},
        {"ToAccount", &SubsidyTrjnModel::m_ToAccount},
        {"TranCode", &SubsidyTrjnModel::m_TranCode},
        {"TranName", &SubsidyTrjnModel::m_TranName},
    };
    return table;
}

} // namespace oscava
