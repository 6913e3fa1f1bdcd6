/*
 * Keeps device and user fields ready for a crash record and turns a record left by a crash into
 * the form kept in the preferences. install() hands the fields to the record file and registers
 * the handler; refreshContext() replaces them when the user changes. foldPending() works on the
 * file alone and needs no installed recorder.
 */
#include "app/state/CrashRecorder.h"

#include "app/state/GlobalSetting.h"

#include "platform/Bundle.h"
#include "platform/CrashHandler.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

#include <atomic>

namespace {
// The recorder that refreshContext() updates; null until install() has run.
std::atomic<CrashRecorder*> g_installed{nullptr};

// Gives an empty text for a missing key or a value that is not a string, where a plain get would
// throw.
std::string textOf(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

CrashRecorder::CrashRecorder(std::filesystem::path file) : m_file(std::move(file)) {}

CrashRecorder& CrashRecorder::shared() {
    static CrashRecorder recorder(platform::CrashRecordFile::defaultFile());
    return recorder;
}

nlohmann::json CrashRecorder::context() {
    auto& device = platform::Device::current();
    nlohmann::json fields{
        {"appVersion", platform::Bundle::mainBundle().version()},
        {"deviceId", device.identifier()},
        {"deviceManufacturer", device.model()},
        {"deviceModel", device.name()},
        {"phoneType", "1"},
        {"systemName", "2"},
        {"systemVersion", device.systemVersion()},
    };
    // Left out when unknown, so the record has no empty country field.
    if (const std::string country = device.carrierCountryCode(); !country.empty())
        fields["networkCountryIso"] = country;
    const auto user = gSetting().loginUser();
    // "0" stands for nobody signed in, and also for a stored user without a userId.
    fields["userId"] = user && !user->userId().empty() ? user->userId() : "0";
    return fields;
}

void CrashRecorder::install() {
    // The fields go in before the handler is registered, so even a crash right afterwards finds
    // them.
    m_file.setContext(context());
    g_installed = this;
    platform::CrashHandler::install(
        [this](const platform::CrashReport& report) { m_file.store(report); });
}

void CrashRecorder::refreshContext() {
    if (CrashRecorder* recorder = g_installed.load())
        recorder->m_file.setContext(context());
}

bool CrashRecorder::foldPending(const std::filesystem::path& file) {
    const auto pending = platform::CrashRecordFile::takePending(file);
    if (!pending)
        return false;
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [key, value] : pending->items()) {
        // The three crash texts are joined into crashInfo below; of the rest only strings are
        // carried over.
        if (key != "stackTrace" && key != "reason" && key != "name" && value.is_string())
            record[key] = value;
    }
    // A missing part leaves its prefix with nothing after it: with reason "x" and no name the text
    // ends in "CrashReason:x" and then "CrashName:".
    record["crashInfo"] = "CrashArr:" + textOf(*pending, "stackTrace") +
                          "\nCrashReason:" + textOf(*pending, "reason") +
                          "\nCrashName:" + textOf(*pending, "name");
    // The replace handler is needed because dump() throws on invalid UTF-8 by default, and a crash
    // text may contain such bytes.
    platform::Log::debug("崩溃字典：" +
                         record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    auto& store = platform::Preferences::standard();
    store.setObject(kCrashRecord, record);
    // The record is synchronised before the flag is set, so "NO" does not get ahead of the record
    // it speaks of.
    store.synchronize();
    store.setString(kPosted, "NO");
    store.synchronize();
    return true;
}
