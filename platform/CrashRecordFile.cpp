/*
 * Keeps a crash record on disk from one run to the next. What can be prepared is prepared ahead:
 * the constructor opens the file and setContext renders the extra fields as JSON text, so store,
 * which may run inside a crash, gets by with system calls and a stack buffer. takePending later
 * reads the record back and empties the file.
 */
#include "platform/CrashRecordFile.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Writes JSON text to a file descriptor through a small stack buffer, with write(2) only.
class RawJsonWriter final {
public:
    explicit RawJsonWriter(int fd) : m_fd(fd) {}

    void raw(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            put(text[i]);
    }
    void raw(const char* text) { raw(text, std::strlen(text)); }

    // A JSON string; bytes that are not UTF-8 become "?", so the record always parses.
    void string(const char* text) {
        static constexpr char hex[] = "0123456789abcdef";
        put('"');
        const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
        while (*p) {
            const unsigned char c = *p;
            if (c == '"' || c == '\\') {
                put('\\');
                put(static_cast<char>(c));
                ++p;
            } else if (c == '\n') {
                raw("\\n");
                ++p;
            } else if (c < 0x20) {
                raw("\\u00");
                put(hex[c >> 4]);
                put(hex[c & 15]);
                ++p;
            } else if (c < 0x80) {
                put(static_cast<char>(c));
                ++p;
            } else {
                const int length = sequenceLength(p);
                if (length == 0) {
                    put('?');
                    ++p;
                } else {
                    raw(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
                    p += length;
                }
            }
        }
        put('"');
    }

    // write may take part of the buffer or be interrupted, so it loops until all is out. After an
    // error the rest is dropped and m_used still goes to 0, which keeps room for put; m_failed
    // stays set, so the last flush reports a failure from any earlier one.
    bool flush() {
        std::size_t done = 0;
        while (done < m_used) {
            const ssize_t n = ::write(m_fd, m_buffer + done, m_used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_failed = true;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        m_used = 0;
        return !m_failed;
    }

private:
    // The length of the well-formed UTF-8 sequence at p, or 0.
    static int sequenceLength(const unsigned char* p) {
        const unsigned char c = p[0];
        int length = 0;
        unsigned min = 0;
        unsigned code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = c & 0x07;
        } else {
            return 0;
        }
        // A text cut off inside a sequence ends here: its closing zero is no continuation byte, so
        // nothing past it is read.
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return 0;
            code = code << 6 | (p[i] & 0x3F);
        }
        // Refuses overlong forms, surrogates and codes beyond Unicode. C3 A9 gives 3 << 6 | 0x29 =
        // 0xE9, which is at least 0x80 and passes; C0 AF gives 0x2F and fails.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        return length;
    }

    void put(char c) {
        if (m_used == sizeof m_buffer)
            flush();
        m_buffer[m_used++] = c;
    }

    int m_fd;
    char m_buffer[512];
    std::size_t m_used = 0;
    bool m_failed = false;
};

} // namespace

CrashRecordFile::CrashRecordFile(std::filesystem::path file) : m_file(std::move(file)) {
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    // Opened without O_TRUNC, so a record left by the previous run survives until takePending or
    // store. If opening fails, m_fd is negative and store returns false.
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
}

CrashRecordFile::~CrashRecordFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::filesystem::path CrashRecordFile::defaultFile() {
    return Paths::library() / "CrashRecord.json";
}

void CrashRecordFile::setContext(const nlohmann::json& fields) {
    std::string members;
    if (fields.is_object() && !fields.empty()) {
        // Invalid UTF-8 is replaced instead of making dump throw. {"a":1} is kept as "a":1, ready
        // to be appended after the fixed members; anything but a filled object gives an empty
        // text, which store leaves out.
        members = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        members = members.substr(1, members.size() - 2); // without the braces
    }
    std::lock_guard lock(m_contextMutex);
    // Earlier texts are kept, since store may be reading one through the plain pointer. It loads
    // m_context without the mutex, which a crashed thread could be holding.
    m_contexts.push_back(std::make_unique<const std::string>(std::move(members)));
    m_context = m_contexts.back().get();
}

bool CrashRecordFile::store(const CrashReport& report) const noexcept {
    // Truncating does not move the file offset; without the seek, a second record would start
    // behind a gap of zero bytes.
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    RawJsonWriter out(m_fd);
    out.raw("{\"stackTrace\":");
    out.string(report.stackTrace);
    out.raw(",\"reason\":");
    out.string(report.reason);
    out.raw(",\"name\":");
    out.string(report.name);
    if (const std::string* context = m_context.load(); context && !context->empty()) {
        out.raw(",");
        out.raw(context->data(), context->size());
    }
    out.raw("}\n");
    const bool written = out.flush();
    ::fsync(m_fd);
    return written;
}

std::optional<nlohmann::json> CrashRecordFile::takePending(const std::filesystem::path& file) {
    const auto text = readFile(file);
    if (!text || text->empty())
        return std::nullopt;
    std::error_code ec;
    // Emptied before parsing, so a damaged record is not met again at the next start. The file is
    // not removed, because a CrashRecordFile that already has it open would then write to a file
    // without a name.
    std::filesystem::resize_file(file, 0, ec);
    auto record = nlohmann::json::parse(*text, nullptr, false);
    // Also covers text that failed to parse, such as a record cut short: a discarded value is not
    // an object.
    if (!record.is_object())
        return std::nullopt;
    return record;
}

} // namespace platform
