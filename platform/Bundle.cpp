/*
 * Answers questions about the app's identity from values fixed at build time and finds its
 * resource files on disk. An image lookup works out a stem and a type, then goes through
 * pathForResource(), which checks the name, joins it to resourcePath() and returns a path only for
 * an existing regular file.
 */
#include "platform/Bundle.h"

#include <cstdlib>
#include <system_error>

#ifndef ILANYI_BUNDLE_VERSION
#error "ILANYI_BUNDLE_VERSION must come from the build"
#endif
#ifndef ILANYI_BUNDLE_SHORT_VERSION
#error "ILANYI_BUNDLE_SHORT_VERSION must come from the build"
#endif
#ifndef ILANYI_RESOURCES_DIR
#error "ILANYI_RESOURCES_DIR must come from the build"
#endif
#ifndef ILANYI_INSTALLED_RESOURCES
#error "ILANYI_INSTALLED_RESOURCES must come from the build"
#endif

namespace platform {
namespace {

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Names come from the app's own code, but never let one leave the resources folder.
bool isPlainName(const std::string& name) {
    // Compares whole path components: "icons/a.png" and "a..b" pass, while "icons/../a.png" is
    // refused even though it would end up inside the folder.
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

// The resources of an installed program, in its prefix; nothing when the program runs elsewhere
// (from the build).
std::filesystem::path installedResources() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    // The setting is joined to the program's folder and ".." is folded as text: /opt/x/bin with
    // ../share would give /opt/x/share.
    const auto folder = (program.parent_path() / ILANYI_INSTALLED_RESOURCES).lexically_normal();
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

} // namespace

Bundle& Bundle::mainBundle() {
    static Bundle bundle;
    return bundle;
}

std::optional<std::string> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    if (key == "CFBundleVersion")
        return version();
    if (key == "CFBundleShortVersionString")
        return shortVersion();
    if (key == "CFBundleName")
        return std::string("i岚医");
    if (key == "CFBundleIdentifier")
        return std::string("cn.edu.lanyi.ilanyi");
    return std::nullopt;
}

std::string Bundle::version() const {
    return ILANYI_BUNDLE_VERSION;
}

std::string Bundle::shortVersion() const {
    return ILANYI_BUNDLE_SHORT_VERSION;
}

std::filesystem::path Bundle::resourcePath() const {
    // The first match wins: the path set by setResourcePath(), a non-empty ILANYI_RESOURCES, the
    // installed folder, the build's folder. The installed folder is looked up once; the first two
    // are checked on each call, so setting an empty path restores the search.
    if (!m_resourcePath.empty())
        return m_resourcePath;
    if (const char* env = std::getenv("ILANYI_RESOURCES"); env && *env)
        return env;
    static const std::filesystem::path installed = installedResources();
    return installed.empty() ? std::filesystem::path(ILANYI_RESOURCES_DIR) : installed;
}

void Bundle::setResourcePath(const std::filesystem::path& path) {
    m_resourcePath = path;
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& type) const {
    const std::string file = type.empty() ? name : name + "." + type;
    if (!isPlainName(file))
        return std::nullopt;
    auto path = resourcePath() / file;
    if (!isFile(path))
        return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> Bundle::pathForImage(const std::string& name) const {
    const std::filesystem::path path(name);
    std::string stem = path.extension().empty() ? name : path.stem().string();
    if (!path.extension().empty() && path.has_parent_path())
        stem = (path.parent_path() / path.stem()).string();
    const std::string type = path.extension().empty() ? "png" : path.extension().string().substr(1);
    const std::string suffix = "@2x";
    // The size check keeps the subtraction from wrapping on short stems. A name that already ends
    // in @2x is looked up only as given.
    const bool hasSuffix = stem.size() >= suffix.size() &&
                           stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (!hasSuffix)
        if (auto found = pathForResource(stem + suffix, type))
            return found;
    return pathForResource(stem, type);
}

} // namespace platform
