/*
 * Fills an address book entry from JSON through a table that pairs keys with members, and gives
 * its row a fixed height.
 */
#include "app/model/AddressBook.h"

AddressBook::AddressBook(const nlohmann::json& dict) {
    PXRecordRule::fill(*this, dict, fields());
}

// The height is 64 whatever the entry holds.
void AddressBook::countHeight() {
    setHeight(64);
}

// The table is static, so the returned span stays valid after the call.
std::span<const PXRecordField<AddressBook>> AddressBook::fields() {
    static constexpr PXRecordField<AddressBook> table[] = {
        {"userId", &AddressBook::m_userId},
        {"userName", &AddressBook::m_userName},
        {"deviceId", &AddressBook::m_deviceId},
        {"searchStr", &AddressBook::m_searchStr},
        {"uid", &AddressBook::m_uid},
        {"dzsfh", &AddressBook::m_dzsfh},
        {"ykth", &AddressBook::m_ykth},
        {"gh", &AddressBook::m_gh},
        {"xm", &AddressBook::m_xm},
        {"yddh", &AddressBook::m_yddh},
        {"dzyj", &AddressBook::m_dzyj},
    };
    return table;
}
