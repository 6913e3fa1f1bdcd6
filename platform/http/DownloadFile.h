#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The partial file of a download: written beside the target and renamed over it only by
// commit(), so an error page or a cut transfer never takes the target's place. A resumable
// download keeps its partial file ("<target>.part") for the next attempt.
class DownloadFile final {
public:
    DownloadFile(std::filesystem::path target, bool allowResume);
    ~DownloadFile(); // removes the partial file unless it was committed or may be resumed
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Bytes already downloaded that the server may be asked to continue from (0: none).
    std::int64_t resumeOffset() const { return m_resumeOffset; }

    // Starts writing the body of a 2xx answer. A 206 whose range starts at resumeOffset()
    // continues the partial file; any other 2xx starts it afresh. False when that fails.
    bool begin(int status, std::optional<std::int64_t> rangeStart);
    bool write(std::string_view bytes);
    // Renames the partial file over the target.
    bool commit();
    // The server refused the range: the partial file is useless.
    void forgetPartial();

private:
    void close();

    std::filesystem::path m_target;
    std::filesystem::path m_partial;
    bool m_allowResume = false;
    bool m_keepPartial = false;
    bool m_committed = false;
    int m_lockFd = -1;
    std::FILE* m_file = nullptr;
    std::int64_t m_resumeOffset = 0;
};

} // namespace platform
