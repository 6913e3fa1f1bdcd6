#pragma once

#include "platform/media/AudioSink.h"
#include "tests/support/doubles/RecordingAudioSink.h"

#include <memory>

namespace test {

// The sound device's output (in the test session a PulseAudio null sink, which takes sound at
// the pace a speaker plays it) with a recording of everything written to it: a test meets the
// device's buffering and blocking writes and still sees the sound.
class DeviceSoundSink final : public platform::AudioSink {
public:
    // None where the machine has no sound output: the test then says so and skips.
    static std::shared_ptr<DeviceSoundSink> make(std::shared_ptr<RecordingAudioSink> record);

    bool start(const platform::AudioFormat& format) override;
    void write(std::span<const std::int16_t> samples) override;
    void pause() override;
    void resume() override;
    void stop() override;

private:
    DeviceSoundSink(std::shared_ptr<platform::AudioSink> device,
                    std::shared_ptr<RecordingAudioSink> record);

    std::shared_ptr<platform::AudioSink> m_device;
    std::shared_ptr<RecordingAudioSink> m_record;
};

} // namespace test
