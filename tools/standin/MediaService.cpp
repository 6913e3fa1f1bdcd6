/*
 * Keeps uploaded chat files in memory and serves them back by address. The upload handler and the
 * fallback share one Kept object: the first stores bytes under a new address, the second looks
 * there before it tries the data folder. Kept files are never written to disk, so they last only
 * as long as those handlers.
 */
#include "tools/standin/MediaService.h"

#include "tools/standin/DataFile.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace standin {

namespace {

// Handlers hold this by shared_ptr, so it outlives install; lock mutex before touching files or
// next.
struct Kept {
    std::mutex mutex;
    std::map<std::string, std::string> files; // address -> bytes
    int next = 1;
};

// Goes by the extension as written, so "a.PNG" is sent as application/octet-stream.
std::string contentTypeOf(const std::string& path) {
    const auto ext = std::filesystem::path(path).extension().string();
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpeg" || ext == ".jpg")
        return "image/jpeg";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".amr")
        return "audio/amr";
    return "application/octet-stream";
}

// A file name of letters, digits, dots and dashes only.
std::string safeName(const std::string& name) {
    std::string safe;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
            safe.push_back(c);
    // A name with nothing left, such as one made only of spaces, still needs a last path step.
    return safe.empty() ? "file" : safe;
}

Reply file(const std::string& bytes, const std::string& address) {
    Reply reply;
    reply.body = bytes;
    reply.contentType = contentTypeOf(address);
    return reply;
}

Reply failure(const std::string& message) {
    return Reply::json(nlohmann::json{{"success", 0}, {"msg", message}}.dump());
}

} // namespace

std::filesystem::path MediaService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "media";
}

void MediaService::install(StandinServer& server, const std::filesystem::path& dataDirectory) {
    auto kept = std::make_shared<Kept>();
    server.on("/upload", [kept](const RecordedRequest& request) {
        if (request.method != "POST")
            return Reply::notFound();
        const RecordedPart* part = request.part("im_up_file");
        std::string folder = "upload/im/picture/";
        if (!part) {
            part = request.part("im_up_voice");
            folder = "upload/im/voice/";
        }
        // An empty part is refused too, since the fallback treats empty bytes from disk as not
        // found.
        if (!part || part->content.empty())
            return failure("没有收到文件");
        std::lock_guard lock(kept->mutex);
        // The counter keeps equal names apart: "a b.png" as the first upload becomes
        // "upload/im/picture/1-ab.png".
        const std::string address =
            folder + std::to_string(kept->next++) + "-" + safeName(part->fileName);
        kept->files[address] = part->content;
        return Reply::json(nlohmann::json{{"success", 1}, {"fileUrl", address}}.dump());
    });
    server.setFallback([kept, dataDirectory](const RecordedRequest& request) {
        // Kept addresses have no leading slash, so "/upload/x" must become "upload/x" to match.
        const std::string address = request.path.substr(request.path.rfind('/', 0) == 0 ? 1 : 0);
        {
            // The lock covers only the map lookup and the copy into the reply; the disk read below
            // runs without it.
            std::lock_guard lock(kept->mutex);
            if (auto it = kept->files.find(address); it != kept->files.end())
                return file(it->second, address);
        }
        const std::filesystem::path relative(address);
        // A ".." step could lead out of the data folder, so such a path is refused before any
        // read.
        for (const auto& step : relative)
            if (step == "..")
                return Reply::notFound();
        const auto bytes = readBytes(dataDirectory / relative);
        if (address.empty() || bytes.empty())
            return Reply::notFound();
        return file(bytes, address);
    });
}

} // namespace standin
