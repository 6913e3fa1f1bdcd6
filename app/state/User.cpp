#include "app/state/User.h"

#include <array>

std::span<const PXRecordField<User>> User::storedFields() {
    static const std::array<PXRecordField<User>, 13> fields{{
        {"userId", &User::m_userId},
        {"account", &User::m_account},
        {"name", &User::m_name},
        {"head", &User::m_head},
        {"sex", &User::m_sex},
        {"inYear", &User::m_inYear},
        {"roleType", &User::m_roleType},
        {"registerType", &User::m_registerType},
        {"createTime", &User::m_createTime},
        {"updateTime", &User::m_updateTime},
        {"cookiesID", &User::m_cookiesID},
        {"mailuserid", &User::m_mailuserid},
        {"domain", &User::m_domain},
    }};
    return fields;
}

User::User(const nlohmann::json& dict)
    : m_passwd(PXRecordRule::text(dict, "passwd")),
      m_password(PXRecordRule::text(dict, "password")) {
    PXRecordRule::fill<User>(*this, dict, storedFields());
}

nlohmann::json User::toDict() const {
    return PXRecordRule::toDict<User>(*this, storedFields());
}
