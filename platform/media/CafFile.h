#pragma once

#include "platform/media/PcmAudio.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Core Audio Format files of 16-bit little-endian linear PCM: what the recorder writes.
class CafFile final {
public:
    // The file header, the "desc" chunk and the "data" chunk's header for dataBytes bytes of
    // samples (-1: not known yet, the data runs to the end of the file).
    static std::string header(const AudioFormat& format, std::int64_t dataBytes);
    // The sound of such a file: the "caff" header and every chunk up to the audio data skipped.
    // Nothing for another format or a chunk that runs past the end.
    static std::optional<PcmAudio> read(std::string_view bytes);
};

} // namespace platform
