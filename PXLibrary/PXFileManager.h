#pragma once

#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The three cache folders under Documents: "cimages" (downloaded pictures), "cfiles" and "ctmp".
class PXFileManager final {
public:
    enum Folder : std::uint32_t { Images = 0, Files = 1, Tmp = 2 };

    // True when something exists at the path, else whether creating it worked.
    bool getOrCreateFolder(const std::filesystem::path& path) const;
    bool getOrCreateFile(const std::filesystem::path& path) const;

    // The folder's path, created when missing; nothing when it cannot be created.
    std::optional<std::filesystem::path> getCachedImagePath() const;
    std::optional<std::filesystem::path> getCachedFilePath() const;
    std::optional<std::filesystem::path> getTmpPath() const;

    // The picture in the file of that name; a null picture when there is none.
    platform::Image loadCachedImageFromFile(const std::string& name) const;
    platform::Image loadTmpImageFromFile(const std::string& name) const;

    bool isFileEmpty(const std::filesystem::path& path) const;
    bool removeFile(const std::string& name, std::uint32_t atFolder) const;
    bool clearCachedImages() const;
    bool clearCachedFiles() const;
    bool clearTmpFiles() const;

    // "1023字节", "1KB", "1MB" ...; nothing from 1 GiB on.
    std::optional<std::string> imageCacheSize() const;
    static std::optional<std::string> sizeText(std::uintmax_t bytes);

    static std::filesystem::path folderPath(std::uint32_t folder);

private:
    std::optional<std::filesystem::path> folder(std::uint32_t code) const;
    platform::Image loadImage(std::uint32_t code, const std::string& name) const;
    bool clearFolder(std::uint32_t code) const;
};
