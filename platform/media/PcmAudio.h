#pragma once

#include "platform/media/AudioSink.h"

#include <cstdint>
#include <vector>

namespace platform {

// Signed 16-bit interleaved samples with their format.
struct PcmAudio {
    AudioFormat format;
    std::vector<std::int16_t> samples;

    // Seconds of sound; 0 without a format.
    double duration() const;
};

} // namespace platform
