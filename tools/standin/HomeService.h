#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The home screen's endpoints of the main service: the adverts with their pictures and pages,
// the server menu and the crash upload. Adverts and menu come from data/main.
class HomeService final {
public:
    // The mail bridge base's path and the panorama page's path on the same server.
    static constexpr const char* kMailBridgeBase = "/portal";
    static constexpr const char* kPanorama = "/pages/panorama.html";

    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path). Advert
    // pictures and pages whose addresses begin with "/" are served by the server itself.
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
