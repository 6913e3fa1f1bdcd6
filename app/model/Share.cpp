/*
 * Fills the app version and sharing record from JSON through a table of eleven keys.
 */
#include "app/model/Share.h"

Share::Share(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

std::span<const PXRecordField<Share>> Share::fields() {
    // Keys such as "prcodePath" and "publistTime" are lookup names, so their spelling must follow
    // the JSON and not the dictionary.
    static constexpr PXRecordField<Share> table[] = {
        {"appUpdateId", &Share::m_appUpdateId}, {"versionCode", &Share::m_versionCode},
        {"versionName", &Share::m_versionName}, {"apkUrl", &Share::m_apkUrl},
        {"prcodePath", &Share::m_prcodePath},   {"shareContent", &Share::m_shareContent},
        {"changeLog", &Share::m_changeLog},     {"apkSize", &Share::m_apkSize},
        {"publistTime", &Share::m_publistTime}, {"publistType", &Share::m_publistType},
        {"remark", &Share::m_remark},
    };
    return table;
}
