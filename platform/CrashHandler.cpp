#include "platform/CrashHandler.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <time.h>
#include <typeinfo>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;

CrashHandler::Handler g_handler;
std::atomic<bool> g_installed{false};
std::atomic<bool> g_crashing{false};
std::terminate_handler g_previousTerminate = nullptr;
struct sigaction g_previousActions[std::size(kSignals)];
char g_alternateStack[64 * 1024];
char g_trace[kMaxFrames * 192];

// A text builder over a fixed buffer: no allocation, safe in a signal handler.
class FixedText final {
public:
    FixedText(char* buffer, std::size_t size) : m_buffer(buffer), m_size(size) { m_buffer[0] = 0; }
    FixedText& operator<<(const char* text) {
        while (text && *text && m_length + 1 < m_size)
            m_buffer[m_length++] = *text++;
        m_buffer[m_length] = 0;
        return *this;
    }
    FixedText& number(unsigned long value, unsigned base) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0);
        char text[24];
        for (int i = 0; i < n; ++i)
            text[i] = digits[n - 1 - i];
        text[n] = 0;
        return *this << text;
    }

private:
    char* m_buffer;
    std::size_t m_size;
    std::size_t m_length = 0;
};

// Frames as "#N module(symbol+0xOFFSET) [0xADDRESS]" (or "module(+0xOFFSET)" without a symbol),
// from the caller of the crash handler on.
const char* stackTrace() {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    FixedText text(g_trace, sizeof g_trace);
    for (int i = 1; i < count; ++i) {
        Dl_info info{};
        const auto address = reinterpret_cast<unsigned long>(frames[i]);
        text << "#";
        text.number(static_cast<unsigned long>(i - 1), 10) << " ";
        if (dladdr(frames[i], &info) && info.dli_fname) {
            const char* slash = std::strrchr(info.dli_fname, '/');
            text << (slash ? slash + 1 : info.dli_fname);
            // Symbol and offset, or the offset in the module (for addr2line).
            const bool named = info.dli_sname && info.dli_saddr;
            const auto base =
                reinterpret_cast<unsigned long>(named ? info.dli_saddr : info.dli_fbase);
            text << "(" << (named ? info.dli_sname : "") << "+0x";
            text.number(address - base, 16) << ")";
        } else {
            text << "?";
        }
        text << " [0x";
        text.number(address, 16) << "]\n";
    }
    return g_trace;
}

// The first crash reports; a second thread crashing meanwhile waits for the process to end.
bool enterCrash() {
    if (!g_crashing.exchange(true))
        return true;
    for (;;) {
        timespec second{1, 0};
        nanosleep(&second, nullptr);
    }
}

void report(const char* reason, const char* name) {
    if (g_handler)
        g_handler(CrashReport{stackTrace(), reason, name});
}

const char* demangled(const char* mangled) {
    int status = 0;
    // Allocates: fine here, an uncaught exception leaves the allocator in a sound state.
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    return status == 0 && text ? text : mangled;
}

[[noreturn]] void onTerminate() {
    if (enterCrash()) {
        const char* name = "std::terminate";
        const char* reason = "terminate called without an active exception";
        if (const auto current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                name = demangled(typeid(e).name());
                reason = e.what();
            } catch (...) {
                const std::type_info* type = abi::__cxa_current_exception_type();
                name = type ? demangled(type->name()) : "unknown exception";
                reason = "uncaught exception that is not a std::exception";
            }
        }
        report(reason, name);
    }
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    }
    return "signal";
}

const char* signalReason(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "invalid memory access";
    case SIGBUS:
        return "bus error";
    case SIGILL:
        return "illegal instruction";
    case SIGFPE:
        return "arithmetic exception";
    case SIGABRT:
        return "aborted";
    }
    return "fatal signal";
}

void onSignal(int sig, siginfo_t*, void*) {
    const int savedErrno = errno;
    if (enterCrash())
        report(signalReason(sig), signalName(sig));
    // Let the signal end the process as it would have: a fault comes back when the
    // instruction runs again, a raised signal is raised once more.
    signal(sig, SIG_DFL);
    raise(sig);
    errno = savedErrno;
}

} // namespace

void CrashHandler::install(Handler handler) {
    uninstall();
    g_handler = std::move(handler);
    g_crashing = false;
    // Load the unwinder now: the first backtrace() may allocate. No frame is asked for, so
    // nothing is unwound (which would read the program's unwind tables at start).
    void* warmup[1];
    backtrace(warmup, 0);

    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr); // a stack overflow on this thread still reaches the handler

    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &g_previousActions[i]);
    g_previousTerminate = std::set_terminate(onTerminate);
    g_installed = true;
}

void CrashHandler::uninstall() {
    if (!g_installed.exchange(false))
        return;
    std::set_terminate(g_previousTerminate);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_previousActions[i], nullptr);
    g_handler = nullptr;
}

} // namespace platform
