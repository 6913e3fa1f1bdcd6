#pragma once

#include "platform/media/AudioSink.h"

#include <mutex>
#include <vector>

namespace test {

// A sink that keeps every sample written to it, for tests and benchmarks.
class RecordingAudioSink final : public platform::AudioSink {
public:
    bool start(const platform::AudioFormat& format) override;
    void write(std::span<const std::int16_t> samples) override;
    void pause() override;
    void resume() override;
    void stop() override;

    platform::AudioFormat format() const;
    std::vector<std::int16_t> samples() const;
    std::size_t sampleCount() const;
    bool isPaused() const;
    bool isStopped() const;

private:
    mutable std::mutex m_mutex;
    platform::AudioFormat m_format;
    std::vector<std::int16_t> m_samples;
    bool m_paused = false;
    bool m_stopped = false;
};

} // namespace test
