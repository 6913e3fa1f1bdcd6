#pragma once

#include "platform/media/PcmAudio.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// RIFF WAVE files of 16-bit PCM.
class WaveFile final {
public:
    // "RIFF", a 20-byte "fmt " chunk (the PCM fields, an empty extension size and two bytes of
    // padding), then "data".
    static std::string write(const PcmAudio& audio);
    // The sound of a 16-bit PCM WAVE file; chunks are walked by their sizes and never read past
    // the end. Nothing for anything else.
    static std::optional<PcmAudio> read(std::string_view bytes);
};

} // namespace platform
