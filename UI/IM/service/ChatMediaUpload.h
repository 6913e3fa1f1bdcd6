#pragma once

#include "platform/HttpClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Files to the chat media server's "/upload", each a multipart form with the file part and plain
// fields, several at once. Going away cancels what is under way without a callback.
class ChatMediaUpload final {
public:
    struct File {
        std::string partName; // "im_up_file" (picture), "im_up_voice" (voice)
        std::string bytes;
        std::string fileName;
        std::vector<platform::FormField> fields;
    };
    // The file address the server gave, or nothing when the upload failed.
    using Done = std::function<void(const std::optional<std::string>& fileUrl)>;

    ChatMediaUpload();
    ~ChatMediaUpload();

    void upload(File file, Done done, platform::HttpClient::Progress progress = {});
    // Some upload is under way.
    bool isUploading() const;

    // The file address of a reply that says success and names one; nothing otherwise.
    static std::optional<std::string> fileUrlOf(const std::string& replyText);
    // Where a file the server named is downloaded: the media server's base address, "/" and the
    // path. A full address stays as it is, but travels over https when the chat does.
    static std::string addressOf(const std::string& path);
    // The time in milliseconds since 1970 with six decimals, a number from 1 to 10, the extension.
    static std::string fileName(const std::string& extension);

private:
    std::unique_ptr<platform::HttpClient> m_client;
    std::set<platform::HttpClient::RequestId> m_running;
};
