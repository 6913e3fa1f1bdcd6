/*
 * Routes an address by the scheme before its first colon: the app's own scheme goes to
 * Application, another one to the handler registered for it. The static methods share one State,
 * created on first use. Schemes are lowered both when stored and when read from an address, so
 * plain string comparison is enough. openURL logs an address nothing opened and adds each attempt
 * to the history.
 */
#include "platform/ui/URLHandoff.h"

#include "platform/Application.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace platform {
namespace {

struct State {
    std::map<std::string, URLHandoff::Handler> handlers;
    std::string appScheme = "tevoalipay";
    std::vector<URLHandoff::Record> history;
};

State& state() {
    static State s;
    return s;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

const URLHandoff::Handler* handlerFor(const std::string& scheme) {
    auto& handlers = state().handlers;
    auto it = handlers.find(scheme);
    // telprompt borrows the tel handler when it has none; tel never borrows from telprompt.
    if (it == handlers.end() && scheme == "telprompt")
        it = handlers.find("tel");
    return it == handlers.end() ? nullptr : &it->second;
}

} // namespace

void URLHandoff::setHandler(const std::string& scheme, Handler handler) {
    if (handler)
        state().handlers[lower(scheme)] = std::move(handler);
    else
        state().handlers.erase(lower(scheme));
}

void URLHandoff::removeAllHandlers() {
    state().handlers.clear();
}

void URLHandoff::setAppScheme(const std::string& scheme) {
    state().appScheme = lower(scheme);
}

const std::string& URLHandoff::appScheme() {
    return state().appScheme;
}

std::string URLHandoff::schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    const std::string scheme = url.substr(0, colon);
    // "SMS:123" gives "sms"; "1a:b" gives "" since a scheme starts with a letter, and "a/b:c"
    // gives "" for its slash. scheme[0] exists because the colon is not at 0.
    const bool valid = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                       std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                       });
    return valid ? lower(scheme) : std::string();
}

bool URLHandoff::isWebScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https";
}

bool URLHandoff::mayPageOpen(const std::string& url) {
    const std::string scheme = schemeOf(url);
    // The test for an empty scheme keeps an address without one from matching an empty app scheme.
    return isWebScheme(scheme) || scheme == "tel" || scheme == "telprompt" || scheme == "sms" ||
           scheme == "mailto" || (!scheme.empty() && scheme == state().appScheme);
}

bool URLHandoff::canOpenURL(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty())
        return false;
    return scheme == state().appScheme || handlerFor(scheme) != nullptr;
}

bool URLHandoff::openURL(const std::string& url) {
    const std::string scheme = schemeOf(url);
    bool opened = false;
    // The app's own scheme comes first, even when a handler is registered under the same name.
    if (!scheme.empty() && scheme == state().appScheme) {
        opened = Application::shared().openURL(url);
    } else if (const Handler* handler = scheme.empty() ? nullptr : handlerFor(scheme)) {
        const Handler keep = *handler; // the handler may replace itself
        opened = keep(url);
    }
    if (!opened)
        Log::debug("No handler opened the address " + url);
    // Recorded after the handler has run, so addresses opened from inside it stand earlier in the
    // history.
    state().history.push_back({url, scheme, opened});
    return opened;
}

const std::vector<URLHandoff::Record>& URLHandoff::history() {
    return state().history;
}

void URLHandoff::clearHistory() {
    state().history.clear();
}

} // namespace platform
