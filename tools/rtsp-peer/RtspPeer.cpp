/*
 * Runs the Python RTSP service as a child process and steers it from the test's side. Control goes
 * out through signals and the child's stdin pipe, whose closing asks it to end. News comes back
 * through its stdout, redirected to a log in a temporary folder, which reports() reads afresh on
 * each call. The constructor blocks until a "ready" report brings the port, and leaves the port at
 * 0 if a step before that fails.
 */
#include "tools/rtsp-peer/RtspPeer.h"

#include "platform/RunLoop.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace standin {

RtspPeer::RtspPeer() {
    char folder[] = "/tmp/rtsp-peer-XXXXXX";
    if (!mkdtemp(folder))
        return;
    m_folder = folder;
    m_clip = ILANYI_RTSP_CLIP;
    m_log = m_folder / "peer.log";
    if (!std::filesystem::exists(m_clip))
        return;
    int in[2];
    // Close-on-exec keeps the write end out of the child; a copy there would hold the pipe open,
    // and closing m_stdin would not reach it as end of input. The dup2 copies below do not carry
    // the flag.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    const int out = ::open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    m_pid = fork();
    if (m_pid == 0) {
        // Ends the child even when the parent dies without running the destructor.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(in[0], STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        // Debian's own Python: another python3 first on PATH may lack the GStreamer bindings.
        execl("/usr/bin/python3", "python3", ILANYI_RTSP_PEER_SCRIPT, m_clip.c_str(), nullptr);
        // Reached when execl fails; _exit skips the exit handlers and stream buffers copied from
        // the parent.
        _exit(127);
    }
    close(in[0]);
    close(out);
    m_stdin = in[1];
    platform::RunLoop::runUntil(
        [&] {
            for (const auto& report : reports())
                if (report.value("event", "") == "ready")
                    m_port = report.value("port", 0);
            // Also stops once the child has ended, so a failed start does not use up the whole
            // wait.
            return m_port != 0 || waitpid(m_pid, nullptr, WNOHANG) != 0;
        },
        kWaitSeconds);
}

RtspPeer::~RtspPeer() {
    // A stopped process cannot notice its input closing, so it has to be running again first.
    thaw();
    if (m_stdin >= 0)
        close(m_stdin); // the peer ends when its input closes
    if (m_pid > 0) {
        const bool ended =
            platform::RunLoop::runUntil([&] { return waitpid(m_pid, nullptr, WNOHANG) != 0; }, 5);
        if (!ended) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

void RtspPeer::freeze() {
    if (m_pid > 0)
        ::kill(m_pid, SIGSTOP);
}

void RtspPeer::thaw() {
    if (m_pid > 0)
        ::kill(m_pid, SIGCONT);
}

void RtspPeer::kill() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    // Keeps the destructor and later signals off a reaped pid, which the system may give to
    // another process.
    m_pid = -1;
}

std::string RtspPeer::url(const std::string& path) const {
    return "rtsp://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<nlohmann::json> RtspPeer::reports() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(m_log);
    std::string line;
    while (std::getline(in, line)) {
        // Parses without exceptions: the child may be halfway through writing the last line, and
        // other output can land in the log. Such lines are dropped.
        auto report = nlohmann::json::parse(line, nullptr, false);
        if (!report.is_discarded() && report.is_object())
            lines.push_back(std::move(report));
    }
    return lines;
}

std::size_t RtspPeer::count(const std::string& event) const {
    std::size_t seen = 0;
    for (const auto& report : reports())
        seen += report.value("event", "") == event;
    return seen;
}

} // namespace standin
