#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The application bundle: its version texts and its resources (the resources/ folder).
class Bundle final {
public:
    static Bundle& mainBundle();

    // "CFBundleVersion", "CFBundleShortVersionString", "CFBundleName", "CFBundleIdentifier".
    std::optional<std::string> objectForInfoDictionaryKey(const std::string& key) const;
    std::string version() const;      // "CFBundleVersion"
    std::string shortVersion() const; // "CFBundleShortVersionString"

    // The resources folder: set explicitly, else $ILANYI_RESOURCES, else the installed one beside
    // the program (PREFIX/share/ilanyi/resources for PREFIX/bin/ilanyi), else the build's own.
    std::filesystem::path resourcePath() const;
    void setResourcePath(const std::filesystem::path& path);

    // A resource by name and type ("icon", "png"), or by a name with its extension ("icon.png").
    std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                         const std::string& type = {}) const;
    // A picture by name: "name@2x.ext" first, then "name.ext"; a name without an extension is a
    // PNG; a name that already ends in "@2x" is looked up as it is.
    std::optional<std::filesystem::path> pathForImage(const std::string& name) const;

private:
    Bundle() = default;
    std::filesystem::path m_resourcePath;
};

} // namespace platform
