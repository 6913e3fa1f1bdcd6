#pragma once

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/NetworkProtocol.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {
struct HttpError;
struct HttpRequest;
struct HttpResponse;
} // namespace platform

// Raw bytes in a form: sent as a file part "pic.jpg" with the content type "file".
struct PostBytes {
    std::string bytes;
};
using PostValue = std::variant<std::string, PostBytes>;
using PostDatas = std::map<std::string, PostValue>;

// The request manager: a queue of at most four requests, one record per pending request, and
// a registry of the delegates that may still be called.
class NetworkManager {
public:
    NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;
    virtual ~NetworkManager();

    bool registNetwork(NetworkProtocol* delegate);
    bool checkRegist(NetworkProtocol* delegate) const;
    // Forgets the delegate and cancels its pending requests but its writes, which go on; no
    // reply reaches it afterwards.
    bool unregistNetwork(NetworkProtocol* delegate);

    std::shared_ptr<NetworkHeader> addGetOperation(const std::string& url, std::uint32_t reqType,
                                                   NetworkProtocol* delegate);
    std::shared_ptr<NetworkHeader> addPostOperation(const std::string& url, std::uint32_t reqType,
                                                    const PostDatas& postDatas,
                                                    NetworkProtocol* delegate);

    // Downloads into downloadImageFolder()/localeFile; nothing without a delegate, URL or name.
    std::shared_ptr<NetworkHeader>
    downloadImage(const std::string& url, const std::string& localeFile, NetworkProtocol* delegate);
    std::shared_ptr<NetworkHeader> downloadAndResizeImage(const std::string& url,
                                                          const std::string& localeFile,
                                                          NetworkProtocol* delegate);
    // An image option (its url() and key()); the record's data is the option itself.
    template <class Option>
    std::shared_ptr<NetworkHeader> downloadImage(const std::shared_ptr<Option>& option,
                                                 NetworkProtocol* delegate) {
        if (!option)
            return nullptr;
        return startDownload(option->url(), option->key(), 0, 10, option, delegate);
    }

    // Any manager's record may be given. A write is not taken back, only its delegate is cleared:
    // cancelling would not undo what the service may already do.
    void cancelHeader(const std::shared_ptr<NetworkHeader>& header);

    // Whether a reply counts as success; the record's data holds the reply text.
    virtual bool filter(NetworkHeader& header);
    // A request that got no reply, before its delegate hears of it. Nothing here.
    virtual void filterFailure(NetworkHeader& header);
    // Whether requests of the type change what the service keeps. Such a write starts among the
    // writes on their way (WritesOnTheirWay), keyed by its delegate, address and form: while it
    // is pending the same one is not sent again (the operation returns nothing), and the control
    // whose action sent it shows busy until it ends. A write goes on when its delegate goes; its
    // outcome then goes to tellOutcome, as does one that is unknown
    // (NetworkHeader::outcomeUnknown).
    virtual bool writes(std::uint32_t reqType) const;

    const std::string& downloadImageFolder() const { return m_downloadImageFolder; }
    void setDownloadImageFolder(const std::string& folder) { m_downloadImageFolder = folder; }

    std::size_t pendingCount() const;

protected:
    // The outcome of a write that its screen does not tell: no delegate heard it (it went, or
    // its reply must not reach it), or it is unknown (it went out whole and no reply came; its
    // delegate has been told the failure without words). The subclass tells the user. Nothing
    // here.
    virtual void tellOutcome(const NetworkHeader& header, bool accepted);

private:
    struct Core;

    // Runs the record's sequel, then hands the outcome to its delegate while it is registered; a
    // write's outcome that no delegate hears, or that is unknown, goes to tellOutcome.
    void deliver(const std::shared_ptr<NetworkHeader>& header, bool accepted);

    std::shared_ptr<NetworkHeader> enqueue(platform::HttpRequest request, std::uint32_t reqType,
                                           std::any data, NetworkProtocol* delegate);
    std::shared_ptr<NetworkHeader> startDownload(const std::string& url,
                                                 const std::string& localeFile,
                                                 std::uint32_t reqType, double timeoutSeconds,
                                                 std::any data, NetworkProtocol* delegate);
    void requestFinished(std::uint64_t serial, const platform::HttpResponse& response);
    void requestFailed(std::uint64_t serial, const platform::HttpError& error);
    NetworkProtocol* registeredDelegate(const NetworkHeader& header) const;

    std::shared_ptr<Core> m_core;
    std::string m_downloadImageFolder;
};
