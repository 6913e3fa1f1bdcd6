#pragma once

#include "platform/CrashHandler.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// A crash record file opened ahead of time. At a crash, store() writes the report as one JSON
// object with write(2) alone (no allocation, no lock); at the next start takePending() hands the
// record over (to be folded into the preferences) and clears the file.
class CrashRecordFile final {
public:
    // Opens (creates) the file now; a record already in it stays until takePending().
    explicit CrashRecordFile(std::filesystem::path file);
    ~CrashRecordFile();
    CrashRecordFile(const CrashRecordFile&) = delete;
    CrashRecordFile& operator=(const CrashRecordFile&) = delete;

    // Library/CrashRecord.json under the data root.
    static std::filesystem::path defaultFile();

    bool isOpen() const { return m_fd >= 0; }
    // Members written with every record besides the report's (app version, device, user ...).
    // Called in ordinary code; a JSON object, anything else clears the context.
    void setContext(const nlohmann::json& fields);

    // Writes {"stackTrace": ..., "reason": ..., "name": ..., context ...}; true when written.
    bool store(const CrashReport& report) const noexcept;

    // The record a crash left, as a JSON object; the file is emptied. Nothing when there is none
    // or it cannot be read as a record.
    static std::optional<nlohmann::json> takePending(const std::filesystem::path& file);

private:
    std::filesystem::path m_file;
    int m_fd = -1;
    std::atomic<const std::string*> m_context{nullptr};
    std::mutex m_contextMutex;
    std::vector<std::unique_ptr<const std::string>> m_contexts; // every context stays alive
};

} // namespace platform
