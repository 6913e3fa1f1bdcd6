#pragma once

namespace platform {

// A library of ours loaded at run time (a heavy toolkit part kept out of the app's start).
class ModuleLibrary final {
public:
    struct Location {
        const char* environment; // a variable naming the file: when set, the only candidate
        const char* fileName;    // next to the program or in the installed modules' folder,
                                 // without "lib" and ".so"
        const char* builtPath;   // where the build put it
        const char* missing;     // the log line when no candidate loads
    };
    // The named entry of the first candidate that loads, as the function type Entry; null, and
    // location.missing in the log, when none does. The library stays loaded.
    template <typename Entry> static Entry entry(const Location& location, const char* entryName) {
        return reinterpret_cast<Entry>(find(location, entryName));
    }

private:
    static void* find(const Location& location, const char* entryName);
};

} // namespace platform
