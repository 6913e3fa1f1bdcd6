#pragma once

#include "platform/media/AudioSource.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace platform {

// Records 16-bit linear PCM from the sound input into a CAF file, with level metering. Main
// thread.
class AudioRecorder final {
public:
    AudioRecorder(std::filesystem::path file, AudioFormat format);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Starts recording from AudioSource::makeDefault(); false without a sound input or when the
    // file cannot be written.
    bool record();
    // Ends the recording and completes the file.
    void stop();
    bool isRecording() const { return m_source != nullptr; }
    const std::filesystem::path& url() const { return m_file; }
    // Seconds of sound recorded.
    double currentTime() const;

    // Takes the peak of the sound recorded since the last update; without new sound the level
    // stays.
    void updateMeters();
    // Decibels relative to full scale of the last update: 0 the loudest, -160 silence.
    double peakPowerForChannel(int channel) const;

private:
    void take(std::span<const std::int16_t> samples);

    std::filesystem::path m_file;
    AudioFormat m_format;
    std::shared_ptr<AudioSource> m_source;
    std::FILE* m_out = nullptr;
    std::int64_t m_samples = 0;
    std::int64_t m_meteredSamples = 0;
    int m_pendingPeak = 0;
    double m_peakPower = -160;
};

} // namespace platform
