/*
 * Maps the card server's short keys to the record's fields; the table is a function-local static,
 * so the returned reference stays valid until the program ends.
 */
#include "Oscava/standalone/CardNoticeModel.h"

namespace oscava {

const PropertyTable<CardNoticeModel>& CardNoticeModel::properties() {
    static const PropertyTable<CardNoticeModel> table{
        {"FBXXID", &CardNoticeModel::m_FBXXID},
        {"BZ", &CardNoticeModel::m_BZ},
        {"NR", &CardNoticeModel::m_NR},
        {"CJSJ", &CardNoticeModel::m_CJSJ},
        {"FBZ", &CardNoticeModel::m_FBZ},
        {"FBJG", &CardNoticeModel::m_FBJG},
        {"FWCS", &CardNoticeModel::m_FWCS},
        {"Attachs", &CardNoticeModel::m_Attachs},
        {"ISCLICKED", &CardNoticeModel::m_ISCLICKED},
    };
    return table;
}

} // namespace oscava
