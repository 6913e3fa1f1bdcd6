/*
 * Maps four key names to the record's fields in a single table, created on first use and then
 * shared.
 */
#include "Oscava/standalone/LoginTypeModel.h"

namespace oscava {

const PropertyTable<LoginTypeModel>& LoginTypeModel::properties() {
    static const PropertyTable<LoginTypeModel> table{
        {"ID", &LoginTypeModel::m_ID},
        {"Value", &LoginTypeModel::m_Value},
        {"Code", &LoginTypeModel::m_Code},
        {"Name", &LoginTypeModel::m_Name},
    };
    return table;
}

} // namespace oscava
