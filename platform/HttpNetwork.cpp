#include "platform/HttpNetwork.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"

namespace platform::detail {

HttpNetwork* HttpNetwork::shared() {
    static HttpNetwork* const network = []() -> HttpNetwork* {
        const auto entry = reinterpret_cast<HttpNetworkEntry>(
            ModuleLibrary::entry({.environment = "ILANYI_HTTP_MODULE",
                                  .fileName = "platform_http",
                                  .builtPath = ILANYI_HTTP_MODULE},
                                 kHttpNetworkEntryName));
        if (!entry) {
            Log::debug("The network library could not be loaded");
            return nullptr;
        }
        return entry();
    }();
    return network;
}

} // namespace platform::detail
