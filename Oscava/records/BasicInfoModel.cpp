/*
 * Pairs the JSON keys of a basic-information record with its members, so that a record can be
 * filled by walking the table.
 */
#include "Oscava/records/BasicInfoModel.h"

namespace oscava {

const PropertyTable<BasicInfoModel>& BasicInfoModel::properties() {
    // Made on the first call and kept, so the returned reference stays valid. A new property needs
    // a row here and a member of type nlohmann::json, the type the table's pointers take.
    static const PropertyTable<BasicInfoModel> table{
        {"name", &BasicInfoModel::m_name},
        {"sno", &BasicInfoModel::m_sno},
        {"cardno", &BasicInfoModel::m_cardno},
        {"bankno", &BasicInfoModel::m_bankno},
        {"bankbalance", &BasicInfoModel::m_bankbalance},
        {"cardbalance", &BasicInfoModel::m_cardbalance},
        {"tmpbalance", &BasicInfoModel::m_tmpbalance},
        {"pretmpbalance", &BasicInfoModel::m_pretmpbalance},
        {"showbankbalance", &BasicInfoModel::m_showbankbalance},
        {"showbankno", &BasicInfoModel::m_showbankno},
        {"showcardno", &BasicInfoModel::m_showcardno},
        {"showusertype", &BasicInfoModel::m_showusertype},
        {"standingname", &BasicInfoModel::m_standingname},
        {"deptname", &BasicInfoModel::m_deptname},
        {"state", &BasicInfoModel::m_state},
        {"frozen", &BasicInfoModel::m_frozen},
    };
    return table;
}

} // namespace oscava
