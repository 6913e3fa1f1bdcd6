/*
 * Collects a download in a partial file and moves it over the target with one rename. The
 * constructor chooses the partial file and finds the offset to resume from; after that begin,
 * write and commit run in this order, since the last two fail without an open file.
 */
#include "platform/http/DownloadFile.h"

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {
std::atomic<unsigned long long> g_counter{0};
}

DownloadFile::DownloadFile(std::filesystem::path target, bool allowResume)
    : m_target(std::move(target)), m_allowResume(allowResume) {
    std::error_code ec;
    if (m_target.has_parent_path())
        std::filesystem::create_directories(m_target.parent_path(), ec);
    if (m_allowResume) {
        // one writer per partial file; a second download of the same target gets its own
        m_partial = m_target;
        m_partial += ".part";
        m_lockFd = ::open(m_partial.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The lock is tried without waiting. Its holder resumes from the file's size, 0 if open
        // has just created it; a loser falls through to a name of its own and starts from nothing.
        if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
            m_keepPartial = true;
            const auto size = std::filesystem::file_size(m_partial, ec);
            m_resumeOffset = ec ? 0 : static_cast<std::int64_t>(size);
            return;
        }
        if (m_lockFd >= 0)
            ::close(m_lockFd);
        m_lockFd = -1;
        m_allowResume = false;
    }
    m_partial = m_target;
    m_partial += ".part" + std::to_string(::getpid()) + "-" + std::to_string(++g_counter);
}

DownloadFile::~DownloadFile() {
    // Closing writes out buffered bytes, so it must come before the size is read.
    close();
    std::error_code ec;
    if (!m_committed && !(m_keepPartial && std::filesystem::file_size(m_partial, ec) > 0))
        std::filesystem::remove(m_partial, ec);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool DownloadFile::begin(int status, std::optional<std::int64_t> rangeStart) {
    close();
    // With 500 bytes held, a 206 starting at 500 appends; a 200, or a 206 starting elsewhere,
    // truncates the file, as its body does not continue those bytes.
    const bool resume = status == 206 && m_resumeOffset > 0 && rangeStart == m_resumeOffset;
    m_file = std::fopen(m_partial.c_str(), resume ? "ab" : "wb");
    if (!resume)
        m_resumeOffset = 0;
    return m_file != nullptr;
}

bool DownloadFile::write(std::string_view bytes) {
    return m_file && std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

bool DownloadFile::commit() {
    if (!m_file)
        return false;
    // An explicit flush brings out a failed last write, as on a full disk, while the old target is
    // still in place.
    const bool flushed = std::fflush(m_file) == 0;
    close();
    if (!flushed)
        return false;
    std::error_code ec;
    std::filesystem::rename(m_partial, m_target, ec);
    m_committed = !ec;
    return m_committed;
}

void DownloadFile::forgetPartial() {
    close();
    m_keepPartial = false;
    m_resumeOffset = 0;
}

void DownloadFile::close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

} // namespace platform
