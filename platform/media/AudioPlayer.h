#pragma once

#include "platform/media/PcmAudio.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

namespace platform {

class AudioSink;

// Plays a WAVE file's sound through AudioSink::makeDefault() on a thread of its own; one play at
// a time. The finished handler runs on the main thread when the sound has gone out (not after
// stop()).
class AudioPlayer final : public std::enable_shared_from_this<AudioPlayer> {
public:
    // None when the data is no 16-bit PCM WAVE file.
    static std::shared_ptr<AudioPlayer> make(std::string_view waveData);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // False without a sound output or when it takes no sound of this format.
    bool play();
    void stop();
    bool isPlaying() const { return m_playing; }
    double duration() const { return m_audio.duration(); }
    void setFinished(std::function<void()> finished) { m_finished = std::move(finished); }

private:
    explicit AudioPlayer(PcmAudio audio);
    void join();

    PcmAudio m_audio;
    std::function<void()> m_finished;
    std::shared_ptr<AudioSink> m_sink;
    std::thread m_thread;
    std::atomic<bool> m_playing = false;
    std::atomic<bool> m_stopping = false;
};

} // namespace platform
