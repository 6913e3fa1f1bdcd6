/*
 * Fills a card balance record from one JSON object through the key table of fields().
 */
#include "app/model/CardInfo.h"

CardInfo::CardInfo(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<CardInfo>> CardInfo::fields() {
    // Static, so the span handed to the constructor refers to a living array.
    static constexpr PXRecordField<CardInfo> table[] = {
        {"effectdate", &CardInfo::m_effectdate},
        {"sysname1", &CardInfo::m_sysname1},
        {"fcardBalance", &CardInfo::m_fcardBalance},
        {"ftranAmt", &CardInfo::m_ftranAmt},
    };
    return table;
}
