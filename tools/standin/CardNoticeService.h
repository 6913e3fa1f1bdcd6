#pragma once

#include <filesystem>

#include "tools/standin/StandinServer.h"

namespace standin {

// The card firm's notices by type with their pages under "/infopub/", and its latest version.
class CardNoticeService final {
public:
    static void install(StandinServer& server, const std::filesystem::path& dataDirectory);
};

} // namespace standin
