#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace standin {

// The real RTSP service of the interop tests and the benchmark: GStreamer's rtsp-server
// (tools/rtsp-peer through python3-gi) on 127.0.0.1, serving a clip the ffmpeg command made with
// the build: ten seconds of a test picture (320 × 240, 25 frames a second) with a 440 Hz tone, at
// "/clip"; and a live stream without duration at "/live".
class RtspPeer final {
public:
    static constexpr double kClipSeconds = 10;
    static constexpr double kToneHz = 440;
    // A peer that neither says it is ready nor ends is stuck; a loaded machine may take tens of
    // seconds to start Python and GStreamer.
    static constexpr double kWaitSeconds = 90;

    RtspPeer();
    ~RtspPeer();
    RtspPeer(const RtspPeer&) = delete;
    RtspPeer& operator=(const RtspPeer&) = delete;

    // 0 when it did not start.
    int port() const { return m_port; }
    // "rtsp://127.0.0.1:PORT/clip" and the like.
    std::string url(const std::string& path) const;
    const std::filesystem::path& clip() const { return m_clip; }

    // The peer as faults leave it: stopped where it is (SIGSTOP) and going on again, or gone at
    // once (SIGKILL; its connections close).
    void freeze();
    void thaw();
    void kill();

    // What clients did so far: {"event": "play"|"pause"|"teardown"|"closed", ...}.
    std::vector<nlohmann::json> reports() const;
    std::size_t count(const std::string& event) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_clip;
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

} // namespace standin
