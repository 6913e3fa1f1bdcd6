/*
 * Computes the length of interleaved PCM and builds it from raw bytes.
 */
#include "platform/media/PcmAudio.h"

#include <cstring>

namespace platform {

double PcmAudio::duration() const {
    if (format.sampleRate <= 0 || format.channels <= 0)
        return 0;
    // The sample count covers all channels: 32000 stereo samples at 16000 Hz last one second.
    return static_cast<double>(samples.size()) / format.channels / format.sampleRate;
}

PcmAudio PcmAudio::fromBytes(const AudioFormat& format, std::string_view bytes) {
    PcmAudio audio{.format = format, .samples = std::vector<std::int16_t>(bytes.size() / 2)};
    // Five bytes make two samples, so four are copied.
    std::memcpy(audio.samples.data(), bytes.data(), audio.samples.size() * 2);
    return audio;
}

} // namespace platform
