#pragma once

namespace platform {

// A library of ours loaded at run time (a heavy toolkit part kept out of the app's start).
class ModuleLibrary final {
public:
    struct Location {
        const char* environment; // a variable naming the file, checked first
        const char* fileName;    // next to the program or in the installed modules' folder,
                                 // without "lib" and ".so"
        const char* builtPath;   // where the build put it
    };
    // The named entry of the first candidate that loads, or null. The library stays loaded.
    static void* entry(const Location& location, const char* entryName);
};

} // namespace platform
