/*
 * Ties the four reply keys of a type entry to their fields, so that ClassUtils::getModel can fill
 * them by name.
 */
#include "Oscava/records/CommonTypeModel.h"

namespace oscava {

const PropertyTable<CommonTypeModel>& CommonTypeModel::properties() {
    static const PropertyTable<CommonTypeModel> table{
        {"ID", &CommonTypeModel::m_ID},
        {"Value", &CommonTypeModel::m_Value},
        {"Code", &CommonTypeModel::m_Code},
        {"Name", &CommonTypeModel::m_Name},
    };
    return table;
}

} // namespace oscava
