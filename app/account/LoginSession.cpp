#include "app/account/LoginSession.h"

#include "PXLibrary/NetworkHeader.h"
#include "UI/IM/service/ContactFiling.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/ReConnectManager.h"
#include "app/account/AccountKeys.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/model/AlumniTouchInfo.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/Keychain.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

#include <algorithm>

LoginSession::LoginSession() {
    IMMessageManager::shareMessageInstance().setSignOutHandler([this] { signOut(); });
}

LoginSession::~LoginSession() {
    IMMessageManager::shareMessageInstance().setSignOutHandler({});
}

LoginSession& LoginSession::shared() {
    static LoginSession session;
    return session;
}

bool LoginSession::isSignedIn() {
    const auto user = gSetting().loginUser();
    return user && !user->userId().empty();
}

std::shared_ptr<NetworkHeader>
LoginSession::login(const std::string& account, const std::string& pwd, NetworkProtocol* delegate) {
    std::erase_if(m_sentPasswords, [](const auto& entry) { return entry.first.expired(); });
    auto header = gNetworkManager().login(account, pwd, delegate);
    if (header)
        m_sentPasswords.emplace_back(header, pwd);
    return header;
}

std::optional<std::string> LoginSession::takeSentPassword(const NetworkHeader& header) {
    const auto found =
        std::find_if(m_sentPasswords.begin(), m_sentPasswords.end(),
                     [&](const auto& entry) { return entry.first.lock().get() == &header; });
    if (found == m_sentPasswords.end())
        return std::nullopt;
    auto password = std::move(found->second);
    m_sentPasswords.erase(found);
    return password;
}

std::optional<LoginSession::Credentials> LoginSession::automaticCredentials() {
    auto& store = platform::Preferences::standard();
    if (!store.boolForKey(AccountKeys::kAutoLogin))
        return std::nullopt;
    auto account = store.stringForKey(AccountKeys::kUserName);
    if (!account)
        return std::nullopt;
    auto pwd = platform::Keychain::shared().read(AccountKeys::kUserPwd);
    if (!pwd)
        return std::nullopt;
    return Credentials{std::move(*account), std::move(*pwd)};
}

std::shared_ptr<NetworkHeader> LoginSession::autoLogin(NetworkProtocol* delegate) {
    const auto credentials = automaticCredentials();
    if (!credentials)
        return nullptr;
    return gNetworkManager().login(credentials->account, credentials->pwd, delegate);
}

bool LoginSession::rememberPassword(const std::string& pwd) {
    return platform::Keychain::shared().write(AccountKeys::kUserPwd, pwd);
}

void LoginSession::rememberAccount(const std::optional<std::string>& account) {
    auto& store = platform::Preferences::standard();
    store.setBool(AccountKeys::kRemember, account.has_value());
    if (account) {
        store.setString(AccountKeys::kUserName, *account);
    } else {
        store.removeObjectForKey(AccountKeys::kUserName);
        forgetPassword();
    }
    store.synchronize();
}

void LoginSession::setAutomatic(bool automatic) {
    auto& store = platform::Preferences::standard();
    store.setBool(AccountKeys::kAutoLogin, automatic);
    store.synchronize();
}

void LoginSession::rememberNewAccount(const std::string& account) {
    auto& store = platform::Preferences::standard();
    store.setString(AccountKeys::kUserName, account);
    store.synchronize();
    forgetPassword();
}

void LoginSession::forgetPassword() {
    platform::Keychain::shared().remove(AccountKeys::kUserPwd);
}

std::optional<std::string> LoginSession::rememberedAccount() {
    return platform::Preferences::standard().stringForKey(AccountKeys::kUserName);
}

void LoginSession::replacePassword(const std::string& account, const std::string& pwd,
                                   const std::optional<std::string>& remembered) {
    auto& keychain = platform::Keychain::shared();
    const auto user = gSetting().loginUser();
    const std::pair<const char*, bool> items[] = {
        {AccountKeys::kUserPwd, rememberedAccount() == remembered},
        {kSentPasswordItem, user && user->account() == account}};
    for (const auto& [item, owned] : items)
        if (owned && keychain.read(item))
            keychain.write(item, pwd);
}

std::shared_ptr<User> LoginSession::storeUser(const NetworkHeader& header) {
    auto user = reqTypeOf(header) == ReqType::Login ? header.dataRecord<User>() : nullptr;
    if (!user || user->userId().empty()) {
        platform::Log::debug("sign-in reply without a user");
        return nullptr;
    }
    gSetting().setLoginUser(user);
    return user;
}

std::shared_ptr<User> LoginSession::didAutoSignIn(const NetworkHeader& header) {
    auto user = storeUser(header);
    if (!user)
        return nullptr;
    IMMessageManager::shareMessageInstance().connect();
    platform::NotificationCenter::defaultCenter().post(kScheduleDataCheck);
    return user;
}

std::shared_ptr<User> LoginSession::didSignIn(const NetworkHeader& header) {
    const auto sentPassword = takeSentPassword(header);
    auto user = storeUser(header);
    if (!user)
        return nullptr;
    if (sentPassword)
        platform::Keychain::shared().write(kSentPasswordItem, *sentPassword);
    ReConnectManager().startReconnetThread();
    platform::NotificationCenter::defaultCenter().post(kScheduleDataCheck);
    gNetworkManager().getAlumnus(user->userId(), this);
    return user;
}

void LoginSession::signOut() {
    // A contact reply still on its way belongs to the user who leaves
    gNetworkManager().unregistNetwork(this);
    gSetting().setLoginUser(nullptr);
    auto& store = platform::Preferences::standard();
    if (store.objectForKey(ReplyParser::kCardToken)) {
        store.removeObjectForKey(ReplyParser::kCardToken);
        store.synchronize();
    }
    auto& chat = IMMessageManager::shareMessageInstance();
    chat.setOnlineStatus("0");
    chat.disconnect();
    gSetting().imLinkManInfo().clear();
    gSetting().imGroupInfo().clear();
    gSetting().alumnsList().clear();
}

void LoginSession::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header || reqTypeOf(*header) != ReqType::Alumnus)
        return;
    const auto* sections = header->dataList<AlumniTouchInfo>();
    if (sections && !sections->empty())
        ContactFiling::file(*sections);
    auto& chat = IMMessageManager::shareMessageInstance();
    if (chat.onlineStatus() == "0")
        chat.connect();
}

void LoginSession::networkFailed(const std::shared_ptr<NetworkHeader>&) {}
