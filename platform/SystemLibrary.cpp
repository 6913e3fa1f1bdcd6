/*
 * Opens the listed libraries and looks symbols up in them in that order, the first match winning.
 */
#include "platform/SystemLibrary.h"

#include "platform/Log.h"

#include <dlfcn.h>

namespace platform {

SystemLibrary::SystemLibrary(std::initializer_list<const char*> fileNames) {
    for (const char* fileName : fileNames) {
        void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            Log::debug(std::string("cannot open ") + fileName + ": " +
                       (error ? error : "unknown error"));
            // One failure makes calls() return null from then on, but the loop goes on, so that
            // symbol() can still search the libraries that did open.
            m_open = false;
            continue;
        }
        m_handles.push_back(handle);
    }
}

void* SystemLibrary::symbol(const char* name) const {
    for (void* handle : m_handles) {
        if (void* found = dlsym(handle, name))
            return found;
    }
    Log::debug(std::string("no call ") + name + " in the opened libraries");
    return nullptr;
}

} // namespace platform
