// Linked into every fuzzer: before anything else runs, HOME and the XDG folders point into a
// fresh folder under the temporary one, removed at exit, so that what the code under test writes
// (its log, its stores, its caches) never reaches the user's own data.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchHome final {
public:
    ScratchHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ilanyi-fuzz.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort(); // never the user's own folder
        m_folder = pattern;
        ::setenv("HOME", m_folder.c_str(), 1);
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            ::setenv(name, (m_folder / name).c_str(), 1);
    }
    ~ScratchHome() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    std::filesystem::path m_folder;
};

const ScratchHome g_scratchHome;

} // namespace
