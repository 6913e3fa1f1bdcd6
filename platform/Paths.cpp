/*
 * Holds the app's data root and does the file work that needs care about durability, privacy or
 * leftovers. The folder getters derive their paths from the root at each call, and the root falls
 * back to a default on first use. Writes go to a new file that then replaces the old one; both
 * readers share one loop over the descriptor. Failures come back as false or nothing, not as
 * exceptions from the file calls that take an error code.
 */
#include "platform/Paths.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {
// Guards g_home, where an empty path means that no root has been chosen yet.
std::mutex g_mutex;
std::filesystem::path g_home;

std::filesystem::path defaultHome() {
    const char* env = std::getenv("HOME");
    // Without HOME the root lies under the current folder.
    return std::filesystem::path(env ? env : ".") / ".local/share/ilanyi";
}

// The root 0700, and whatever the process creates from now on its owner's alone.
void makeOwnerOnly(const std::filesystem::path& home) {
    ::umask(077);
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    ::chmod(home.c_str(), 0700);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 4 of 10 are accepted, the view shrinks to
        // the other 6 and the loop goes on. A signal's interruption is retried, not counted as
        // failure.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the folder's entries (a rename into it) durable.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    // A bare name such as "a.json" has an empty parent path, which can't be opened as a folder, so
    // "." stands for it.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Reads the whole file into buffer with read(2): its size first, then more while it grows.
template <class Buffer> bool readWhole(const std::filesystem::path& file, Buffer& buffer) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    std::size_t chunk = 4096;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0)
        chunk = static_cast<std::size_t>(info.st_size) + 1;
    std::size_t used = 0;
    for (;;) {
        if (used == buffer.size())
            buffer.resize(used + chunk);
        const ssize_t got = ::read(fd, buffer.data() + used, buffer.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            buffer.resize(used);
            return got == 0;
        }
        used += static_cast<std::size_t>(got);
        // A file that grew after its size was taken, or whose size isn't known, is read on in
        // steps of at least 4096 bytes.
        chunk = std::max<std::size_t>(chunk, 4096);
    }
}
} // namespace

void Paths::setHome(const std::filesystem::path& home) {
    std::lock_guard lock(g_mutex);
    // Made absolute so that a later change of the working folder doesn't move the root.
    g_home = std::filesystem::absolute(home);
    makeOwnerOnly(g_home);
}

std::filesystem::path Paths::home() {
    std::lock_guard lock(g_mutex);
    if (g_home.empty()) {
        g_home = defaultHome();
        makeOwnerOnly(g_home);
    }
    return g_home;
}

std::filesystem::path Paths::documents() {
    return home() / "Documents";
}
std::filesystem::path Paths::library() {
    return home() / "Library";
}
std::filesystem::path Paths::caches() {
    return library() / "Caches";
}
std::filesystem::path Paths::preferences() {
    return library() / "Preferences";
}
std::filesystem::path Paths::temporary() {
    return home() / "tmp";
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const auto folder = folderOf(file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The generator is shared by all callers, so drawing from it needs the lock; the random suffix
    // keeps simultaneous writers of one file on separate temporary files.
    static std::mt19937_64 rng{std::random_device{}()};
    static std::mutex rngMutex;
    unsigned long long suffix;
    {
        std::lock_guard lock(rngMutex);
        suffix = rng();
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp" + std::to_string(suffix);
    // O_EXCL makes a name already taken fail here rather than overwrite another writer's file.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // The close comes first in the condition so that the descriptor is released even when writing
    // failed, and an error reported only on closing still counts.
    if (::close(fd) != 0 || !written) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The result isn't passed on: by now the new content is in place under its name.
    syncFolder(folder);
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::string bytes;
    if (!readWhole(file, bytes))
        return std::nullopt;
    return bytes;
}

std::optional<SecretBytes> readSecretFile(const std::filesystem::path& file) {
    SecretBytes bytes;
    if (!readWhole(file, bytes))
        return std::nullopt;
    return bytes;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file) {
    const std::tm local = Clock::localTime();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = file;
    base += std::string(".broken-") + stamp;
    std::filesystem::path target = base;
    std::error_code ec;
    // Numbering starts at 2 for the second file moved within the same second: the plain stamped
    // name, then "-2", then "-3".
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec)
        return std::nullopt;
    syncFolder(folderOf(file));
    return target;
}

} // namespace platform
