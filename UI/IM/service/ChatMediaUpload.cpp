/*
 * Posts one file as a multipart form and turns the server's reply into a file address. upload()
 * builds the request, notes its id in m_running and calls done once with the address or nothing,
 * whichever of the two handlers runs. fileName() makes names for files to send, and addressOf()
 * turns an address from a reply into one to download from.
 */
#include "UI/IM/service/ChatMediaUpload.h"

#include "PXLibrary/PXJsonText.h"
#include "PXLibrary/PXRecordRule.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/Log.h"

#include <cstdio>
#include <random>

namespace {

// Uploads that go out side by side; more wait for a free place.
constexpr int kSideBySide = 4;

} // namespace

ChatMediaUpload::ChatMediaUpload()
    : m_client(std::make_unique<platform::HttpClient>(kSideBySide)) {}

ChatMediaUpload::~ChatMediaUpload() = default;

bool ChatMediaUpload::isUploading() const {
    return !m_running.empty();
}

void ChatMediaUpload::upload(File file, Done done, platform::HttpClient::Progress progress) {
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = platform::Configuration::shared().chatMediaBase() + "/upload";
    request.sameOriginRedirects = true;
    request.form.push_back(platform::FormField::file(
        std::move(file.partName), std::move(file.bytes), std::move(file.fileName), "file"));
    for (auto& field : file.fields)
        request.form.push_back(std::move(field));
    // Copied because the request is moved into send while both handlers still log the address.
    const std::string url = request.url;
    // The id is known once send returns; the answer comes later on the run loop
    auto id = std::make_shared<platform::HttpClient::RequestId>(0);
    *id = m_client->send(
        std::move(request),
        [this, done, url, id](const platform::HttpResponse& response) {
            m_running.erase(*id);
            platform::Log::debug("chat upload " + url + ": status " +
                                 std::to_string(response.status));
            // Integer division lets 200 to 299 through; a 404 gives 4 and counts as a failed
            // upload whatever its text says.
            done(response.status / 100 == 2 ? fileUrlOf(response.text()) : std::nullopt);
        },
        [this, done, url, id](const platform::HttpError& error) {
            m_running.erase(*id);
            platform::Log::debug("chat upload " + url + " failed: " + error.description);
            done(std::nullopt);
        },
        std::move(progress));
    // This relies on no handler running inside send: one that did would erase id 0, and the real
    // id, added here afterwards, would keep isUploading() true.
    m_running.insert(*id);
}

std::optional<std::string> ChatMediaUpload::fileUrlOf(const std::string& replyText) {
    const auto reply = PXJsonText::parse(replyText);
    if (!reply.is_object())
        return std::nullopt;
    const auto* success = PXRecordRule::value(reply, "success");
    // Success may come as a value that reads "1" or as the JSON boolean true; anything else is a
    // failure, even when a fileUrl is there.
    const bool succeeded = PXRecordRule::text(reply, "success") == "1" ||
                           (success && success->is_boolean() && success->get<bool>());
    if (!succeeded)
        return std::nullopt;
    auto url = PXRecordRule::text(reply, "fileUrl");
    if (url.empty())
        return std::nullopt;
    return url;
}

std::string ChatMediaUpload::fileName(const std::string& extension) {
    static std::mt19937 random{std::random_device{}()};
    char millis[64];
    std::snprintf(millis, sizeof millis, "%f", platform::DateFormatter::now() * 1000);
    // The extension comes without its dot. At 1700000000.5 seconds, with 7 drawn and "jpg" given,
    // the name is "1700000000500.0000007.jpg".
    return millis + std::to_string(std::uniform_int_distribution<int>(1, 10)(random)) + "." +
           extension;
}

std::string ChatMediaUpload::addressOf(const std::string& path) {
    const auto& settings = platform::Configuration::shared();
    if (path.rfind("https://", 0) == 0)
        return path;
    if (path.rfind("http://", 0) == 0)
        return settings.chatScheme == "https" ? "https://" + path.substr(7) : path;
    // One leading slash is dropped so that it does not double: "/a/b.amr" and "a/b.amr" both
    // become the base address and "/a/b.amr".
    return settings.chatMediaBase() + "/" + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
}
