/*
 * Writes a provisional CAF header, appends the samples the source delivers, and on stop() writes
 * the header again with the real size. take() also keeps a running peak, which updateMeters()
 * turns into decibels and clears.
 */
#include "platform/media/AudioRecorder.h"

#include "platform/Log.h"
#include "platform/media/CafFile.h"

#include <cmath>
#include <cstdlib>

namespace platform {
namespace {
constexpr double kSilence = -160;
} // namespace

AudioRecorder::AudioRecorder(std::filesystem::path file, AudioFormat format)
    : m_file(std::move(file)), m_format(format) {}

AudioRecorder::~AudioRecorder() {
    stop();
}

bool AudioRecorder::record() {
    stop();
    auto source = AudioSource::makeDefault();
    if (!source) {
        Log::debug("audio: no sound input");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    m_out = std::fopen(m_file.c_str(), "wb");
    if (!m_out)
        return false;
    // The size -1 says that the data runs to the end of the file, so CafFile::read() also accepts
    // a recording that never reached stop().
    const std::string header = CafFile::header(m_format, -1);
    std::fwrite(header.data(), 1, header.size(), m_out);
    m_samples = 0;
    m_meteredSamples = 0;
    m_pendingPeak = 0;
    m_peakPower = kSilence;
    if (!source->start(m_format,
                       [this](std::span<const std::int16_t> samples) { take(samples); })) {
        std::fclose(m_out);
        m_out = nullptr;
        return false;
    }
    m_source = std::move(source);
    return true;
}

void AudioRecorder::take(std::span<const std::int16_t> samples) {
    if (!m_out)
        return;
    std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), m_out);
    m_samples += static_cast<std::int64_t>(samples.size());
    // Widened to int before taking the absolute value, since that of -32768 does not fit in 16
    // bits.
    for (const std::int16_t s : samples)
        m_pendingPeak = std::max(m_pendingPeak, std::abs(static_cast<int>(s)));
}

void AudioRecorder::stop() {
    // The source stops before the size is computed, so that the samples counted are the final
    // number.
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    if (!m_out)
        return;
    // The data chunk's size, now that it is known
    const std::string header = CafFile::header(m_format, m_samples * 2);
    // Both headers have the same length, so this one replaces the first without touching the
    // samples behind it.
    std::fseek(m_out, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), m_out);
    std::fclose(m_out);
    m_out = nullptr;
}

double AudioRecorder::currentTime() const {
    if (m_format.sampleRate <= 0 || m_format.channels <= 0)
        return 0;
    // m_samples counts the samples of all channels together: 96000 of them in stereo at 48000 Hz
    // last 1 second.
    return static_cast<double>(m_samples) / m_format.channels / m_format.sampleRate;
}

void AudioRecorder::updateMeters() {
    if (m_samples == m_meteredSamples)
        return;
    m_meteredSamples = m_samples;
    // A peak of 16384 is half of full scale and gives about -6 dB. Zero has no finite logarithm
    // and is silence directly.
    m_peakPower = m_pendingPeak == 0 ? kSilence
                                     : std::max(kSilence, 20 * std::log10(m_pendingPeak / 32768.0));
    m_pendingPeak = 0;
}

// The channels share one peak, so the channel number makes no difference.
double AudioRecorder::peakPowerForChannel(int) const {
    return m_peakPower;
}

} // namespace platform
