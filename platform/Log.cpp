#include "platform/Log.h"

#include "platform/Paths.h"
#include "platform/Redactor.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

constexpr std::uintmax_t kMaxLogBytes = 4 * 1024 * 1024;

Redactor& redactor() {
    static Redactor instance;
    return instance;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// The log file, opened on first use and again when the data root changed; a file grown past
// the limit is moved aside first.
class LogFile final {
public:
    ~LogFile() {
        if (m_file)
            std::fclose(m_file);
    }

    void write(const std::string& line) {
        if (!m_file || m_path != Log::file())
            open();
        if (!m_file)
            return;
        std::fputs(line.c_str(), m_file);
        std::fflush(m_file);
    }

private:
    // The file under the current data root.
    void open() {
        if (m_file)
            std::fclose(m_file);
        const auto file = Log::file();
        m_path = file;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (std::filesystem::file_size(file, ec) > kMaxLogBytes && !ec)
            std::filesystem::rename(file, std::filesystem::path(file) += ".1", ec);
        m_file = std::fopen(file.c_str(), "a");
    }

    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
};

} // namespace

void Log::debug(std::string_view line) {
    static std::mutex mutex;
    static LogFile logFile;
    const std::string text = timestamp() + " " + redact(line) + "\n";
    std::lock_guard lock(mutex);
    std::fputs(text.c_str(), stderr);
    logFile.write(text);
}

std::string Log::redact(std::string_view line) {
    return redactor().redact(line);
}

void Log::markSecret(const std::string& value) {
    redactor().markSecret(value);
}

void Log::forgetSecret(const std::string& value) {
    redactor().forgetSecret(value);
}

std::filesystem::path Log::file() {
    return Paths::library() / "Logs" / "ilanyi.log";
}

} // namespace platform
