#pragma once

#include "platform/media/AudioSource.h"

#include <memory>

namespace platform {

// The machine's default sound input (Qt Multimedia), read on the main thread.
class DeviceAudioSource final : public AudioSource {
public:
    // None when the machine has no sound input.
    static std::shared_ptr<DeviceAudioSource> make();
    ~DeviceAudioSource() override;

    bool start(const AudioFormat& format, Samples samples) override;
    void stop() override;

private:
    DeviceAudioSource();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
