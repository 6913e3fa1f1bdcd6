#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A server in front of a stand-in that honours a client's "Connection: close" without saying so,
// as many servers do: it reads one request from each connection, passes it to the stand-in,
// answers without a Connection header, then keeps the socket for holdSeconds reading nothing
// more and closes it. A client that sends a second request on such a connection loses it; the
// relay counts them. 127.0.0.1, an ephemeral port, a thread per connection.
class QuietCloseRelay final {
public:
    explicit QuietCloseRelay(int upstreamPort, double holdSeconds = 0.4);
    ~QuietCloseRelay();
    QuietCloseRelay(const QuietCloseRelay&) = delete;
    QuietCloseRelay& operator=(const QuietCloseRelay&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path = "") const;

    // Requests passed on to the stand-in and answered.
    std::size_t answered() const { return m_answered; }
    // Connections on which the client sent more after the answer.
    std::size_t reused() const { return m_reused; }

private:
    void acceptLoop();
    void serve(int client);
    // Waits up to seconds for the socket to have something to read (or to close); false when the
    // time ran out or the relay stops.
    bool readable(int fd, double seconds) const;

    int m_upstreamPort;
    double m_holdSeconds;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::size_t> m_answered = 0;
    std::atomic<std::size_t> m_reused = 0;
    std::mutex m_threadsLock;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

} // namespace test
