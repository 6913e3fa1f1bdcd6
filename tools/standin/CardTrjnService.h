#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The card service's transaction queries and subsidy transactions, from the sample data under
// the card data folder; transactions are dated relative to today.
class CardTrjnService final {
public:
    static void install(StandinServer& server, const std::filesystem::path& dataDirectory,
                        const std::string& token);
};

} // namespace standin
