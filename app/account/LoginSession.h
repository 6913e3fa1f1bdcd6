#pragma once

#include "PXLibrary/NetworkProtocol.h"

#include <memory>
#include <optional>
#include <string>

class NetworkHeader;
class User;

// The signed-in side of the app, which outlives the screen that signed the user in: after a
// sign-in it keeps the user and the password, starts the chat watchdog, loads the contacts into
// the app-wide state and the chat store and connects the chat client; every sign-out goes
// through signOut(), the chat client's forced one included once the session exists (made at
// launch). Only the latest sign-in counts: a new one, automatic or by hand, and a sign-out cancel
// the one on its way, whose reply then reaches nobody, and a reply to any other stores nothing.
// Main thread.
class LoginSession final : public NetworkProtocol {
public:
    static LoginSession& shared();
    ~LoginSession() override;

    // A login user with a non-empty userId is stored.
    static bool isSignedIn();

    struct Credentials {
        std::string account;
        std::string pwd;
    };
    // The remembered account and password (AccountKeys) when the automatic switch is
    // on and both are remembered: what an automatic sign-in sends.
    static std::optional<Credentials> automaticCredentials();
    // Sends the automatic sign-in (ReqType::Login) for delegate when automaticCredentials()
    // gives one; no password is kept with it. Nothing sent: nullptr.
    std::shared_ptr<NetworkHeader> autoLogin(NetworkProtocol* delegate);

    // The remember-me data of the sign-in form (AccountKeys), each write stored at once.
    // Keeps pwd as the remembered password; false when the keychain refuses it.
    static bool rememberPassword(const std::string& pwd);
    // The remember switch on with account remembered; nothing: the switch off and the account
    // and the password forgotten.
    static void rememberAccount(const std::optional<std::string>& account);
    static void setAutomatic(bool automatic);
    // A new account fills the form next time, without a remembered password.
    static void rememberNewAccount(const std::string& account);
    static void forgetPassword();
    // The account remembered with the remembered password, or nothing.
    static std::optional<std::string> rememberedAccount();
    // account's changed password replaces the remembered one while rememberedAccount() is still
    // remembered (as it was when the change went out), and the one kept for the card service
    // while account is signed in.
    static void replacePassword(const std::string& account, const std::string& pwd,
                                const std::optional<std::string>& remembered);

    // Sends the sign-in (ReqType::Login) for delegate and keeps the password sent with it.
    std::shared_ptr<NetworkHeader> login(const std::string& account, const std::string& pwd,
                                         NetworkProtocol* delegate);
    // A successful reply to the latest sign-in sent by login(): stores the user, keeps the
    // password sent in the keychain item kSentPasswordItem, starts the watchdog, posts
    // kScheduleDataCheck and asks for the contacts. Returns the stored user; nothing (and nothing
    // stored) for a reply without one or to another sign-in.
    std::shared_ptr<User> didSignIn(const NetworkHeader& header);

    // A successful reply to the latest sign-in sent by autoLogin() (the home screen's): stores the
    // user, connects the chat client and posts kScheduleDataCheck; no password is kept, no
    // contacts are asked for. Returns the stored user; nothing (and nothing stored) for a reply
    // without one or to another sign-in.
    std::shared_ptr<User> didAutoSignIn(const NetworkHeader& header);

    // Cancels the sign-in on its way; removes the card session token and the card owner's
    // numbers, takes the chat client offline and disconnects it, empties the contacts, groups
    // and contact sections of the app-wide state, and last removes the login user, which tells
    // the screens (SignedInScreen::kSignedInUserChanged).
    void signOut();

    // The contact reply (ReqType::Alumnus).
    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    // A failed contact request changes nothing; the watchdog connects the chat client later.
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    static constexpr const char* kScheduleDataCheck = "schedule_data_check";
    static constexpr const char* kSentPasswordItem = "PassWord";

private:
    // The latest sign-in sent, until its reply is stored or another sign-in or a sign-out
    // replaces it.
    struct SignIn {
        std::weak_ptr<NetworkHeader> header;
        std::optional<std::string> pwd; // the password to keep for the card service
    };

    LoginSession();
    std::shared_ptr<NetworkHeader> send(const Credentials& credentials,
                                        std::optional<std::string> keptPwd,
                                        NetworkProtocol* delegate);
    // The sign-in on its way is cancelled: no reply of it reaches anyone.
    void cancelSignIn();
    bool isLatest(const NetworkHeader& header) const;
    // Stores the user of a reply to the latest sign-in, which is then over, signing out first a
    // user of another id; nothing for a reply without a user or to another sign-in.
    std::shared_ptr<User> storeUser(const NetworkHeader& header);

    SignIn m_latest;
};
