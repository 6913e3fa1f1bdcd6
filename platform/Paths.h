#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The app's data root and its folders. Set once at start (--home), before anything reads them.
class Paths final {
public:
    static void setHome(const std::filesystem::path& home);
    static std::filesystem::path home();
    static std::filesystem::path documents();    // home/Documents
    static std::filesystem::path library();      // home/Library
    static std::filesystem::path caches();       // home/Library/Caches
    static std::filesystem::path preferences();  // home/Library/Preferences
    static std::filesystem::path temporary();    // home/tmp
};

// Writes through a temporary file in the same folder, then renames; creates the folder.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);
std::optional<std::string> readFile(const std::filesystem::path& file);

} // namespace platform
