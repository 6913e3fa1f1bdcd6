/*
 * Lists which reply key belongs to which field of a notice type. The table is built on the first
 * call and the same object is returned from then on.
 */
#include "Oscava/standalone/CardNoticeTypeModel.h"

namespace oscava {

const PropertyTable<CardNoticeTypeModel>& CardNoticeTypeModel::properties() {
    // Each entry pairs a key with a pointer to member, so renaming a member leaves the key alone.
    // The key is the spelling matched against the reply and has to stay as the server writes it,
    // capitals included.
    static const PropertyTable<CardNoticeTypeModel> table{
        {"ID", &CardNoticeTypeModel::m_ID},
        {"Name", &CardNoticeTypeModel::m_Name},
        {"CreateTime", &CardNoticeTypeModel::m_CreateTime},
        {"Date", &CardNoticeTypeModel::m_Date},
        {"StrCreateTime", &CardNoticeTypeModel::m_StrCreateTime},
        {"ParentID", &CardNoticeTypeModel::m_ParentID},
        {"Code", &CardNoticeTypeModel::m_Code},
        {"OrderID", &CardNoticeTypeModel::m_OrderID},
        {"IsNeedImg", &CardNoticeTypeModel::m_IsNeedImg},
        {"IsNeedAttach", &CardNoticeTypeModel::m_IsNeedAttach},
        {"IsOutsideUrl", &CardNoticeTypeModel::m_IsOutsideUrl},
        {"Creator", &CardNoticeTypeModel::m_Creator},
        {"IsDisplay", &CardNoticeTypeModel::m_IsDisplay},
        {"IsForAllSystem", &CardNoticeTypeModel::m_IsForAllSystem},
        {"IsNeedValidateTime", &CardNoticeTypeModel::m_IsNeedValidateTime},
        {"IsNeedOrder", &CardNoticeTypeModel::m_IsNeedOrder},
        {"IsDefaultTemplate", &CardNoticeTypeModel::m_IsDefaultTemplate},
    };
    return table;
}

} // namespace oscava
