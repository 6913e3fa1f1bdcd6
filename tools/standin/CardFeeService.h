#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The card service's fees: the pay types, campuses and buildings of the electricity and water
// fees with their payment, and the network fee's types, account check and payment.
class CardFeeService final {
public:
    static void install(StandinServer& server, const std::filesystem::path& dataDirectory,
                        const std::string& token);
};

} // namespace standin
