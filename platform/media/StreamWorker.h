#pragma once

#include "platform/LifetimeGuard.h"
#include "platform/media/StreamReader.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// A StreamReader on a thread of its own, so that opening and reading never block the main
// thread. Commands run in the order given; their answers come back on the main thread and never
// after the worker is gone. Destroying it interrupts what is running and closes the session.
class StreamWorker final {
public:
    struct Opened {
        bool ok = false;
        double duration = 0; // 0: a live stream
        int sourceWidth = 0;
        int sourceHeight = 0;
    };
    struct Frame {
        Image image;
        double currentTime = 0;
    };
    // A frame, or none: at the end of the stream, or because it broke off (failed).
    struct Step {
        std::optional<Frame> frame;
        bool failed = false;
    };

    explicit StreamWorker(StreamReader::Options options = {});
    ~StreamWorker();
    StreamWorker(const StreamWorker&) = delete;
    StreamWorker& operator=(const StreamWorker&) = delete;

    void open(const std::string& url, std::function<void(const Opened&)> done);
    void setOutputSize(int width, int height);
    void seek(double seconds);
    // The next frame, or nothing at the end of the stream, after a failure or without a stream.
    void stepFrame(std::function<void(const Step&)> done);
    void pauseAudio();
    void closeAudio();

private:
    using Command = std::function<void(StreamReader&)>;
    void post(Command command);
    void run();

    StreamReader m_reader;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    bool m_stop = false;
    LifetimeGuard m_guard;
    std::thread m_thread;
};

} // namespace platform
