#pragma once

#include <functional>

namespace platform {

// What a crash handler is told. The texts live only for the handler's call.
struct CrashReport {
    const char* stackTrace; // one frame a line
    const char* reason;     // the exception's message, or what the signal means
    const char* name; // the exception's type ("std::runtime_error"), or the signal ("SIGSEGV")
};

// Uncaught C++ exceptions (std::terminate) and fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) reach one handler, once, on the failing thread; afterwards the process ends as it
// would have without the handler. The handler must not take a lock another thread may hold nor
// allocate (a signal may come from inside the allocator): CrashRecordFile is made for it.
class CrashHandler final {
public:
    using Handler = std::function<void(const CrashReport&)>;
    static void install(Handler handler);
    static void uninstall();
};

} // namespace platform
