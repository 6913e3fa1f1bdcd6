/*
 * Crashes a child process in several ways and checks from the parent what the crash left on disk.
 * Each crash function first notes its own thread; the handler's callback stores the report through
 * g_record only if it runs on that thread. The child then dies by its signal, and the parent takes
 * the record from the same path. A second test needs no crash: it checks that reopening the file
 * keeps a record nobody has taken.
 */
#include "platform/CrashHandler.h"
#include "platform/CrashRecordFile.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using platform::CrashHandler;
using platform::CrashRecordFile;
using platform::CrashReport;

namespace {

struct CrashCase {
    const char* label;
    void (*crash)();
    int signal; // the signal that ends the process
    const char* name;
    const char* reason;
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.label;
}

// Atomic because the failing thread, which may be a worker, writes it and the handler's callback
// reads it.
std::atomic<std::thread::id> g_failingThread;
CrashRecordFile* g_record = nullptr;

// Stores the report only when the handler runs on the thread that failed.
void storeOnFailingThread(const CrashReport& report) {
    if (std::this_thread::get_id() == g_failingThread.load())
        g_record->store(report);
}

// Being a template keeps the concrete type: "throw e" copies the static type E, so the record can
// name std::logic_error. A parameter of type const std::exception& would throw a sliced
// std::exception.
template <typename E> void throwHere(const E& e) {
    g_failingThread = std::this_thread::get_id();
    throw e;
}

void throwRuntimeError() {
    // The text ends in a byte that is not UTF-8; the record is expected to show "?" in its place
    // and to keep the quotes and the line break.
    throwHere(std::runtime_error("boom: 崩溃 \"quoted\"\n\xff"));
}

void throwInt() {
    g_failingThread = std::this_thread::get_id();
    throw 42;
}

void throwOnAnotherThread() {
    // The exception leaves the thread's function, which terminates the process, so join() never
    // returns.
    std::thread worker([] { throwHere(std::logic_error("worker failed")); });
    worker.join();
}

void segmentationFault() {
    g_failingThread = std::this_thread::get_id();
    // raise() delivers to the calling thread, so the handler runs on the thread just noted.
    std::raise(SIGSEGV);
}

// Keeps the test framework from catching the exception: nothing above this frame may.
void withoutCatching(void (*crash)()) noexcept {
    crash();
}

const CrashCase kCases[] = {
    {"RuntimeError", throwRuntimeError, SIGABRT, "std::runtime_error", "boom: 崩溃 \"quoted\"\n?"},
    {"NonStandardException", throwInt, SIGABRT, "int",
     "uncaught exception that is not a std::exception"},
    {"ExceptionOnAnotherThread", throwOnAnotherThread, SIGABRT, "std::logic_error",
     "worker failed"},
    {"Signal", segmentationFault, SIGSEGV, "SIGSEGV", "invalid memory access"},
};

class CrashCaptureDeathTest : public ::testing::TestWithParam<CrashCase> {
protected:
    // The child process runs this test again from the start: it finds the folder in the
    // environment the parent set, so both look at the same file.
    static fs::path recordFile(const char* label) {
        const char* dir = std::getenv("ILANYI_CRASH_TEST_DIR");
        if (!dir) {
            // Must be set before the child starts, since the child inherits it. Later cases reuse
            // the folder, and the label keeps their files apart.
            setenv("ILANYI_CRASH_TEST_DIR", (platform::Paths::home() / "crash").c_str(), 1);
            dir = std::getenv("ILANYI_CRASH_TEST_DIR");
        }
        return fs::path(dir) / (std::string(label) + ".json");
    }
};

TEST_P(CrashCaptureDeathTest, LeavesARecordForTheNextStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CrashCase& c = GetParam();
    const fs::path file = recordFile(c.label);
    // The record is static so that leaving a scope cannot destroy it while g_record points to it.
    // _Exit(0) is reached only if the crash function returns; that is an exit without a signal and
    // fails the expectation.
    EXPECT_EXIT(
        {
            static CrashRecordFile record(file);
            g_record = &record;
            record.setContext({{"appVersion", "1.0.0"}, {"userId", "0"}});
            CrashHandler::install(storeOnFailingThread);
            withoutCatching(c.crash);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(c.signal), "");

    const auto pending = CrashRecordFile::takePending(file);
    ASSERT_TRUE(pending.has_value()) << "no record after " << c.label;
    EXPECT_EQ(pending->value("name", ""), c.name);
    EXPECT_EQ(pending->value("reason", ""), c.reason);
    EXPECT_NE(pending->value("stackTrace", "").find("#0 "), std::string::npos);
    EXPECT_EQ(pending->value("appVersion", ""), "1.0.0");
    EXPECT_EQ(pending->value("userId", ""), "0");
    EXPECT_FALSE(CrashRecordFile::takePending(file).has_value()) << "taken only once";
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashCaptureDeathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CrashRecordFile, KeepsAnEarlierRecordUntilItIsTaken) {
    const fs::path file = platform::Paths::home() / "crash-keep/record.json";
    {
        // The inner scope closes the first record before the same path is opened again.
        CrashRecordFile record(file);
        ASSERT_TRUE(record.isOpen());
        ASSERT_TRUE(record.store({"#0 a\n", "first", "std::exception"}));
    }
    CrashRecordFile reopened(file); // the next start opens the file before taking the record
    reopened.setContext({{"k", "v"}});
    const auto pending = CrashRecordFile::takePending(file);
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->value("reason", ""), "first");
    EXPECT_FALSE(pending->contains("k")) << "context of the new run is not in the old record";
    EXPECT_FALSE(CrashRecordFile::takePending(platform::Paths::home() / "no/such.json"));
}

} // namespace
