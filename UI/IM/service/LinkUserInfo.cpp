/*
 * Fills a contact from JSON through one of two key tables that lead to the same members, so the
 * rest of the code sees one shape whichever reply it came from.
 */
#include "UI/IM/service/LinkUserInfo.h"

LinkUserInfo::LinkUserInfo(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

LinkUserInfo LinkUserInfo::fromAdapterServer(const nlohmann::json& dict) {
    LinkUserInfo info;
    PXRecordRule::fill(info, dict, adapterServerFields());
    return info;
}

// Neither table has a row for m_userType, so a contact built from JSON keeps it empty until
// setUserType.
std::span<const PXRecordField<LinkUserInfo>> LinkUserInfo::fields() {
    static constexpr PXRecordField<LinkUserInfo> table[] = {
        {"user_id", &LinkUserInfo::m_userId},
        {"name", &LinkUserInfo::m_name},
        {"head", &LinkUserInfo::m_head},
        {"onLine", &LinkUserInfo::m_onLine},
    };
    return table;
}

std::span<const PXRecordField<LinkUserInfo>> LinkUserInfo::adapterServerFields() {
    static constexpr PXRecordField<LinkUserInfo> table[] = {
        {"briskUserId", &LinkUserInfo::m_userId},
        {"userName", &LinkUserInfo::m_name},
        {"headPic", &LinkUserInfo::m_head},
        {"onLine", &LinkUserInfo::m_onLine},
    };
    return table;
}
