/*
 * Passes cookie calls on to the jar that the network module keeps, so this class holds no cookies
 * itself. The jar is looked up anew for each call; when the module cannot be loaded, reads give an
 * empty list and changes do nothing.
 */
#include "platform/HTTPCookieStorage.h"

#include "platform/HttpNetwork.h"

namespace platform {
namespace {
// The store, kept by the network module; none when that cannot be loaded.
detail::CookieJar* jar() {
    detail::HttpNetwork* network = detail::HttpNetwork::shared();
    return network ? &network->cookieJar() : nullptr;
}
} // namespace

HTTPCookieStorage& HTTPCookieStorage::shared() {
    static HTTPCookieStorage storage;
    return storage;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    auto* j = jar();
    return j ? j->cookies() : std::vector<HTTPCookie>{};
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const std::string& url) const {
    auto* j = jar();
    return j ? j->cookiesForURL(url) : std::vector<HTTPCookie>{};
}

// A cookie without a name is dropped silently.
void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    if (auto* j = jar(); j && !cookie.name.empty())
        j->setCookie(cookie);
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    if (auto* j = jar())
        j->deleteCookie(cookie);
}

void HTTPCookieStorage::deleteAllCookies() {
    // cookies() returns its own vector, so deleting from the jar while looping cannot upset the
    // iteration.
    if (auto* j = jar())
        for (const auto& cookie : j->cookies())
            j->deleteCookie(cookie);
}

int HTTPCookieStorage::addObserver(Observer observer) {
    auto* j = jar();
    return j ? j->addObserver(std::move(observer)) : 0;
}

void HTTPCookieStorage::removeObserver(int id) {
    if (auto* j = jar())
        j->removeObserver(id);
}

} // namespace platform
