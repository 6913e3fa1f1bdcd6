// How long the main thread goes without turning while the player screen opens the fixture clip
// from GStreamer's RTSP server, shows its first frame, pauses and is left (the session closed):
// the longest gap between the ticks of a 10 ms timer, against a bare Qt window doing the same
// with bare FFmpeg on a thread of its own (open, read and decode, scale to RGB24, pause, close),
// in interleaved pairs. The figure is ours / bare: how much longer the app cannot answer a touch.
#include "app/anniversary/PlayViewController.h"
#include "bench/support/PairedRatio.h"
#include "platform/RunLoop.h"
#include "platform/media/AudioSink.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/doubles/RecordingAudioSink.h"
#include "tools/rtsp-peer/RtspPeer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 320;
constexpr int kPairs = 10;
constexpr double kWaitSeconds = 30;

// The longest time between two ticks of a 10 ms timer on the main thread while it lives.
class StallMeter final {
public:
    StallMeter() {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(10);
    }
    // In seconds, up to now.
    double longest() {
        tick();
        return double(m_longest) / 1000;
    }

private:
    void tick() {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

bool turnUntil(const std::function<bool()>& done) {
    return platform::RunLoop::runUntil(done, kWaitSeconds);
}

// One round on the player screen: opened, first frame, paused, left; the longest stall.
double throughPlayer(platform::NavigationController& navigation, const std::string& url) {
    StallMeter stalls;
    std::weak_ptr<PlayViewController> gone;
    {
        auto player = std::make_shared<PlayViewController>();
        gone = player;
        player->setRtspUrl(url);
        navigation.pushViewController(player, false);
        if (!turnUntil([&] { return bool(player->imageView()->image()); }))
            return -1;
        player->playButtonAction(); // paused
        navigation.popViewControllerAnimated(false);
    }
    if (!turnUntil([&] { return gone.expired(); }))
        return -1;
    return stalls.longest();
}

// The same with bare FFmpeg on a thread and a bare Qt label: the thread reads and decodes (the
// sound's packets are dropped) until told to pause, then waits to close the session; leaving
// joins it, as the player's worker is joined.
class BarePlayer final {
public:
    explicit BarePlayer(std::string url) : m_url(std::move(url)) {
        m_label.resize(kWidth, kHeight);
        m_label.show();
        m_thread = std::thread([this] { run(); });
    }
    ~BarePlayer() {
        {
            std::lock_guard lock(m_mutex);
            m_leave = true;
        }
        m_left.notify_one();
        m_thread.join();
    }
    void pause() { m_pause = true; }
    bool shown() const { return !m_label.pixmap().isNull(); }
    bool failed() const { return m_failed; }

private:
    // Reading stops at once when the player is left; the session's TEARDOWN still goes out.
    static int interrupted(void* opaque) {
        const auto* player = static_cast<BarePlayer*>(opaque);
        return player->m_leave && !player->m_closing;
    }

    void run() {
        AVFormatContext* format = avformat_alloc_context();
        format->interrupt_callback = {.callback = &interrupted, .opaque = this};
        AVDictionary* options = nullptr;
        av_dict_set(&options, "rtsp_transport", "tcp", 0);
        av_dict_set(&options, "timeout", "11000000", 0);
        if (avformat_open_input(&format, m_url.c_str(), nullptr, &options) != 0) {
            av_dict_free(&options);
            m_failed = true;
            return;
        }
        av_dict_free(&options);
        AVCodecContext* video = nullptr;
        const int index = avformat_find_stream_info(format, nullptr) < 0
                              ? -1
                              : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index >= 0) {
            const AVCodecParameters* parameters = format->streams[index]->codecpar;
            const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
            video = avcodec_alloc_context3(codec);
            if (avcodec_parameters_to_context(video, parameters) < 0 ||
                avcodec_open2(video, codec, nullptr) < 0)
                avcodec_free_context(&video);
        }
        if (video)
            play(*format, *video, index);
        else
            m_failed = true;
        {
            std::unique_lock lock(m_mutex);
            m_left.wait(lock, [this] { return m_leave.load(); });
        }
        avcodec_free_context(&video);
        m_closing = true;
        avformat_close_input(&format); // the session's TEARDOWN
    }

    void play(AVFormatContext& format, AVCodecContext& video, int index) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* scaler = nullptr;
        while (!m_pause && !m_leave && av_read_frame(&format, packet) >= 0) {
            const bool decoded = packet->stream_index == index &&
                                 avcodec_send_packet(&video, packet) == 0 &&
                                 avcodec_receive_frame(&video, frame) == 0;
            av_packet_unref(packet);
            if (!decoded)
                continue;
            scaler = sws_getCachedContext(
                scaler, frame->width, frame->height, AVPixelFormat(frame->format), kWidth, kHeight,
                AV_PIX_FMT_RGB24, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
            QImage image(kWidth, kHeight, QImage::Format_RGB888);
            std::uint8_t* planes[1] = {image.bits()};
            const int strides[1] = {int(image.bytesPerLine())};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            QMetaObject::invokeMethod(
                &m_label, [this, image] { m_label.setPixmap(QPixmap::fromImage(image)); },
                Qt::QueuedConnection);
        }
        av_read_pause(&format);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    std::string m_url;
    QLabel m_label;
    std::atomic<bool> m_pause = false;
    std::atomic<bool> m_leave = false;
    std::atomic<bool> m_closing = false;
    std::atomic<bool> m_failed = false;
    std::mutex m_mutex;
    std::condition_variable m_left;
    std::thread m_thread;
};

double throughBare(const std::string& url) {
    StallMeter stalls;
    {
        BarePlayer player(url);
        if (!turnUntil([&] { return player.shown() || player.failed(); }) || player.failed())
            return -1;
        player.pause();
    }
    return stalls.longest();
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    standin::RtspPeer peer;
    if (peer.port() == 0) {
        std::fprintf(stderr, "the RTSP peer did not start\n");
        return 1;
    }
    const std::string url = peer.url("/clip");
    auto sink = std::make_shared<test::RecordingAudioSink>();
    platform::AudioSink::setFactory([sink] { return sink; });
    auto window = std::make_shared<platform::Window>();
    auto navigation = std::make_shared<platform::NavigationController>(
        std::make_shared<platform::ViewController>());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();

    bench::PairedRatio ratio("player screen, open to pause and back: longest main-thread stall "
                             "of ours / bare Qt and FFmpeg",
                             2);
    for (int pair = 0; pair < kPairs; ++pair) {
        const double ours = throughPlayer(*navigation, url);
        const double bare = throughBare(url);
        if (ours < 0 || bare < 0) {
            std::fprintf(stderr,
                         "a round did not show its first frame (ours %.3f s, bare %.3f s)\n", ours,
                         bare);
            return 1;
        }
        std::printf("longest stall: player screen %.0f ms, bare %.0f ms\n", ours * 1000,
                    bare * 1000);
        // A stall shorter than the timer's own tick is no stall: both at least one tick.
        ratio.add(std::max(ours, 0.01), std::max(bare, 0.01));
    }
    ratio.report();
    bench::printReportedFigures();
    platform::AudioSink::setFactory(nullptr);
    return 0;
}
