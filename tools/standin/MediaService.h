#pragma once

#include <filesystem>

#include "tools/standin/StandinServer.h"

namespace standin {

// The chat media server: "/upload" keeps a picture ("im_up_file") or a voice file
// ("im_up_voice") for the life of the server and answers its address ("fileUrl"); every other
// path serves a kept file or a sample file of the data folder (data/media).
class MediaService final {
public:
    static std::filesystem::path defaultDataDirectory();
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory());
};

} // namespace standin
