/*
 * Maps folder codes to directories under Documents and creates, reads, measures and clears them.
 * The public calls for single folders pass a fixed code to the private folder, loadImage and
 * clearFolder. File system errors go into error codes and come back as false, an empty optional or
 * a null picture.
 */
#include "PXLibrary/PXFileManager.h"

#include "platform/Paths.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
const char* folderName(std::uint32_t code) {
    switch (code) {
    case PXFileManager::Images:
        return "cimages";
    case PXFileManager::Files:
        return "cfiles";
    case PXFileManager::Tmp:
        return "ctmp";
    default:
        return nullptr;
    }
}

// A plain file name inside the folder: no separators, not "." or "..".
bool isPlainName(const std::string& name) {
    // The name is joined to a folder path, so "../x" would lead out of the folder and an empty
    // name would stand for the folder itself.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}
} // namespace

fs::path PXFileManager::folderPath(std::uint32_t folder) {
    const char* name = folderName(folder);
    return name ? platform::Paths::documents() / name : fs::path();
}

bool PXFileManager::getOrCreateFolder(const fs::path& path) const {
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    return fs::create_directories(path, ec) && !ec;
}

bool PXFileManager::getOrCreateFile(const fs::path& path) const {
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    // Opening the stream creates an empty file. The parent folder must exist already, since a
    // stream creates no directories.
    std::ofstream out(path, std::ios::binary);
    return bool(out);
}

std::optional<fs::path> PXFileManager::folder(std::uint32_t code) const {
    const fs::path path = folderPath(code);
    // An unknown code gives an empty path, which is turned away before any directory is created.
    if (path.empty() || !getOrCreateFolder(path))
        return std::nullopt;
    return path;
}

std::optional<fs::path> PXFileManager::getCachedImagePath() const {
    return folder(Images);
}

std::optional<fs::path> PXFileManager::getCachedFilePath() const {
    return folder(Files);
}

std::optional<fs::path> PXFileManager::getTmpPath() const {
    return folder(Tmp);
}

platform::Image PXFileManager::loadImage(std::uint32_t code, const std::string& name) const {
    if (!isPlainName(name))
        return {};
    const fs::path file = folderPath(code) / name;
    std::error_code ec;
    // A missing file and a directory of that name both end here with a null picture; loading never
    // creates the folder.
    if (!fs::is_regular_file(file, ec))
        return {};
    return platform::Image::fromFile(file);
}

platform::Image PXFileManager::loadCachedImageFromFile(const std::string& name) const {
    return loadImage(Images, name);
}

platform::Image PXFileManager::loadTmpImageFromFile(const std::string& name) const {
    return loadImage(Tmp, name);
}

bool PXFileManager::isFileEmpty(const fs::path& path) const {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return true;
    // On an error file_size returns the largest value, not 0, so ec is tested as well. A file
    // whose size cannot be read thus counts as empty, like a missing one.
    return fs::file_size(path, ec) == 0 || ec;
}

bool PXFileManager::removeFile(const std::string& name, std::uint32_t atFolder) const {
    if (!folderName(atFolder) || !isPlainName(name))
        return false;
    std::error_code ec;
    // Removing a file that does not exist returns false without an error, so true means that
    // something was really deleted.
    return fs::remove(folderPath(atFolder) / name, ec) && !ec;
}

bool PXFileManager::clearFolder(std::uint32_t code) const {
    std::error_code ec;
    // This deletes the folder itself along with its contents. A folder that is already missing is
    // no error and gives true; the path getters create it again.
    fs::remove_all(folderPath(code), ec);
    return !ec;
}

bool PXFileManager::clearCachedImages() const {
    return clearFolder(Images);
}

bool PXFileManager::clearCachedFiles() const {
    return clearFolder(Files);
}

bool PXFileManager::clearTmpFiles() const {
    return clearFolder(Tmp);
}

std::optional<std::string> PXFileManager::sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kKB = 1024;
    constexpr std::uintmax_t kMB = kKB * 1024;
    constexpr std::uintmax_t kGB = kMB * 1024;
    // Each unit covers values below the next one, and the division rounds down: 1536 bytes give
    // "1KB" and 1048575 give "1023KB".
    if (bytes < kKB)
        return std::to_string(bytes) + "字节";
    if (bytes < kMB)
        return std::to_string(bytes / kKB) + "KB";
    if (bytes < kGB)
        return std::to_string(bytes / kMB) + "MB";
    return std::nullopt;
}

std::optional<std::string> PXFileManager::imageCacheSize() const {
    std::uintmax_t total = 0;
    std::error_code ec;
    // A missing folder sets ec at construction, so the loop body never runs and the result is
    // "0字节". Subfolders are walked too, but only regular files add to the total.
    for (fs::recursive_directory_iterator it(folderPath(Images), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            total += it->file_size(ec);
    }
    return sizeText(total);
}
