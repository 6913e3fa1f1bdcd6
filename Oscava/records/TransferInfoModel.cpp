/*
 * Ties the JSON keys of a transfer reply to their fields, in a table built once and shared by
 * later calls.
 */
#include "Oscava/records/TransferInfoModel.h"

namespace oscava {

const PropertyTable<TransferInfoModel>& TransferInfoModel::properties() {
    static const PropertyTable<TransferInfoModel> table{
        {"limit", &TransferInfoModel::m_limit},
        {"isNeedBankNo", &TransferInfoModel::m_isNeedBankNo},
        {"isNeedBankPwd", &TransferInfoModel::m_isNeedBankPwd},
    };
    return table;
}

} // namespace oscava
