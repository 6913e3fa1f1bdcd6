/*
 * Finds the module's entry function, calls it once and keeps the resulting network for the
 * process.
 */
#include "platform/HttpNetwork.h"

#include "platform/ModuleLibrary.h"

namespace platform::detail {

HttpNetwork* HttpNetwork::shared() {
    // A failed load is kept as null too, so later calls do not try again.
    static HttpNetwork* const network = [] {
        const auto entry =
            ModuleLibrary::entry<HttpNetworkEntry>({.environment = "ILANYI_HTTP_MODULE",
                                                    .fileName = "platform_http",
                                                    .builtPath = ILANYI_HTTP_MODULE,
                                                    .missing = HttpClient::kUnavailable},
                                                   kHttpNetworkEntryName);
        return entry ? entry() : nullptr;
    }();
    return network;
}

} // namespace platform::detail
