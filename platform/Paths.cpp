#include "platform/Paths.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

namespace platform {
namespace {
std::mutex g_mutex;
std::filesystem::path g_home;

std::filesystem::path defaultHome() {
    const char* env = std::getenv("HOME");
    return std::filesystem::path(env ? env : ".") / ".local/share/ilanyi";
}
} // namespace

void Paths::setHome(const std::filesystem::path& home) {
    std::lock_guard lock(g_mutex);
    g_home = std::filesystem::absolute(home);
}

std::filesystem::path Paths::home() {
    std::lock_guard lock(g_mutex);
    if (g_home.empty())
        g_home = defaultHome();
    return g_home;
}

std::filesystem::path Paths::documents() { return home() / "Documents"; }
std::filesystem::path Paths::library() { return home() / "Library"; }
std::filesystem::path Paths::caches() { return library() / "Caches"; }
std::filesystem::path Paths::preferences() { return library() / "Preferences"; }
std::filesystem::path Paths::temporary() { return home() / "tmp"; }

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    static std::mt19937_64 rng{std::random_device{}()};
    static std::mutex rngMutex;
    unsigned long long suffix;
    {
        std::lock_guard lock(rngMutex);
        suffix = rng();
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp" + std::to_string(suffix);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace platform
