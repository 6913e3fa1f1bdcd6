/*
 * Stands in for an audio output by appending samples to a vector and noting the format and the
 * pause and stop states. One mutex guards all of it, so a playing thread can write while a test
 * reads.
 */
#include "tests/support/doubles/RecordingAudioSink.h"

namespace test {

bool RecordingAudioSink::start(const platform::AudioFormat& format) {
    std::lock_guard lock(m_mutex);
    m_format = format;
    // Earlier samples stay: a sink started again after stop appends to them.
    m_paused = m_stopped = false;
    return true;
}

void RecordingAudioSink::write(std::span<const std::int16_t> samples) {
    std::lock_guard lock(m_mutex);
    // Only stop makes writes drop; samples written during a pause are still kept.
    if (!m_stopped)
        m_samples.insert(m_samples.end(), samples.begin(), samples.end());
}

void RecordingAudioSink::pause() {
    std::lock_guard lock(m_mutex);
    m_paused = true;
}

void RecordingAudioSink::resume() {
    std::lock_guard lock(m_mutex);
    m_paused = false;
}

void RecordingAudioSink::stop() {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
}

platform::AudioFormat RecordingAudioSink::format() const {
    std::lock_guard lock(m_mutex);
    return m_format;
}

std::vector<std::int16_t> RecordingAudioSink::samples() const {
    std::lock_guard lock(m_mutex);
    // Copied under the lock, so later writes don't change what the caller holds.
    return m_samples;
}

std::size_t RecordingAudioSink::sampleCount() const {
    std::lock_guard lock(m_mutex);
    return m_samples.size();
}

bool RecordingAudioSink::isPaused() const {
    std::lock_guard lock(m_mutex);
    return m_paused;
}

bool RecordingAudioSink::isStopped() const {
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

} // namespace test
