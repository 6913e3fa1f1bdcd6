/*
 * Links the keys of a school record to the members that store them.
 */
#include "Oscava/standalone/SchoolInfoModel.h"

namespace oscava {

const PropertyTable<SchoolInfoModel>& SchoolInfoModel::properties() {
    // The static table is made once, on first use, and is safe to reach from several threads. A
    // new field needs a row here besides its member and accessor.
    static const PropertyTable<SchoolInfoModel> table{
        {"SchoolName", &SchoolInfoModel::m_SchoolName},
        {"ServerIp", &SchoolInfoModel::m_ServerIp},
        {"Port", &SchoolInfoModel::m_Port},
        {"Remark", &SchoolInfoModel::m_Remark},
        {"LogoName", &SchoolInfoModel::m_LogoName},
        {"IsEnable", &SchoolInfoModel::m_IsEnable},
        {"SchoolCode", &SchoolInfoModel::m_SchoolCode},
        {"ID", &SchoolInfoModel::m_ID},
        {"Name", &SchoolInfoModel::m_Name},
        {"EntityType", &SchoolInfoModel::m_EntityType},
        {"CreateTime", &SchoolInfoModel::m_CreateTime},
        {"Date", &SchoolInfoModel::m_Date},
        {"ValidMessage", &SchoolInfoModel::m_ValidMessage},
    };
    return table;
}

} // namespace oscava
