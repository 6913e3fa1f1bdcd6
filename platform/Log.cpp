#include "platform/Log.h"

#include "platform/Paths.h"
#include "platform/Redactor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

std::atomic<std::uintmax_t> g_maxFileBytes = 4 * 1024 * 1024;

Redactor& redactor() {
    static Redactor instance;
    return instance;
}

// When the line was written: the system clock, not platform::Clock, which a test may have fixed.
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

// Control characters (C0, DEL and the C1 range in UTF-8) as escapes, the text cut at the line
// limit between two characters.
std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), Log::kMaxLineBytes) + 16);
    std::size_t i = 0;
    const auto continues = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // Past the limit the character under way ends first.
    for (; i < text.size() && (out.size() < Log::kMaxLineBytes || continues(i)); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || c1) {
            const auto code = c1 ? static_cast<unsigned char>(text[++i]) : c;
            out += c1 ? "\\u00" : "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += char(c);
        }
    }
    if (i == text.size())
        return out;
    return out + " [cut " + std::to_string(text.size() - i) + " bytes]";
}

// The log file, opened on first use and again when the data root changed; a file grown past
// the limit is moved aside and begun again, when opened and while written.
class LogFile final {
public:
    ~LogFile() {
        if (m_file)
            std::fclose(m_file);
    }

    void write(const std::string& line) {
        // The file follows from the data root alone
        if (!m_file || m_home.native() != Paths::home().native() || m_bytes > g_maxFileBytes)
            open();
        if (!m_file)
            return;
        std::fputs(line.c_str(), m_file);
        std::fflush(m_file);
        m_bytes += line.size();
    }

private:
    // The file under the current data root.
    void open() {
        if (m_file)
            std::fclose(m_file);
        m_home = Paths::home();
        const auto file = Log::file();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        m_bytes = std::filesystem::file_size(file, ec);
        if (ec) {
            m_bytes = 0;
        } else if (m_bytes > g_maxFileBytes) {
            std::filesystem::rename(file, std::filesystem::path(file) += ".1", ec);
            m_bytes = 0;
        }
        m_file = std::fopen(file.c_str(), "a");
    }

    std::FILE* m_file = nullptr;
    std::filesystem::path m_home;
    std::uintmax_t m_bytes = 0;
};

} // namespace

void Log::debug(std::string_view line) {
    static std::mutex mutex;
    static LogFile logFile;
    const std::string text = timestamp() + " " + printable(redact(line)) + "\n";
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

void Log::setMaxFileBytes(std::uintmax_t bytes) {
    g_maxFileBytes = bytes;
}

std::filesystem::path Log::file() {
    return Paths::library() / "Logs" / "ilanyi.log";
}

} // namespace platform
