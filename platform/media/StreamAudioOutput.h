#pragma once

#include "platform/media/AudioSink.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

extern "C" {
struct AVCodecContext;
struct AVCodecParameters;
struct AVFrame;
struct AVPacket;
struct SwrContext;
}

namespace platform {

struct FFmpegLibrary;

// The sound of a stream: compressed packets queued by the reader, decoded (libavcodec) and
// resampled to 16-bit PCM (libswresample) on a thread of its own, into a sink. Used by
// StreamReader only.
class StreamAudioOutput final {
public:
    // None when the stream's codec has no decoder here.
    static std::unique_ptr<StreamAudioOutput> make(const FFmpegLibrary& library,
                                                   const AVCodecParameters& parameters,
                                                   AudioSink::Factory sinkFactory);
    ~StreamAudioOutput();
    StreamAudioOutput(const StreamAudioOutput&) = delete;
    StreamAudioOutput& operator=(const StreamAudioOutput&) = delete;

    // The first packet starts the output (again after close); a paused output resumes.
    void enqueue(const AVPacket& packet);
    // Drops what is queued and what the decoder holds (after a seek).
    void flush();
    void pause();
    void close();

private:
    StreamAudioOutput(const FFmpegLibrary& library, AVCodecContext* decoder,
                      AudioSink::Factory sinkFactory);
    void run();
    void play(AVPacket& packet);
    bool startSink(const AVFrame& frame);
    void stopThread();

    const FFmpegLibrary& m_ff;
    AVCodecContext* m_decoder = nullptr;
    SwrContext* m_resampler = nullptr;
    AVFrame* m_frame = nullptr;
    AudioSink::Factory m_sinkFactory;
    std::shared_ptr<AudioSink> m_sink; // audio thread only, and close once it has ended
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<AVPacket*> m_queue;
    bool m_flush = false;
    bool m_stop = false;
    bool m_paused = false;
    bool m_sinkFailed = false;
    std::thread m_thread;
};

} // namespace platform
