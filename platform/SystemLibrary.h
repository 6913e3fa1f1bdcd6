#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

// C libraries of the system opened at run time, so that a heavy one stays out of the app's
// start until its first use; they stay open for the life of the process.
class SystemLibrary final {
public:
    // Opens each by its file name (soname); a log line names one that does not open.
    explicit SystemLibrary(std::initializer_list<const char*> fileNames);
    bool isOpen() const { return m_open; }
    // The call of that name in any of the libraries; false (and a log line) when none has it.
    template <class Function> bool resolve(Function& call, const char* name) const {
        void* found = symbol(name);
        call = reinterpret_cast<Function>(found);
        return found != nullptr;
    }

private:
    void* symbol(const char* name) const;

    std::vector<void*> m_handles;
    bool m_open = true;
};

} // namespace platform
