#pragma once

#include "platform/media/AudioSink.h"

#include <memory>
#include <mutex>

namespace platform {

// The machine's default sound output (Qt Multimedia), fed by pushing PCM.
class DeviceAudioSink final : public AudioSink {
public:
    // None when the machine has no sound output.
    static std::shared_ptr<DeviceAudioSink> make();
    ~DeviceAudioSink() override;

    bool start(const AudioFormat& format) override;
    void write(std::span<const std::int16_t> samples) override;
    void pause() override;
    void resume() override;
    void stop() override;

private:
    DeviceAudioSink();
    struct Impl;
    std::mutex m_mutex;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
