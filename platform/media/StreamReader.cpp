#include "platform/media/StreamReader.h"

#include "platform/Log.h"
#include "platform/media/StreamAudioOutput.h"

#include "platform/media/FFmpegLibrary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

constexpr const char* kScheme = "rtsp://";
// A closing session gets this long to send its TEARDOWN, even after an interrupt.
constexpr double kCloseSeconds = 1;
constexpr double kSocketSlackSeconds = 1;
// A stream with a duration that ends further than this before it broke off.
constexpr double kEndSlackSeconds = 1;

std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isRtsp(const std::string& url) {
    const std::string scheme = kScheme;
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

struct StreamReader::Impl {
    // Opened by the first open(), on the thread that reads: loading FFmpeg and the codec
    // libraries it pulls in takes a while. Null until then, and when FFmpeg cannot be opened.
    const FFmpegLibrary* library = nullptr;
    Options options;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<std::uint8_t> pixels;
    int videoIndex = -1;
    bool hasFrame = false;
    bool drained = false;
    bool stalled = false;      // given up waiting for a frame: no more until a seek
    std::int64_t frameDue = 0; // steady clock: when the next frame is due, 0: not known
    std::unique_ptr<StreamAudioOutput> audio;
    std::atomic<bool> interrupted{false};
    std::atomic<std::int64_t> deadline{0}; // steady clock, 0: none
    std::atomic<bool> expired{false};      // the deadline passed in the call it limited

    static int interruptCallback(void* opaque) {
        auto* impl = static_cast<Impl*>(opaque);
        if (impl->interrupted.load())
            return 1;
        const std::int64_t until = impl->deadline.load();
        if (until == 0 || nowNanoseconds() <= until)
            return 0;
        impl->expired = true;
        return 1;
    }
    void allowFrom(std::int64_t start, double seconds) {
        expired = false;
        deadline = start + static_cast<std::int64_t>(seconds * 1e9);
    }
    void allow(double seconds) { allowFrom(nowNanoseconds(), seconds); }
    AVStream* videoStream() const { return format->streams[videoIndex]; }
    // Seconds between frames as the stream declares them; 0 when it does not.
    double frameInterval() const {
        for (const AVRational rate : {videoStream()->avg_frame_rate, videoStream()->r_frame_rate})
            if (rate.num > 0 && rate.den > 0)
                return av_q2d(av_inv_q(rate));
        return 0;
    }
    bool receiveFrame() {
        if (library->avcodec_receive_frame(video, frame) != 0)
            return false;
        hasFrame = true;
        frameDue = nowNanoseconds() + static_cast<std::int64_t>(frameInterval() * 1e9);
        return true;
    }
};

StreamReader::StreamReader(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

StreamReader::~StreamReader() {
    m_impl->audio.reset();
    if (!m_impl->library)
        return;
    const FFmpegLibrary& ff = *m_impl->library;
    if (m_impl->format) {
        m_impl->interrupted = false;
        m_impl->allow(kCloseSeconds);
        ff.avformat_close_input(&m_impl->format);
    }
    ff.sws_freeContext(m_impl->scaler);
    ff.avcodec_free_context(&m_impl->video);
    ff.av_packet_free(&m_impl->packet);
    ff.av_frame_free(&m_impl->frame);
}

bool StreamReader::open(const std::string& url) {
    Impl& d = *m_impl;
    if (!isRtsp(url) || d.format) {
        Log::debug("Couldn't open file");
        return false;
    }
    d.library = FFmpegLibrary::shared();
    if (!d.library) {
        Log::debug("Couldn't open file");
        return false;
    }
    const FFmpegLibrary& ff = *d.library;
    if (!d.frame)
        d.frame = ff.av_frame_alloc();
    if (!d.packet)
        d.packet = ff.av_packet_alloc();
    if (!d.frame || !d.packet) {
        Log::debug("Couldn't open file");
        return false;
    }
    static const bool networkReady = ff.avformat_network_init() == 0;
    if (!networkReady) {
        Log::debug("Couldn't open file");
        return false;
    }
    d.format = ff.avformat_alloc_context();
    if (!d.format)
        return false;
    d.format->interrupt_callback = {.callback = &Impl::interruptCallback, .opaque = &d};
    // The socket's own time-out is only a safety net behind the deadline: when it fires first,
    // the RTSP demuxer takes it for a gap in the data and reads on with a fresh wait.
    const auto timeout = std::to_string(
        static_cast<std::int64_t>((d.options.timeoutSeconds + kSocketSlackSeconds) * 1e6));
    AVDictionary* settings = nullptr;
    ff.av_dict_set(&settings, "rtsp_transport", "tcp", 0);
    ff.av_dict_set(&settings, "timeout", timeout.c_str(), 0);
    ff.av_dict_set(&settings, "protocol_whitelist", "rtsp,tcp", 0);
    ff.av_dict_set(&settings, "format_whitelist", "rtsp", 0);
    d.allow(d.options.timeoutSeconds);
    const int opened =
        ff.avformat_open_input(&d.format, url.c_str(), ff.av_find_input_format("rtsp"), &settings);
    ff.av_dict_free(&settings);
    if (opened != 0) {
        Log::debug("Couldn't open file");
        return false; // avformat_open_input freed the context
    }
    // The stream information is part of the open, within the same time-out.
    if (ff.avformat_find_stream_info(d.format, nullptr) < 0) {
        Log::debug("Couldn't find stream information");
        return false;
    }
    int audioIndex = -1;
    for (unsigned i = 0; i < d.format->nb_streams; ++i) {
        const auto type = d.format->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO)
            d.videoIndex = static_cast<int>(i);
        else if (type == AVMEDIA_TYPE_AUDIO)
            audioIndex = static_cast<int>(i);
    }
    if (d.videoIndex < 0) {
        Log::debug("Couldn't open file");
        return false;
    }
    const AVCodecParameters* parameters = d.videoStream()->codecpar;
    const AVCodec* codec = ff.avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        Log::debug("Unsupported codec!");
        return false;
    }
    d.video = ff.avcodec_alloc_context3(codec);
    if (!d.video || ff.avcodec_parameters_to_context(d.video, parameters) < 0 ||
        ff.avcodec_open2(d.video, codec, nullptr) < 0) {
        Log::debug("Cannot open video decoder");
        ff.avcodec_free_context(&d.video);
        return false;
    }
    if (audioIndex >= 0) {
        d.audio = StreamAudioOutput::make(ff, *d.format->streams[audioIndex]->codecpar,
                                          d.options.audioSink);
        if (!d.audio)
            audioIndex = -1;
    }
    for (unsigned i = 0; i < d.format->nb_streams; ++i)
        if (static_cast<int>(i) != d.videoIndex && static_cast<int>(i) != audioIndex)
            d.format->streams[i]->discard = AVDISCARD_ALL;
    m_outputWidth = parameters->width;
    m_outputHeight = parameters->height;
    return true;
}

bool StreamReader::isOpen() const {
    return m_impl->video != nullptr;
}

void StreamReader::setOutputWidth(int width) {
    m_outputWidth = std::max(width, 0);
}

void StreamReader::setOutputHeight(int height) {
    m_outputHeight = std::max(height, 0);
}

int StreamReader::sourceWidth() const {
    return isOpen() ? m_impl->video->width : 0;
}

int StreamReader::sourceHeight() const {
    return isOpen() ? m_impl->video->height : 0;
}

double StreamReader::duration() const {
    if (!isOpen() || m_impl->format->duration == AV_NOPTS_VALUE || m_impl->format->duration < 0)
        return 0;
    return static_cast<double>(m_impl->format->duration) / AV_TIME_BASE;
}

void StreamReader::seek(double seconds) {
    if (!isOpen() || duration() <= 0)
        return;
    Impl& d = *m_impl;
    const FFmpegLibrary& ff = *d.library;
    const auto timestamp =
        static_cast<std::int64_t>(std::max(seconds, 0.0) / av_q2d(d.videoStream()->time_base));
    d.allow(d.options.timeoutSeconds);
    ff.avformat_seek_file(d.format, d.videoIndex, timestamp, timestamp, timestamp, 0);
    ff.avcodec_flush_buffers(d.video);
    if (d.audio)
        d.audio->flush();
    d.drained = false;
    d.stalled = false;
    d.frameDue = 0;
    m_failed = false;
}

bool StreamReader::stepFrame() {
    if (!isOpen())
        return false;
    Impl& d = *m_impl;
    const FFmpegLibrary& ff = *d.library;
    // The wait counts from when the frame is due, or from now when it is overdue already.
    d.allowFrom(std::max(nowNanoseconds(), d.frameDue), d.options.timeoutSeconds);
    while (!d.drained) {
        const int read = ff.av_read_frame(d.format, d.packet);
        if (d.expired) {
            // Given up: whatever FFmpeg still hands out (its parsers' last packets, the frames
            // the decoder holds) came before the wait and plays no more.
            ff.av_packet_unref(d.packet);
            char waited[64];
            std::snprintf(waited, sizeof waited, "stream: no frame for %.1f s",
                          d.options.timeoutSeconds);
            Log::debug(waited);
            m_failed = true;
            d.stalled = d.drained = true;
            break;
        }
        if (read == AVERROR(EAGAIN))
            continue;
        if (read < 0) {
            // The end: what the decoder still holds comes out frame by frame. A gone peer
            // closes the connection as the end of the input would; short of the duration (a
            // live stream has none), that is a break.
            m_failed = read != AVERROR_EOF || duration() <= 0 ||
                       m_currentTime < duration() - kEndSlackSeconds;
            if (m_failed)
                Log::debug("stream: read failed (" + std::to_string(read) + ")");
            ff.avcodec_send_packet(d.video, nullptr);
            d.drained = true;
            break;
        }
        if (d.packet->stream_index == d.videoIndex) {
            const std::int64_t pts =
                d.packet->pts != AV_NOPTS_VALUE ? d.packet->pts : d.packet->dts;
            if (pts != AV_NOPTS_VALUE)
                m_currentTime = static_cast<double>(pts) * av_q2d(d.videoStream()->time_base);
            const int sent = ff.avcodec_send_packet(d.video, d.packet);
            ff.av_packet_unref(d.packet);
            if (sent == 0 && d.receiveFrame())
                return true;
        } else {
            if (d.audio)
                d.audio->enqueue(*d.packet);
            ff.av_packet_unref(d.packet);
        }
    }
    return !d.stalled && d.receiveFrame();
}

Image StreamReader::currentImage() {
    Impl& d = *m_impl;
    if (!d.hasFrame || m_outputWidth <= 0 || m_outputHeight <= 0)
        return {};
    const FFmpegLibrary& ff = *d.library;
    const AVFrame& frame = *d.frame;
    d.scaler = ff.sws_getCachedContext(d.scaler, frame.width, frame.height,
                                       static_cast<AVPixelFormat>(frame.format), m_outputWidth,
                                       m_outputHeight, AV_PIX_FMT_RGB24, SWS_FAST_BILINEAR, nullptr,
                                       nullptr, nullptr);
    if (!d.scaler)
        return {};
    const int stride = m_outputWidth * 3;
    d.pixels.resize(static_cast<std::size_t>(stride) * m_outputHeight);
    std::uint8_t* planes[1] = {d.pixels.data()};
    const int strides[1] = {stride};
    ff.sws_scale(d.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return Image::fromRGB24(d.pixels.data(), m_outputWidth, m_outputHeight, stride);
}

void StreamReader::pauseAudio() {
    if (m_impl->audio)
        m_impl->audio->pause();
}

void StreamReader::closeAudio() {
    if (m_impl->audio)
        m_impl->audio->close();
}

void StreamReader::interrupt() {
    m_impl->interrupted = true;
}

} // namespace platform
