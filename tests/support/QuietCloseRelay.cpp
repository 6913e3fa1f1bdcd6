#include "tests/support/QuietCloseRelay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

// The longest wait for a client's request or the stand-in's answer.
constexpr double kExchangeSeconds = 30;

std::string lowerCase(std::string text) {
    // std::tolower is undefined for negative values, so each byte is taken as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only a part, so the loop goes on from sent. MSG_NOSIGNAL turns a closed
        // peer into an error result instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The value of the head's Content-Length, 0 without one.
std::size_t contentLength(const std::string& head) {
    const std::string lower = lowerCase(head);
    const auto at = lower.find("\r\ncontent-length:");
    // The 17 skips "\r\ncontent-length:" itself, and strtoull passes over the space after it:
    // "Content-Length: 12" gives 12.
    return at == std::string::npos ? 0 : std::strtoull(lower.c_str() + at + 17, nullptr, 10);
}

// The head without its Connection header lines.
std::string withoutConnectionHeader(const std::string& head) {
    std::string out;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find("\r\n", start);
        end = end == std::string::npos ? head.size() : end + 2;
        const std::string line = head.substr(start, end - start);
        // Searching backwards from position 0 tests the start of the line only, so a
        // "Proxy-Connection:" line stays.
        if (lowerCase(line).rfind("connection:", 0) != 0)
            out += line;
        start = end;
    }
    return out;
}

// The caller owns the socket it gets and must close it; -1 means there was no connection.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

QuietCloseRelay::QuietCloseRelay(int upstreamPort, double holdSeconds)
    : m_upstreamPort(upstreamPort), m_holdSeconds(holdSeconds) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is 0, so the system picks a free one and getsockname() reads it back. If
    // a step fails, m_port stays 0 and no thread starts.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

QuietCloseRelay::~QuietCloseRelay() {
    m_stopping = true;
    // The acceptor must end first: after that nothing adds to m_threads, and the list swapped out
    // below is complete.
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_threadsLock);
        threads.swap(m_threads);
    }
    for (auto& thread : threads)
        thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string QuietCloseRelay::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

bool QuietCloseRelay::readable(int fd, double seconds) const {
    // The end is fixed once, so the slices cannot add up to more: 0.12 s is waited as 50, 50 and
    // about 20 ms.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    while (!m_stopping) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
        // in slices, so that the relay stops soon
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50))) > 0)
            return true;
    }
    return false;
}

void QuietCloseRelay::acceptLoop() {
    while (!m_stopping) {
        // Running out of time is no failure here; the loop just looks at m_stopping again.
        if (!readable(m_listener, kExchangeSeconds))
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        std::lock_guard lock(m_threadsLock);
        m_threads.emplace_back([this, client] {
            // The lambda owns client, so serve() may return at any point without closing it.
            serve(client);
            ::close(client);
        });
    }
}

void QuietCloseRelay::serve(int client) {
    // One request: its head, then as much body as it declares.
    std::string request;
    char buffer[65536];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
        if (!readable(client, kExchangeSeconds))
            return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // The cut at headEnd + 2 keeps the last header's line end, and the 4 counts the blank line
    // too: a headEnd of 100 with 20 bytes of body makes 124.
    const std::size_t whole = headEnd + 4 + contentLength(request.substr(0, headEnd + 2));
    while (request.size() < whole) {
        if (!readable(client, kExchangeSeconds))
            return;
        // This read stops at the end of the declared body, leaving later bytes in the socket for
        // the check after the answer.
        const ssize_t n =
            ::recv(client, buffer, std::min(sizeof buffer, whole - request.size()), 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(n));
    }

    // The stand-in's answer, whole: it closes after it, as the request asked.
    const int upstream = connectTo(m_upstreamPort);
    if (upstream < 0)
        return;
    std::string answer;
    if (sendAll(upstream, request)) {
        while (readable(upstream, kExchangeSeconds)) {
            const ssize_t n = ::recv(upstream, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(upstream);
    const auto answerHeadEnd = answer.find("\r\n\r\n");
    if (answerHeadEnd == std::string::npos)
        return;
    // The first part keeps its last line end, "\r\n" puts the blank line back, and + 4 skips the
    // old one, so the body follows unchanged.
    if (!sendAll(client, withoutConnectionHeader(answer.substr(0, answerHeadEnd + 2)) + "\r\n" +
                             answer.substr(answerHeadEnd + 4)))
        return;
    ++m_answered;

    // The connection is over: whatever comes now is not read, and the socket closes when the
    // hold ends (a client that closes first ends it).
    const auto holdEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(m_holdSeconds));
    char peek = 0;
    // A closed socket is readable as well, but recv() then gives 0, which is not counted as reuse.
    // MSG_PEEK leaves the byte unread.
    if (!readable(client, m_holdSeconds) || ::recv(client, &peek, 1, MSG_PEEK) <= 0)
        return;
    ++m_reused;
    // The second request stays unanswered for the rest of the hold: if it comes 0.1 s into 0.4 s,
    // about 0.3 s more.
    while (!m_stopping && Clock::now() < holdEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace test
