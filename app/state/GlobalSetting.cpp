/*
 * Keeps the login user, the auth-code record and the server menu in the preferences, with the auth
 * code itself in the keychain. Getters build new objects from the store, so a change to a returned
 * record lasts only once it goes through the setter. setLoginUser() is also where a change of user
 * is detected and announced to the screens, the crash recorder and the waiting writes.
 */
#include "app/state/GlobalSetting.h"

#include "app/state/CrashRecorder.h"

#include "PXLibrary/SignedInScreen.h"
#include "PXLibrary/WritesOnTheirWay.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

#include <optional>

namespace {
constexpr const char* kLoginUser = "loginUser";
constexpr const char* kGetAuthCode = "getAuthCode";
constexpr const char* kAllMenus = "allMenus";
// The auth code is a secret: it goes to the keychain, the rest of its record to the store.
constexpr const char* kSecurityCode = "securityCode";
constexpr const char* kAuthCodeSecret = "getAuthCode.securityCode";

// Writes the value under key, or removes the key for nothing; then synchronises.
void store(const char* key, const std::optional<nlohmann::json>& value) {
    // Shared by the setters, so each change is synchronised at once.
    auto& preferences = platform::Preferences::standard();
    if (value)
        preferences.setObject(key, *value);
    else
        preferences.removeObjectForKey(key);
    preferences.synchronize();
}

// Gives null for a missing key; otherwise Record is built from the stored JSON.
template <typename Record> std::shared_ptr<Record> storedRecord(const char* key) {
    const auto stored = platform::Preferences::standard().objectForKey(key);
    if (!stored)
        return nullptr;
    return std::make_shared<Record>(*stored);
}
} // namespace

std::shared_ptr<User> GlobalSetting::loginUser() const {
    return storedRecord<User>(kLoginUser);
}

std::string GlobalSetting::loginUserId() const {
    const auto user = loginUser();
    return user ? user->userId() : std::string();
}

// The userIds decide what is told. From "7" to "8" both calls below run; from "7" to nobody only
// the notification; from nobody to "8" only the writes. Storing "7" over "7" just updates the
// record.
void GlobalSetting::setLoginUser(const std::shared_ptr<User>& user) {
    // Read before the store is overwritten, as the leaving userId cannot be found afterwards.
    const auto before = loginUser();
    const std::string leaving = before ? before->userId() : std::string();
    store(kLoginUser, user ? std::optional(user->toDict()) : std::nullopt);
    // Has to follow the store, because the recorder reads the login user back from there. The
    // observers told below also find the new state.
    CrashRecorder::refreshContext();
    const std::string arriving = user ? user->userId() : std::string();
    if (!leaving.empty() && leaving != arriving)
        platform::NotificationCenter::defaultCenter().post(SignedInScreen::kSignedInUserChanged);
    if (!arriving.empty() && arriving != leaving)
        WritesOnTheirWay::shared().signedInUserChanged();
}

std::shared_ptr<ResetPassword> GlobalSetting::getAuthCode() const {
    auto record = storedRecord<ResetPassword>(kGetAuthCode);
    // Puts the secret back into the record; without a keychain entry the code is empty.
    if (record)
        record->setSecurityCode(platform::Keychain::shared().read(kAuthCodeSecret).value_or(""));
    return record;
}

void GlobalSetting::setGetAuthCode(const std::shared_ptr<ResetPassword>& record) {
    auto& keychain = platform::Keychain::shared();
    if (!record) {
        keychain.remove(kAuthCodeSecret);
        store(kGetAuthCode, std::nullopt);
        return;
    }
    nlohmann::json dict = record->toDict();
    // Keeps the code out of the preferences, where the rest of the record goes.
    dict.erase(kSecurityCode);
    // An empty code removes the old secret; otherwise getAuthCode() would join the previous code
    // to this record.
    if (record->securityCode().empty())
        keychain.remove(kAuthCodeSecret);
    else
        keychain.write(kAuthCodeSecret, record->securityCode());
    store(kGetAuthCode, dict);
}

// Entries that are not objects are skipped, and a value that is not an array counts as no menu.
std::vector<std::shared_ptr<Menu>> GlobalSetting::allMenus() const {
    std::vector<std::shared_ptr<Menu>> menus;
    const auto stored = platform::Preferences::standard().objectForKey(kAllMenus);
    if (!stored || !stored->is_array())
        return menus;
    for (const auto& dict : *stored) {
        if (dict.is_object())
            menus.push_back(std::make_shared<Menu>(dict));
    }
    return menus;
}

// Null menus are left out. An empty list is stored as an empty array, and the key stays.
void GlobalSetting::setAllMenus(const std::vector<std::shared_ptr<Menu>>& menus) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& menu : menus) {
        if (menu)
            list.push_back(menu->toDictionary());
    }
    store(kAllMenus, list);
}

GlobalSetting& gSetting() {
    // Built at the first call; the language makes this initialisation thread-safe.
    static GlobalSetting setting;
    return setting;
}
