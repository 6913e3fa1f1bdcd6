/*
 * Plays compressed audio packets on a worker thread. enqueue() copies a packet into the queue and
 * starts the thread when none runs; run() takes packets out one by one, and play() decodes,
 * converts and writes them to the sink, which startSink() opens from the first decoded frame. The
 * mutex guards the queue, the flags that steer the thread and the changing of m_sink, while the
 * decoder, frame and resampler belong to the thread as long as it runs. close() joins the thread,
 * after which a new packet can start it again.
 */
#include "platform/media/StreamAudioOutput.h"

#include "platform/Log.h"

#include "platform/media/FFmpegLibrary.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {
// About ten seconds of AAC: a sink that stalls never makes the queue grow without end.
constexpr std::size_t kMaxQueued = 500;
constexpr int kMaxChannels = 2;
} // namespace

std::unique_ptr<StreamAudioOutput> StreamAudioOutput::make(const FFmpegLibrary& ff,
                                                           const AVCodecParameters& parameters,
                                                           AudioSink::Factory sinkFactory) {
    const AVCodec* codec = ff.avcodec_find_decoder(parameters.codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext* decoder = ff.avcodec_alloc_context3(codec);
    if (!decoder || ff.avcodec_parameters_to_context(decoder, &parameters) < 0 ||
        ff.avcodec_open2(decoder, codec, nullptr) < 0) {
        // Also covers a failed allocation: avcodec_free_context accepts a pointer to null.
        ff.avcodec_free_context(&decoder);
        return nullptr;
    }
    return std::unique_ptr<StreamAudioOutput>(
        new StreamAudioOutput(ff, decoder, std::move(sinkFactory)));
}

StreamAudioOutput::StreamAudioOutput(const FFmpegLibrary& library, AVCodecContext* decoder,
                                     AudioSink::Factory sinkFactory)
    : m_ff(library), m_decoder(decoder), m_frame(library.av_frame_alloc()),
      m_sinkFactory(std::move(sinkFactory)) {}

StreamAudioOutput::~StreamAudioOutput() {
    // Joins the thread first, since it uses the decoder, frame and resampler freed below.
    close();
    m_ff.swr_free(&m_resampler);
    m_ff.av_frame_free(&m_frame);
    m_ff.avcodec_free_context(&m_decoder);
}

void StreamAudioOutput::enqueue(const AVPacket& packet) {
    // The clone holds its own reference to the data, so the caller may unref its packet at once.
    AVPacket* copy = m_ff.av_packet_clone(&packet);
    if (!copy)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.size() >= kMaxQueued) {
            // A full queue loses its oldest packet, so the newest sound is kept.
            m_ff.av_packet_free(&m_queue.front());
            m_queue.pop_front();
        }
        m_queue.push_back(copy);
        if (std::exchange(m_paused, false) && m_sink)
            m_sink->resume();
        // True for the first packet and after close(), whose stop flag has to be cleared before
        // the new thread looks at it.
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { run(); });
        }
    }
    m_wake.notify_one();
}

void StreamAudioOutput::flush() {
    std::lock_guard lock(m_mutex);
    for (AVPacket*& packet : m_queue)
        m_ff.av_packet_free(&packet);
    m_queue.clear();
    // The decoder may be in use on the audio thread, so it is only marked here; run() flushes it
    // before it takes another packet.
    m_flush = true;
}

void StreamAudioOutput::pause() {
    std::lock_guard lock(m_mutex);
    // Kept even without a sink, so that startSink() can pause one that opens later.
    m_paused = true;
    if (m_sink)
        m_sink->pause();
}

void StreamAudioOutput::close() {
    stopThread();
    flush();
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    // Lets the next start try for a sink again after a failure.
    m_sinkFailed = false;
}

void StreamAudioOutput::stopThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // The thread may wait in the sink for room that never comes (a paused device): the
        // stopped sink lets it go before the join.
        if (m_sink)
            m_sink->stop();
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void StreamAudioOutput::run() {
    for (;;) {
        AVPacket* packet = nullptr;
        {
            std::unique_lock lock(m_mutex);
            // Paused, the queue waits for the resume rather than going into a paused sink.
            m_wake.wait(lock,
                        [this] { return m_stop || m_flush || (!m_paused && !m_queue.empty()); });
            // Stop comes before flush, and flush before packets, so a packet queued after a seek
            // meets an emptied decoder.
            if (m_stop)
                return;
            if (std::exchange(m_flush, false)) {
                m_ff.avcodec_flush_buffers(m_decoder);
                continue;
            }
            packet = m_queue.front();
            m_queue.pop_front();
        }
        // Runs without the lock: the sink's write may block, and enqueue(), pause() and
        // stopThread() must still get in.
        play(*packet);
        m_ff.av_packet_free(&packet);
    }
}

void StreamAudioOutput::play(AVPacket& packet) {
    if (m_ff.avcodec_send_packet(m_decoder, &packet) < 0)
        return;
    // One packet may give no frame or several. Frames are taken out even when no sink could be
    // opened, so the decoder keeps accepting packets.
    while (m_ff.avcodec_receive_frame(m_decoder, m_frame) == 0) {
        if ((m_sink || startSink(*m_frame)) && m_resampler) {
            const int channels = std::min(m_frame->ch_layout.nb_channels, kMaxChannels);
            const int room = m_ff.swr_get_out_samples(m_resampler, m_frame->nb_samples);
            if (room > 0) {
                // room is an upper bound in samples per channel, so the buffer holds room times
                // channels values; 1024 stereo samples made means 2048 values written.
                std::vector<std::int16_t> pcm(static_cast<std::size_t>(room) * channels);
                auto* out = reinterpret_cast<std::uint8_t*>(pcm.data());
                const int made = m_ff.swr_convert(
                    m_resampler, &out, room,
                    const_cast<const std::uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
                if (made > 0)
                    m_sink->write(std::span(pcm.data(), static_cast<std::size_t>(made) * channels));
            }
        }
        m_ff.av_frame_unref(m_frame);
    }
}

bool StreamAudioOutput::startSink(const AVFrame& frame) {
    if (m_sinkFailed || frame.ch_layout.nb_channels <= 0 || frame.sample_rate <= 0)
        return false;
    AVChannelLayout out{};
    m_ff.av_channel_layout_default(&out, std::min(frame.ch_layout.nb_channels, kMaxChannels));
    m_ff.swr_free(&m_resampler);
    AVChannelLayout inputLayout = frame.ch_layout; // the call takes a mutable layout it only reads
    // The rate is the same on both sides: only the sample format and, above two channels, the
    // channel count change.
    const bool resampling =
        m_ff.swr_alloc_set_opts2(&m_resampler, &out, AV_SAMPLE_FMT_S16, frame.sample_rate,
                                 &inputLayout, static_cast<AVSampleFormat>(frame.format),
                                 frame.sample_rate, 0, nullptr) == 0 &&
        m_ff.swr_init(m_resampler) == 0;
    auto sink = m_sinkFactory ? m_sinkFactory() : nullptr;
    if (!resampling || !sink ||
        !sink->start({.sampleRate = frame.sample_rate, .channels = out.nb_channels})) {
        Log::debug("audio: no sound output for the stream");
        m_sinkFailed = true;
        m_ff.av_channel_layout_uninit(&out);
        return false;
    }
    m_ff.av_channel_layout_uninit(&out);
    // The sink was started outside the lock; a pause or stop that arrived meanwhile found no
    // m_sink, so both flags are applied to it now.
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
    if (m_paused)
        m_sink->pause();
    if (m_stop)
        m_sink->stop(); // closed while the sink started
    return true;
}

} // namespace platform
