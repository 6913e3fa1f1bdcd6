/*
 * Ties each JSON key of a transaction to the member that holds it, so that code filling a record
 * can walk the table instead of naming every field.
 */
#include "Oscava/records/AWeekAndHistoryModel.h"

namespace oscava {

const PropertyTable<AWeekAndHistoryModel>& AWeekAndHistoryModel::properties() {
    // Built once, on the first call, and shared by all records: it holds member pointers, not
    // values, so it needs a record to read or write through.
    static const PropertyTable<AWeekAndHistoryModel> table{
        {"AccAmt", &AWeekAndHistoryModel::m_AccAmt},
        {"AccTypeName", &AWeekAndHistoryModel::m_AccTypeName},
        {"Account", &AWeekAndHistoryModel::m_Account},
        {"CardBalance", &AWeekAndHistoryModel::m_CardBalance},
        {"ConsumeType", &AWeekAndHistoryModel::m_ConsumeType},
        {"EffectDate", &AWeekAndHistoryModel::m_EffectDate},
        {"FromJnNumber", &AWeekAndHistoryModel::m_FromJnNumber},
        {"JnDateTime", &AWeekAndHistoryModel::m_JnDateTime},
        {"PosCode", &AWeekAndHistoryModel::m_PosCode},
        {"MercAccount", &AWeekAndHistoryModel::m_MercAccount},
        {"MercName", &AWeekAndHistoryModel::m_MercName},
        {"SysCode", &AWeekAndHistoryModel::m_SysCode},
        {"SysName", &AWeekAndHistoryModel::m_SysName},
        {"TranAmt", &AWeekAndHistoryModel::m_TranAmt},
        {"TranName", &AWeekAndHistoryModel::m_TranName},
    };
    return table;
}

} // namespace oscava
