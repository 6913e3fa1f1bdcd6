/*
 * Runs one card sign-in attempt as a chain of requests and replies. cardEntry() starts with the
 * token check or the card sign-in, the screen passes each reply to cardReply(), and success ends
 * in entryOneCard(). A refused token falls back to the card sign-in, so an attempt sends at most
 * two requests. m_pending is true from the start until the attempt opens the module or gives up.
 */
#include "app/account/CardSession.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/account/LoginSession.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/api/ReplyParser.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/Keychain.h"
#include "platform/Preferences.h"

#include <utility>

namespace {

std::string keptToken() {
    return platform::Preferences::standard().stringForKey(ReplyParser::kCardToken).value_or("");
}

} // namespace

CardSession::CardSession(NetworkProtocol& delegate, Steps steps)
    : m_delegate(delegate), m_steps(std::move(steps)) {}

void CardSession::cardEntry() {
    if (m_pending)
        return;
    m_pending = true;
    if (platform::Preferences::standard().stringForKey(ReplyParser::kCardToken))
        oneCardCheckToken();
    else
        oneCardLogin();
}

void CardSession::oneCardCheckToken() {
    gNetworkManager().oneCardCheckToken(keptToken(), &m_delegate);
    m_steps.wait("正在验证...");
}

void CardSession::oneCardLogin() {
    const auto user = gSetting().loginUser();
    const auto password = platform::Keychain::shared().read(LoginSession::kSentPasswordItem);
    if (!user || !password) {
        // Only a sign-in in the user centre keeps the password the card service needs: a user
        // without it is signed out and signs in again there, the account already filled in.
        m_pending = false;
        if (user)
            LoginSession::shared().signOut();
        // The account is empty when nobody is signed in.
        m_steps.signInAgain(user ? user->account() : std::string());
        return;
    }
    gNetworkManager().oneCardLogin(user->account(), *password, "UIAS", &m_delegate);
    m_steps.wait("一卡通登录...");
}

void CardSession::entryOneCard() {
    // Cleared before the token is looked at, so a new attempt can start whether or not there is
    // one.
    m_pending = false;
    const std::string token = keptToken();
    if (token.empty()) {
        Dialog::simpleToast(kCardSignInFailed);
        return;
    }
    m_steps.open(token);
}

void CardSession::cardReply(const NetworkHeader& header, bool succeeded) {
    if (succeeded) {
        entryOneCard();
    } else if (reqTypeOf(header) == ReqType::CardCheckToken) {
        // The attempt goes on, so m_pending stays set.
        oneCardLogin();
    } else {
        m_pending = false;
        // The reply's own text comes first; the general text appears only when the reply has no
        // msg either.
        if (const std::string* text = header.dataText(); text && !text->empty())
            Dialog::simpleToast(*text);
        else if (header.msg().empty())
            Dialog::simpleToast(kCardSignInFailed);
    }
}
