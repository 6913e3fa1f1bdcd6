/*
 * Decodes a WAVE file up front, then play() feeds its samples to a sink from a worker thread. When
 * they have all been written, a task posted to the run loop joins the thread, stops the sink and
 * calls the finished handler. stop() cuts this short through m_stopping.
 */
#include "platform/media/AudioPlayer.h"

#include "platform/RunLoop.h"
#include "platform/media/AudioSink.h"
#include "platform/media/WaveFile.h"

#include <algorithm>

namespace platform {
namespace {
constexpr std::size_t kChunk = 1600;
} // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::make(std::string_view waveData) {
    auto audio = WaveFile::read(waveData);
    if (!audio)
        return nullptr;
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(std::move(*audio)));
}

AudioPlayer::AudioPlayer(PcmAudio audio) : m_audio(std::move(audio)) {}

AudioPlayer::~AudioPlayer() {
    stop();
}

bool AudioPlayer::play() {
    stop();
    m_sink = AudioSink::makeDefault();
    if (!m_sink || !m_sink->start(m_audio.format))
        return false;
    m_stopping = false;
    m_playing = true;
    std::weak_ptr<AudioPlayer> self = weak_from_this();
    // The thread may use this because the destructor joins it; the posted task can outlive the
    // player, so it holds only a weak pointer.
    m_thread = std::thread([this, self, sink = m_sink] {
        const auto& samples = m_audio.samples;
        // Small chunks let the flag be seen between writes: 4000 samples go out as 1600, 1600 and
        // 800.
        for (std::size_t at = 0; at < samples.size() && !m_stopping; at += kChunk) {
            const std::size_t count = std::min(kChunk, samples.size() - at);
            sink->write({samples.data() + at, count});
        }
        if (m_stopping)
            return;
        RunLoop::post([self] {
            auto player = self.lock();
            if (!player || !player->m_playing || player->m_stopping)
                return;
            player->join();
            player->m_playing = false;
            if (player->m_sink)
                player->m_sink->stop();
            if (player->m_finished)
                player->m_finished();
        });
    });
    return true;
}

void AudioPlayer::stop() {
    // Set before the sink stops, so that the loop ends when the waiting write returns.
    m_stopping = true;
    if (m_sink)
        m_sink->stop(); // a write waiting for room returns
    join();
    m_sink.reset();
    m_playing = false;
}

void AudioPlayer::join() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

} // namespace platform
