/*
 * Ties the reply keys of an account to the fields of its record, for ClassUtils to fill by name.
 */
#include "Oscava/records/EaccInfoModel.h"

namespace oscava {

const PropertyTable<EaccInfoModel>& EaccInfoModel::properties() {
    // Built once, on the first call. The names serve as look-up keys, so they must keep the
    // reply's spelling, IsBanlace included; GetsJSONValues::getsEaccInfoData reads the same keys.
    static const PropertyTable<EaccInfoModel> table{
        {"account", &EaccInfoModel::m_account},
        {"name", &EaccInfoModel::m_name},
        {"accamt", &EaccInfoModel::m_accamt},
        {"acctype", &EaccInfoModel::m_acctype},
        {"createdatetime", &EaccInfoModel::m_createdatetime},
        {"IsLock", &EaccInfoModel::m_IsLock},
        {"IsBanlace", &EaccInfoModel::m_IsBanlace},
        {"IsGood", &EaccInfoModel::m_IsGood},
        {"IsSpecial", &EaccInfoModel::m_IsSpecial},
        {"IsCardMoney", &EaccInfoModel::m_IsCardMoney},
        {"IsDisable", &EaccInfoModel::m_IsDisable},
        {"accinfo_flag", &EaccInfoModel::m_accinfo_flag},
        {"acctype_flag", &EaccInfoModel::m_acctype_flag},
    };
    return table;
}

} // namespace oscava
