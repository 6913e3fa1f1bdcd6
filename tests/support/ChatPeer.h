#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

// The real socket.io 0.9 chat service of the interop tests (tools/chat-peer under Node),
// listening on 127.0.0.1. It reports what clients do as JSON lines and takes commands.
class ChatPeer final {
public:
    struct Options {
        int port = 0; // 0: an ephemeral port
        double heartbeatInterval = 25;
        double heartbeatTimeout = 60;
        double closeTimeout = 60;
    };

    // Generous: a loaded machine may take seconds to start Node or answer; waits end as soon as
    // what they wait for happens.
    static constexpr double kWaitSeconds = 30;

    explicit ChatPeer(Options options);
    ChatPeer() : ChatPeer(Options{}) {}
    ~ChatPeer();
    ChatPeer(const ChatPeer&) = delete;
    ChatPeer& operator=(const ChatPeer&) = delete;

    // The port it listens on; 0 when it did not start.
    int port() const { return m_port; }

    // Sends one command (see tools/chat-peer/chat-peer.js) and waits until it is done.
    bool command(const nlohmann::json& command);
    bool emit(const std::string& name, const nlohmann::json& args);
    // A round trip to every connected client: once a client has acknowledged it, that client has
    // handled everything the service sent it before. False when no client answered.
    bool sync();

    // Everything reported so far.
    std::vector<nlohmann::json> reports() const;
    // The events with this name that clients sent.
    std::vector<nlohmann::json> received(const std::string& name) const;
    // Turns the run loop until a report matches; the report, or nothing after the time-out.
    std::optional<nlohmann::json> waitFor(const std::function<bool(const nlohmann::json&)>& match,
                                          double timeoutSeconds = kWaitSeconds);
    std::optional<nlohmann::json> waitForReceived(const std::string& name, std::size_t count = 1,
                                                  double timeoutSeconds = kWaitSeconds);

    // Stops the process (SIGSTOP), as a hung service: connections stay open and nothing answers.
    // Commands and waits on reports hang until thaw() or kill().
    void freeze();
    void thaw();
    // Ends the process at once, as a crash would.
    void kill();
    // Starts it again on the same port.
    bool restart();

private:
    bool start();
    void readLines(int fd);

    Options m_options;
    int m_port = 0;
    pid_t m_pid = -1;
    int m_stdin = -1;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::vector<nlohmann::json> m_reports;
    bool m_ended = false; // its output ended: it exited or failed to start
    std::size_t m_doneSeen = 0;
};

} // namespace test
