#pragma once

#include "platform/RunLoop.h"
#include "platform/media/AudioSource.h"
#include "platform/media/PcmAudio.h"

#include <filesystem>
#include <memory>

namespace platform {

// A sound input that plays a recording into the recorder as a microphone would, a tenth of a
// second at a time on the main thread's clock (scaled like every delay). Each start begins at
// the recording's start; after its end it stays silent. For tests and the headless demo.
class FileAudioSource final : public AudioSource {
public:
    // speed: seconds of sound given per second.
    explicit FileAudioSource(PcmAudio audio, double speed = 1);
    // None when the file is no 16-bit PCM WAVE file.
    static std::shared_ptr<FileAudioSource> fromWaveFile(const std::filesystem::path& file,
                                                         double speed = 1);

    // False when the format differs from the recording's.
    bool start(const AudioFormat& format, Samples samples) override;
    void stop() override;

    // Every sample of the recording has been given since the last start.
    bool isFinished() const { return m_position >= m_audio.samples.size(); }
    const PcmAudio& audio() const { return m_audio; }

private:
    void tick();

    PcmAudio m_audio;
    double m_speed;
    std::size_t m_position = 0;
    Samples m_samples;
    std::unique_ptr<Timer> m_timer;
};

} // namespace platform
