/*
 * Fills a message body from JSON through a table of keys and members.
 */
#include "UI/IM/service/ResolveMsgText.h"

ResolveMsgText::ResolveMsgText(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<ResolveMsgText>> ResolveMsgText::fields() {
    // Each key is spelled like its member without the m_ prefix, s_name included.
    static constexpr PXRecordField<ResolveMsgText> table[] = {
        {"mt", &ResolveMsgText::m_mt},         {"rt", &ResolveMsgText::m_rt},
        {"mi", &ResolveMsgText::m_mi},         {"du", &ResolveMsgText::m_du},
        {"s_name", &ResolveMsgText::m_s_name}, {"nid", &ResolveMsgText::m_nid},
        {"suid", &ResolveMsgText::m_suid},
    };
    return table;
}
