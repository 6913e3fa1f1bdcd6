#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Hands addresses the app cannot open itself (tel:, telprompt:, sms:, mailto:, http:, https:)
// to a handler per scheme, and the app's own scheme to the application delegate. Every address
// offered is recorded, whether a handler took it or not; without a handler nothing pretends to
// dial or send.
class URLHandoff final {
public:
    // Answers whether the handler opened the address.
    using Handler = std::function<bool(const std::string& url)>;

    struct Record {
        std::string url;
        std::string scheme; // lower case
        bool opened = false;
    };

    // Replaces the handler of a scheme (lower or upper case); an empty handler removes it.
    // telprompt: falls back to the tel: handler when it has none of its own.
    static void setHandler(const std::string& scheme, Handler handler);
    static void removeAllHandlers();
    // The app's own URL scheme: its addresses go to Application::openURL.
    static void setAppScheme(const std::string& scheme);
    static const std::string& appScheme();

    static bool canOpenURL(const std::string& url);
    static bool openURL(const std::string& url);

    // The scheme of an address in lower case ("" when it has none).
    static std::string schemeOf(const std::string& url);
    // Whether a web view shows addresses of this scheme itself: http and https only.
    static bool isWebScheme(const std::string& scheme);
    // Whether a web page may go to the address: a web address, or one handed off (tel,
    // telprompt, sms, mailto, the app's own scheme). Never a local one (file, data, about,
    // javascript ...) nor an unknown scheme.
    static bool mayPageOpen(const std::string& url);

    static const std::vector<Record>& history();
    static void clearHistory();
};

} // namespace platform
