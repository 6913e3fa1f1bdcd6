/*
 * Feeds a recording held in memory to a callback in blocks, driven by a repeating timer. start()
 * rewinds and arms the timer, tick() hands out the next block and moves the position on, and
 * stop() drops both timer and callback.
 */
#include "platform/media/FileAudioSource.h"

#include "platform/media/WaveFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {
namespace {
constexpr double kTick = 0.1;
} // namespace

FileAudioSource::FileAudioSource(PcmAudio audio, double speed)
    : m_audio(std::move(audio)), m_speed(speed > 0 ? speed : 1) {}

std::shared_ptr<FileAudioSource> FileAudioSource::fromWaveFile(const std::filesystem::path& file,
                                                               double speed) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto audio = WaveFile::read(bytes.str());
    if (!audio)
        return nullptr;
    return std::make_shared<FileAudioSource>(std::move(*audio), speed);
}

bool FileAudioSource::start(const AudioFormat& format, Samples samples) {
    // Comes before the format check, so a refused start also ends the run before it.
    stop();
    if (!(format == m_audio.format))
        return false;
    m_position = 0;
    m_samples = std::move(samples);
    m_timer = Timer::scheduled(kTick, true, [this] { tick(); });
    return true;
}

void FileAudioSource::stop() {
    m_timer.reset();
    m_samples = nullptr;
}

void FileAudioSource::tick() {
    // The cast rounds down to whole frames before the channels are multiplied in, so a block never
    // splits a frame: 16000 Hz stereo at speed 1 gives 1600 frames, 3200 samples.
    const auto perTick = static_cast<std::size_t>(kTick * m_speed * m_audio.format.sampleRate) *
                         static_cast<std::size_t>(m_audio.format.channels);
    const std::size_t count =
        std::min(perTick, m_audio.samples.size() - std::min(m_position, m_audio.samples.size()));
    if (count == 0 || !m_samples)
        return;
    const std::span<const std::int16_t> part(m_audio.samples.data() + m_position, count);
    m_position += count;
    m_samples(part);
}

} // namespace platform
