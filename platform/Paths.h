#pragma once

#include "platform/SecretBytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The app's data root and its folders. Set once at start (--home), before anything reads them.
// The root is its owner's alone: it is created (or tightened) to 0700, and from then on the
// process creates folders 0700 and files 0600 (its file-creation mask is 077).
class Paths final {
public:
    static void setHome(const std::filesystem::path& home);
    static std::filesystem::path home();
    static std::filesystem::path documents();   // home/Documents
    static std::filesystem::path library();     // home/Library
    static std::filesystem::path caches();      // home/Library/Caches
    static std::filesystem::path preferences(); // home/Library/Preferences
    static std::filesystem::path temporary();   // home/tmp
};

// Writes through a temporary file in the same folder, then renames; creates the folder. The
// file is flushed to disk before the rename and the folder after it, so a crash leaves either
// the old or the new content.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);
std::optional<std::string> readFile(const std::filesystem::path& file);
// The file read straight into wiped memory, through no buffer of a stream: no copy of its bytes
// is left behind in freed memory. For key files.
std::optional<SecretBytes> readSecretFile(const std::filesystem::path& file);
// Renames a file that cannot be used to "NAME.broken-yyyyMMdd-HHmmss" next to it (a number is
// added when that name is taken), so that it is kept rather than replaced; the new path, or
// nothing when the rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

} // namespace platform
