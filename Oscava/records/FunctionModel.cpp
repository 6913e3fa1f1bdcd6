/*
 * Ties the reply keys of a menu entry to their fields; ClassUtils and Database both walk this
 * table.
 */
#include "Oscava/records/FunctionModel.h"

namespace oscava {

const PropertyTable<FunctionModel>& FunctionModel::properties() {
    // The order here is the column order of the FunctionModel table in SQL. Each name is also a
    // column name, so renaming one affects stores that already exist as well as the look-up in
    // replies.
    static const PropertyTable<FunctionModel> table{
        {"ID", &FunctionModel::m_ID},
        {"ParentID", &FunctionModel::m_ParentID},
        {"Name", &FunctionModel::m_Name},
        {"Code", &FunctionModel::m_Code},
        {"SchoolCode", &FunctionModel::m_SchoolCode},
        {"IsEnable", &FunctionModel::m_IsEnable},
        {"IsDisplay", &FunctionModel::m_IsDisplay},
        {"IsNeedLogin", &FunctionModel::m_IsNeedLogin},
        {"StartContext", &FunctionModel::m_StartContext},
        {"IconName", &FunctionModel::m_IconName},
        {"Orders", &FunctionModel::m_Orders},
        {"Paras", &FunctionModel::m_Paras},
        {"IsNeedPermission", &FunctionModel::m_IsNeedPermission},
        {"Childrens", &FunctionModel::m_Childrens},
        {"ClientType", &FunctionModel::m_ClientType},
    };
    return table;
}

} // namespace oscava
