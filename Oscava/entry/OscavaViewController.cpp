#include "Oscava/entry/OscavaViewController.h"

#include "Oscava/net/CardServer.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

namespace oscava {

OscavaViewController::OscavaViewController(std::string ID, std::string cookie, std::string url)
    : m_ID(std::move(ID)), m_cookie(std::move(cookie)), m_url(std::move(url)) {
    if (!m_cookie.empty())
        platform::Log::markSecret(m_cookie);
}

void OscavaViewController::viewDidLoad() {
    if (m_ID.empty() || m_cookie.empty() || m_url.empty())
        return;
    auto& preferences = platform::Preferences::standard();
    preferences.setString(CardServer::kServerKey, m_url);
    CardServer::setSessionToken(m_cookie);
    preferences.removeObjectForKey(CardServer::kStoredTokenKey);
    // The card owner's numbers belong to whoever enters now: the home menu stores them again
    // once the card server names them, so a failed look-up never shows or sends an earlier
    // user's.
    CardServer::forgetOwner();

    auto screen = platform::ScreenFactory::make(m_ID + "ViewController");
    if (screen && navigationController())
        navigationController()->pushViewController(std::move(screen), true);
}

} // namespace oscava
