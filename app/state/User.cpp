/*
 * Converts the user record between JSON and members, with one table serving both directions, so a
 * field added to it is both read and written.
 */
#include "app/state/User.h"

std::span<const PXRecordField<User>> User::storedFields() {
    static constexpr PXRecordField<User> table[] = {
        {"createTime", &User::m_createTime}, {"updateTime", &User::m_updateTime},
        {"cookiesID", &User::m_cookiesID},   {"mailuserid", &User::m_mailuserid},
        {"domain", &User::m_domain},
    };
    return table;
}

User::User(const nlohmann::json& dict)
    : UserRecord(dict), m_passwd(PXRecordRule::text(dict, "passwd")),
      m_password(PXRecordRule::text(dict, "password")) {
    PXRecordRule::fill(*this, dict, storedFields());
}

nlohmann::json User::toDict() const {
    auto dict = UserRecord::toDict();
    dict.update(PXRecordRule::toDict(*this, storedFields()));
    return dict;
}
