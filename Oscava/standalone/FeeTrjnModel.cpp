/*
 * Ties nine key names to the record's JSON fields through pointers to members, in one table that
 * is built on the first call to properties() and shared by later calls.
 */
#include "Oscava/standalone/FeeTrjnModel.h"

namespace oscava {

const PropertyTable<FeeTrjnModel>& FeeTrjnModel::properties() {
    static const PropertyTable<FeeTrjnModel> table{
        {"SN", &FeeTrjnModel::m_SN},
        {"Code", &FeeTrjnModel::m_Code},
        {"NameMemo", &FeeTrjnModel::m_NameMemo},
        {"Amount", &FeeTrjnModel::m_Amount},
        {"PayState", &FeeTrjnModel::m_PayState},
        {"FeeState", &FeeTrjnModel::m_FeeState},
        {"CreateTime", &FeeTrjnModel::m_CreateTime},
        {"Date", &FeeTrjnModel::m_Date},
        {"StrCreateTime", &FeeTrjnModel::m_StrCreateTime},
    };
    return table;
}

} // namespace oscava
