/*
 * Fills a card account from one JSON object by giving PXRecordRule the key table of fields().
 */
#include "app/model/Balance.h"

Balance::Balance(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Balance>> Balance::fields() {
    // Two rows hold more than a key and a member: synctime adds "0", and id adds AnyValue, which
    // is the fourth item and so needs the "" before it.
    static constexpr PXRecordField<Balance> table[] = {
        {"account", &Balance::m_account},
        {"balance", &Balance::m_balance},
        {"cardid", &Balance::m_cardid},
        {"depcode", &Balance::m_depcode},
        {"flag", &Balance::m_flag},
        {"identityno", &Balance::m_identityno},
        {"lasttransact", &Balance::m_lasttransact},
        {"name", &Balance::m_name},
        {"schoolno", &Balance::m_schoolno},
        {"sex", &Balance::m_sex},
        {"synctime", &Balance::m_synctime, "0"},
        {"synctimeStr", &Balance::m_synctimeStr},
        {"userBindingTel", &Balance::m_userBindingTel},
        {"id", &Balance::m_bid, "", PXFieldRule::AnyValue},
    };
    return table;
}
