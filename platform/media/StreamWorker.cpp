/*
 * Keeps a StreamReader busy on one worker thread. Each public call packs its arguments into a
 * command; post queues it under the mutex, and run takes commands from the front and executes them
 * one at a time. Results go back through RunLoop::post, with the callback wrapped by m_guard when
 * the call is made. After construction the reader is reached through these commands, except for
 * the interrupt in the destructor.
 */
#include "platform/media/StreamWorker.h"

#include "platform/RunLoop.h"

namespace platform {

// m_thread is the last member declared, so the reader, mutex, queue and flag already exist when
// run starts using them.
StreamWorker::StreamWorker(StreamReader::Options options)
    : m_reader(std::move(options)), m_thread([this] { run(); }) {}

StreamWorker::~StreamWorker() {
    // The order matters: callbacks are cut off first, then waiting commands are dropped without an
    // answer, and only then is the running one interrupted, so the join need not sit out a network
    // time-out.
    m_guard.reset();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_commands.clear();
    }
    m_reader.interrupt();
    m_wake.notify_one();
    m_thread.join();
}

void StreamWorker::post(Command command) {
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(command));
    }
    m_wake.notify_one();
}

void StreamWorker::run() {
    for (;;) {
        Command command;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_commands.empty(); });
            if (m_stop)
                return;
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
        // Runs without the lock, so callers can go on posting while a read blocks.
        command(m_reader);
    }
}

void StreamWorker::open(const std::string& url, std::function<void(const Opened&)> done) {
    post([url, done = m_guard.guard(std::move(done))](StreamReader& reader) {
        Opened opened;
        opened.ok = reader.open(url);
        opened.duration = reader.duration();
        opened.sourceWidth = reader.sourceWidth();
        opened.sourceHeight = reader.sourceHeight();
        RunLoop::post([done, opened] { done(opened); });
    });
}

void StreamWorker::setOutputSize(int width, int height) {
    post([width, height](StreamReader& reader) {
        reader.setOutputWidth(width);
        reader.setOutputHeight(height);
    });
}

void StreamWorker::seek(double seconds) {
    post([seconds](StreamReader& reader) { reader.seek(seconds); });
}

void StreamWorker::stepFrame(std::function<void(const Step&)> done) {
    post([done = m_guard.guard(std::move(done))](StreamReader& reader) {
        Step step;
        if (reader.stepFrame())
            step.frame = Frame{.image = reader.currentImage(), .currentTime = reader.currentTime()};
        else
            step.failed = reader.hasFailed();
        RunLoop::post([done, step = std::move(step)] { done(step); });
    });
}

void StreamWorker::pauseAudio() {
    post([](StreamReader& reader) { reader.pauseAudio(); });
}

void StreamWorker::closeAudio() {
    post([](StreamReader& reader) { reader.closeAudio(); });
}

} // namespace platform
