/*
 * Runs a Node script as a child process and talks to it through two pipes: commands go to its
 * stdin as JSON lines, and reports come back on its stdout. A reader thread parses the reports
 * into m_reports, which it shares with the calling thread under m_mutex. The waiting methods turn
 * the run loop and look through copies of that list until a report fits or time runs out. A
 * running peer must go through kill() before start() is called again, because kill() reaps the
 * child and joins the reader.
 */
#include "tests/support/ChatPeer.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/RunLoop.h"

namespace test {

ChatPeer::ChatPeer(Options options) : m_options(options) {
    start();
}

ChatPeer::~ChatPeer() {
    kill();
}

bool ChatPeer::start() {
    int in[2], out[2];
    // Close-on-exec keeps these descriptors out of the child; the copies made by dup2 lack the
    // flag and survive. Otherwise the child would hold the write end of its own stdin and never
    // see it close.
    if (pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    // After a first successful start m_port wins over the option: with option 0 and a reported
    // port of 40123, a restart passes 40123.
    std::vector<std::string> args = {"node",
                                     ILANYI_CHAT_PEER_SCRIPT,
                                     "--port",
                                     std::to_string(m_port ? m_port : m_options.port),
                                     "--heartbeat-interval",
                                     std::to_string(m_options.heartbeatInterval),
                                     "--heartbeat-timeout",
                                     std::to_string(m_options.heartbeatTimeout),
                                     "--close-timeout",
                                     std::to_string(m_options.closeTimeout)};
    // Built before fork(), so the child need not allocate memory. The pointers refer into args,
    // which must stay unchanged until then.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execvp("node", argv.data());
        // Reached when execvp fails; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    close(in[0]);
    // While the parent held this write end, the reader would never see the end of the output.
    close(out[1]);
    if (m_pid < 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    m_stdin = in[1];
    {
        // Must precede the new reader: a true left by the previous run would end the wait below at
        // once.
        std::lock_guard lock(m_mutex);
        m_ended = false;
    }
    m_reader = std::thread([this, fd = out[0]] { readLines(fd); });
    const auto isListening = [](const nlohmann::json& r) {
        return r.value("event", "") == "listening";
    };
    // A script that cannot start (a missing module) ends at once: no waiting it out
    platform::RunLoop::runUntil(
        [&] {
            std::lock_guard lock(m_mutex);
            return m_ended || std::any_of(m_reports.begin(), m_reports.end(), isListening);
        },
        kWaitSeconds);
    auto listening = waitFor(isListening, 0);
    if (!listening)
        return false;
    m_port = listening->value("port", 0);
    return true;
}

void ChatPeer::readLines(int fd) {
    // Holds an incomplete line between reads: a chunk ending in {"event":"do is completed by the
    // next one. Lines that are not JSON are dropped.
    std::string buffer;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) {
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = buffer.find('\n')) != std::string::npos) {
            auto report = nlohmann::json::parse(buffer.substr(0, end), nullptr, false);
            buffer.erase(0, end + 1);
            if (report.is_discarded())
                continue;
            std::lock_guard lock(m_mutex);
            m_reports.push_back(std::move(report));
        }
    }
    close(fd);
    // Set after the last report is stored, so whoever sees m_ended true can also see every report.
    std::lock_guard lock(m_mutex);
    m_ended = true;
}

void ChatPeer::freeze() {
    if (m_pid > 0)
        ::kill(m_pid, SIGSTOP);
}

void ChatPeer::thaw() {
    if (m_pid > 0)
        ::kill(m_pid, SIGCONT);
}

void ChatPeer::kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_stdin >= 0) {
        close(m_stdin);
        m_stdin = -1;
    }
    if (m_reader.joinable())
        m_reader.join();
}

bool ChatPeer::restart() {
    kill();
    {
        // The reader is joined by now, so no late report can slip in. An old "listening" left here
        // would make start() succeed too early.
        std::lock_guard lock(m_mutex);
        m_reports.clear();
    }
    m_doneSeen = 0;
    return start();
}

bool ChatPeer::command(const nlohmann::json& command) {
    if (m_stdin < 0)
        return false;
    std::string line = command.dump() + "\n";
    if (write(m_stdin, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return false;
    // The nth command waits for n "done" reports: the third has before = 2 and needs 3. A late
    // "done" from a timed-out command therefore cannot pass for this one's.
    const std::size_t before = m_doneSeen++;
    return platform::RunLoop::runUntil(
        [&] {
            std::size_t done = 0;
            for (const auto& r : reports())
                done += r.value("event", "") == "done";
            return done > before;
        },
        kWaitSeconds);
}

bool ChatPeer::emit(const std::string& name, const nlohmann::json& args) {
    return command({{"cmd", "emit"}, {"name", name}, {"args", args}});
}

bool ChatPeer::sync() {
    auto pongs = [this] {
        std::size_t n = 0;
        for (const auto& r : reports())
            n += r.value("event", "") == "pong";
        return n;
    };
    // Counted before the ping goes out, so that earlier pongs do not end the wait.
    const std::size_t before = pongs();
    if (!command({{"cmd", "ping"}}))
        return false;
    return platform::RunLoop::runUntil([&] { return pongs() > before; }, kWaitSeconds);
}

std::vector<nlohmann::json> ChatPeer::reports() const {
    // The copy lets callers loop without the lock while the reader appends.
    std::lock_guard lock(m_mutex);
    return m_reports;
}

std::vector<nlohmann::json> ChatPeer::received(const std::string& name) const {
    std::vector<nlohmann::json> events;
    for (const auto& r : reports())
        if (r.value("event", "") == "received" && r.value("name", "") == name)
            events.push_back(r);
    return events;
}

std::optional<nlohmann::json>
ChatPeer::waitFor(const std::function<bool(const nlohmann::json&)>& match, double timeoutSeconds) {
    std::optional<nlohmann::json> found;
    platform::RunLoop::runUntil(
        [&] {
            // Reports from before the call count too, and the earliest match wins.
            for (const auto& r : reports())
                if (match(r)) {
                    found = r;
                    return true;
                }
            return false;
        },
        timeoutSeconds);
    return found;
}

std::optional<nlohmann::json> ChatPeer::waitForReceived(const std::string& name, std::size_t count,
                                                        double timeoutSeconds) {
    std::optional<nlohmann::json> found;
    platform::RunLoop::runUntil(
        [&] {
            auto events = received(name);
            if (events.size() < count)
                return false;
            // count starts at 1 and includes events from before the call: 3 gives events[2].
            found = events[count - 1];
            return true;
        },
        timeoutSeconds);
    return found;
}

} // namespace test
