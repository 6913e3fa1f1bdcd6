#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// C libraries of the system opened at run time, so that a heavy one stays out of the app's
// start until its first use; they stay open for the life of the process.
class SystemLibrary final {
public:
    // Opens each by its file name (soname); a log line names one that does not open.
    explicit SystemLibrary(std::initializer_list<const char*> fileNames);
    // The call of that name in any of the libraries; false (and a log line) when none has it.
    template <class Function> bool resolve(Function& call, const char* name) const {
        void* found = symbol(name);
        call = reinterpret_cast<Function>(found);
        return found != nullptr;
    }

    // A table of calls filled by resolveEach(library, calls), which answers whether it found
    // them all; null when a library did not open or a call is missing.
    template <class Calls, class ResolveEach>
    std::unique_ptr<Calls> calls(ResolveEach resolveEach) const {
        if (!m_open)
            return nullptr;
        auto table = std::make_unique<Calls>();
        return resolveEach(*this, *table) ? std::move(table) : nullptr;
    }

private:
    void* symbol(const char* name) const;

    std::vector<void*> m_handles;
    bool m_open = true;
};

} // namespace platform
