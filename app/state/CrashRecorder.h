#pragma once

#include "platform/CrashRecordFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

// The crash capture of the app: an uncaught exception or a fatal signal leaves a record file,
// which the next start turns into the crash record (kCrashRecord), not yet posted (kPosted).
class CrashRecorder final {
public:
    explicit CrashRecorder(std::filesystem::path file);
    // The recorder of the process, on the default record file.
    static CrashRecorder& shared();

    // Installs the handler. The record's device and user fields are taken now (and again by
    // refreshContext()); at a crash the handler only writes, taking no lock.
    void install();
    // Takes the login user again (after a sign-in or a sign-out), when installed.
    static void refreshContext();

    // The record a crash left in file, stored as not yet posted; false when none.
    static bool foldPending(const std::filesystem::path& file);
    static bool foldPending() { return foldPending(platform::CrashRecordFile::defaultFile()); }

    // The record's fields known before any crash.
    static nlohmann::json context();

    // Preferences: the crash record, and whether it was posted ("NO" until it is, then "YES").
    static constexpr const char* kCrashRecord = "CRASHDIC";
    static constexpr const char* kPosted = "ISPOSTED";

private:
    platform::CrashRecordFile m_file;
};
