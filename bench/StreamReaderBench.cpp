// The fixture clip (ten seconds, 320 × 240 H.264 with AAC sound) from GStreamer's RTSP server:
// read, decoded and converted to RGB24 at the player's output size (568 × 320, fast bilinear)
// through the stream reader, sound decoded and resampled into a recording sink; against the
// ffmpeg command reading the same stream with the same scaling into the null muxer, in
// interleaved pairs. Both take the stream in real time, so CPU time is compared, not wall
// time: the figure is ours / ffmpeg.
#include "bench/support/PairedRatio.h"
#include "platform/media/StreamReader.h"
#include "tests/support/doubles/RecordingAudioSink.h"
#include "tools/rtsp-peer/RtspPeer.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 568;
constexpr int kHeight = 320;
constexpr int kPairs = 5;

double seconds(const rusage& usage) {
    const auto of = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage);
}

// CPU seconds of the stream reader over the whole clip, and the frames it gave.
double throughReader(const std::string& url, int& frames) {
    auto sink = std::make_shared<test::RecordingAudioSink>();
    const double before = ownCpuSeconds();
    {
        platform::StreamReader reader({.timeoutSeconds = 10, .audioSink = [sink] { return sink; }});
        if (!reader.open(url))
            return -1;
        reader.setOutputWidth(kWidth);
        reader.setOutputHeight(kHeight);
        frames = 0;
        while (reader.stepFrame())
            frames += reader.currentImage() ? 1 : 0;
    }
    return ownCpuSeconds() - before;
}

// CPU seconds of the ffmpeg command doing the same.
double throughFfmpeg(const std::string& url) {
    const std::string scale = "scale=" + std::to_string(kWidth) + ":" + std::to_string(kHeight) +
                              ":flags=fast_bilinear,format=rgb24";
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("ffmpeg", "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
               "-rtsp_transport", "tcp", "-i", url.c_str(), "-vf", scale.c_str(), "-f", "null", "-",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return seconds(usage);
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
    bench::PairedRatio ratio("stream reader, 10 s clip: CPU time of ours / ffmpeg", 1.2);
    for (int pair = 0; pair < kPairs; ++pair) {
        int frames = 0;
        const double ours = throughReader(url, frames);
        const double bare = throughFfmpeg(url);
        if (ours < 0 || bare <= 0) {
            std::fprintf(stderr, "a reading failed (reader %.3f s, ffmpeg %.3f s)\n", ours, bare);
            return 1;
        }
        std::printf("stream reader: %d frames, %.3f s CPU; ffmpeg -f null: %.3f s CPU\n", frames,
                    ours, bare);
        ratio.add(ours, bare);
    }
    ratio.report();
    bench::printReportedFigures();
    return 0;
}
