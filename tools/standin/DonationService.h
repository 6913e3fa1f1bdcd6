#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The donation endpoints of the main service: a new order, a donor's donations page by page with
// the totals of the paid ones, deleting an unpaid donation. Donations come from data/main and
// live in memory; a new order waits for payment.
class DonationService final {
public:
    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
