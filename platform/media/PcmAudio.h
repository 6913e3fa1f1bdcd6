#pragma once

#include "platform/media/AudioSink.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Signed 16-bit interleaved samples with their format.
struct PcmAudio {
    AudioFormat format;
    std::vector<std::int16_t> samples;

    // Seconds of sound; 0 without a format.
    double duration() const;
    // The samples of little-endian 16-bit bytes (an odd last byte is left out).
    static PcmAudio fromBytes(const AudioFormat& format, std::string_view bytes);
};

} // namespace platform
