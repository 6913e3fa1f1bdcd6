#pragma once

// The seam between platform_media and the sound devices (Qt Multimedia), which live in a
// library of their own loaded with the first sound device, so that Qt Multimedia and the sound
// libraries it needs stay out of the app's start. Only plain C++ and the sink and source
// interfaces cross it: the library links nothing of platform/.

#include "platform/media/AudioSink.h"
#include "platform/media/AudioSource.h"

#include <memory>
#include <string>

namespace platform::detail {

class AudioDevices {
public:
    virtual ~AudioDevices() = default;
    // The machine's default sound output and input, or none where it has none.
    virtual std::shared_ptr<AudioSink> makeOutput() = 0;
    virtual std::shared_ptr<AudioSource> makeInput() = 0;

    // The devices, loaded on the first call; null (and a log line) when the library is missing.
    static AudioDevices* shared();
};

// The library's one exported symbol: the devices, made on the first call; log takes the
// library's log lines.
using AudioDevicesEntry = AudioDevices* (*)(void (*log)(const std::string& line));
inline constexpr const char* kAudioDevicesEntryName = "ilanyi_audio_devices";

} // namespace platform::detail
