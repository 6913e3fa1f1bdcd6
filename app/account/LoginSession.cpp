/*
 * Holds the app's one sign-in session, from the request to the sign-out. send() remembers the
 * newest request in m_latest, and storeUser() accepts only the reply to that request before it
 * sets the signed-in user. After that, didAutoSignIn() connects the chat at once, while
 * didSignIn() keeps the password and requests the contacts, whose reply in networkFinished()
 * connects the chat. signOut() undoes this state and also runs when the chat service calls for it
 * or another user signs in.
 */
#include "app/account/LoginSession.h"

#include "Oscava/net/CardServer.h"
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

LoginSession::LoginSession() {
    IMMessageManager::shareMessageInstance().setSignOutHandler([this] { signOut(); });
}

LoginSession::~LoginSession() {
    // The handler holds this object's address, so it is taken back before the object goes.
    IMMessageManager::shareMessageInstance().setSignOutHandler({});
}

LoginSession& LoginSession::shared() {
    static LoginSession session;
    return session;
}

bool LoginSession::isSignedIn() {
    const auto user = gSetting().loginUser();
    // A user record with an empty id counts as not signed in.
    return user && !user->userId().empty();
}

std::shared_ptr<NetworkHeader>
LoginSession::login(const std::string& account, const std::string& pwd, NetworkProtocol* delegate) {
    return send({account, pwd}, pwd, delegate);
}

std::shared_ptr<NetworkHeader> LoginSession::send(const Credentials& credentials,
                                                  std::optional<std::string> keptPwd,
                                                  NetworkProtocol* delegate) {
    // An earlier request is cancelled first, so only one sign-in is ever awaited.
    cancelSignIn();
    auto header = gNetworkManager().login(credentials.account, credentials.pwd, delegate);
    // Without a header m_latest stays empty, as cancelSignIn() left it.
    if (header)
        m_latest = {header, std::move(keptPwd)};
    return header;
}

void LoginSession::cancelSignIn() {
    // The session does not keep the request alive; one that is already gone needs no cancelling.
    if (const auto pending = m_latest.header.lock()) {
        platform::Log::debug("the sign-in on its way is cancelled");
        gNetworkManager().cancelHeader(pending);
    }
    m_latest = {};
}

bool LoginSession::isLatest(const NetworkHeader& header) const {
    // An empty or expired entry yields null, which no header's address equals, so such a reply is
    // never the latest.
    return m_latest.header.lock().get() == &header;
}

std::optional<LoginSession::Credentials> LoginSession::automaticCredentials() {
    auto& store = platform::Preferences::standard();
    // The switch, the account and the password must all be there; the first one missing ends the
    // automatic sign-in.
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
    // No password is handed on to be kept, so the item for the card service stays as it is.
    return send(*credentials, std::nullopt, delegate);
}

bool LoginSession::rememberPassword(const std::string& pwd) {
    return platform::Keychain::shared().write(AccountKeys::kUserPwd, pwd);
}

void LoginSession::rememberAccount(const std::optional<std::string>& account) {
    auto& store = platform::Preferences::standard();
    // The presence of an account is also the value of the remember switch.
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
    // The kept password may belong to the previous account, and automaticCredentials() would pair
    // it with the new name.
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
    // Each item changes only if it belongs to the account concerned: the remembered password by
    // the remembered account, the sent one by the signed-in user.
    const std::pair<const char*, bool> items[] = {
        {AccountKeys::kUserPwd, rememberedAccount() == remembered},
        {kSentPasswordItem, user && user->account() == account}};
    // The read limits this to replacing: a password that was not kept before is not created here.
    for (const auto& [item, owned] : items)
        if (owned && keychain.read(item))
            keychain.write(item, pwd);
}

std::shared_ptr<User> LoginSession::storeUser(const NetworkHeader& header) {
    if (!isLatest(header)) {
        platform::Log::debug("sign-in reply dropped: a later sign-in or a sign-out replaced it");
        return nullptr;
    }
    // Cleared before the signOut() below, whose cancelSignIn() would otherwise cancel the very
    // request being handled.
    m_latest = {};
    // A reply of another type yields no user and is turned away like an empty one.
    auto user = reqTypeOf(header) == ReqType::Login ? header.dataRecord<User>() : nullptr;
    if (!user || user->userId().empty()) {
        platform::Log::debug("sign-in reply without a user");
        return nullptr;
    }
    // One signed-in user at a time: whoever is signed in as someone else leaves first.
    if (const auto before = gSetting().loginUser(); before && before->userId() != user->userId())
        signOut();
    // Must follow signOut(), which ends by setting the user to null.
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
    // Copied first because storeUser() empties m_latest.
    const auto sentPassword = m_latest.pwd; // storeUser() stores only the latest sign-in
    auto user = storeUser(header);
    if (!user)
        return nullptr;
    // CardSession::oneCardLogin() reads this item. It is written only once the reply has been
    // accepted.
    if (sentPassword)
        platform::Keychain::shared().write(kSentPasswordItem, *sentPassword);
    ReConnectManager().startReconnetThread();
    platform::NotificationCenter::defaultCenter().post(kScheduleDataCheck);
    // The session is the delegate here, so the reply arrives in networkFinished().
    gNetworkManager().getAlumnus(user->userId(), this);
    return user;
}

void LoginSession::signOut() {
    // A sign-in on its way and a contact reply still on its way belong to before the sign-out
    cancelSignIn();
    gNetworkManager().unregistNetwork(this);
    auto& store = platform::Preferences::standard();
    // Without a kept token the next card entry starts with a full card sign-in.
    store.removeObjectForKey(ReplyParser::kCardToken);
    oscava::CardServer::forgetOwner();
    store.synchronize();
    auto& chat = IMMessageManager::shareMessageInstance();
    // networkFinished() connects only at status "0", so this lets the next sign-in connect again.
    chat.setOnlineStatus("0");
    chat.disconnect();
    gSetting().imLinkManInfo().clear();
    gSetting().imGroupInfo().clear();
    gSetting().alumnsList().clear();
    // Last: whoever hears of it finds the session over
    gSetting().setLoginUser(nullptr);
}

void LoginSession::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header || reqTypeOf(*header) != ReqType::Alumnus)
        return;
    const auto* sections = header->dataList<AlumniTouchInfo>();
    // An empty contact list files nothing, but the chat below is still connected.
    if (sections && !sections->empty())
        ContactFiling::file(*sections);
    auto& chat = IMMessageManager::shareMessageInstance();
    if (chat.onlineStatus() == "0")
        chat.connect();
}

// A failed contact request leaves the sign-in standing.
void LoginSession::networkFailed(const std::shared_ptr<NetworkHeader>&) {}
