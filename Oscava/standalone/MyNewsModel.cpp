/*
 * Ties the key strings of a news record to the members that hold their values, so that generic
 * code can reach a field by name.
 */
#include "Oscava/standalone/MyNewsModel.h"

namespace oscava {

const PropertyTable<MyNewsModel>& MyNewsModel::properties() {
    // Built on the first call and then shared for the rest of the run, so the returned reference
    // stays valid. The compiler doesn't check a key against its member.
    static const PropertyTable<MyNewsModel> table{
        {"ID", &MyNewsModel::m_ID},
        {"CreateTime", &MyNewsModel::m_CreateTime},
        {"StrCreateTime", &MyNewsModel::m_StrCreateTime},
        {"Title", &MyNewsModel::m_Title},
        {"Context", &MyNewsModel::m_Context},
        {"ContentCategoryID", &MyNewsModel::m_ContentCategoryID},
        {"SenderID", &MyNewsModel::m_SenderID},
        {"SenderName", &MyNewsModel::m_SenderName},
        {"Status", &MyNewsModel::m_Status},
        {"DepartmentName", &MyNewsModel::m_DepartmentName},
        {"SendWay", &MyNewsModel::m_SendWay},
        {"OutSideUrl", &MyNewsModel::m_OutSideUrl},
        {"Receivers", &MyNewsModel::m_Receivers},
        {"ContentIsRead", &MyNewsModel::m_ContentIsRead},
        {"IsReaded", &MyNewsModel::m_IsReaded},
        {"IsChecked", &MyNewsModel::m_IsChecked},
    };
    return table;
}

} // namespace oscava
