/*
 * Sends HTTP requests and brings each outcome to the delegate that asked. enqueue creates a record
 * and a pending entry under a serial, then sends; the callbacks arrive in requestFinished or
 * requestFailed, which take the entry out, fill the record, run the filter hooks and end in
 * deliver. Removing the entry settles who handles a request: once it is cancelled or taken, a
 * later callback finds nothing and stops. Delegates are called only while registered, whereas a
 * write goes on without its delegate.
 */
#include "PXLibrary/NetworkManager.h"

#include "PXLibrary/WritesOnTheirWay.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UserAction.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace {
constexpr double kGetTimeout = 20;
constexpr double kPostTimeout = 30;

// Counts without overlap, so "aa" occurs twice in "aaaa". The part must not be empty, or the
// search would never move forward.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The reply body as text. A body that does not decode in its character set stays as its bytes,
// so that it reads as unreadable rather than as text with replaced characters.
std::string replyText(const platform::HttpResponse& response) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string text = response.text();
    // The body may hold replacement characters of its own, so only a surplus counts: one in the
    // body and three in the text means that decoding added two, and the raw body is returned.
    if (occurrences(text, kReplacement) > occurrences(response.body, kReplacement))
        return response.body;
    return text;
}
} // namespace

// The state shared by the manager and the cancellers of its records. Those hold it weakly, so a
// record that outlives the manager cancels nothing.
struct NetworkManager::Core {
    struct Pending {
        std::shared_ptr<NetworkHeader> header;
        std::string url;
        // Empty until the client's send has returned; a cancel before that only removes the entry,
        // and the sending step in enqueue then cancels the request itself.
        std::optional<platform::HttpClient::RequestId> requestId;
        std::optional<WritesOnTheirWay::Write> write; // a write's place among those on their way
    };

    platform::HttpClient client{4};
    // Guards the pending table only; no delegate or parser runs while it is held.
    std::mutex pendingLock;
    std::map<std::uint64_t, Pending> pending;
    // Read and raised under pendingLock. Each request gets a new serial, so a late callback cannot
    // pick up another request's entry.
    std::uint64_t nextSerial = 1;
    mutable std::mutex registryLock;
    std::map<std::uint64_t, std::weak_ptr<const NetworkProtocol::Handle>> registry;

    // The finished request's entry, taken out of the table; nothing when it was cancelled.
    std::optional<Pending> take(std::uint64_t serial) {
        std::lock_guard lock(pendingLock);
        const auto it = pending.find(serial);
        if (it == pending.end())
            return std::nullopt;
        Pending entry = std::move(it->second);
        pending.erase(it);
        return entry;
    }

    // Cancels the request with its callbacks cleared and drops the entry.
    void cancel(std::uint64_t serial) {
        // Declared before the lock and therefore destroyed after it is released.
        std::optional<WritesOnTheirWay::Write> write; // ended outside the lock
        std::lock_guard lock(pendingLock);
        const auto it = pending.find(serial);
        if (it == pending.end())
            return;
        if (it->second.requestId)
            client.cancel(*it->second.requestId);
        write = std::move(it->second.write);
        pending.erase(it);
    }
};

NetworkManager::NetworkManager() : m_core(std::make_shared<Core>()) {}

NetworkManager::~NetworkManager() {
    std::lock_guard lock(m_core->pendingLock);
    m_core->pending.clear();
    m_core->client.cancelAll();
}

bool NetworkManager::registNetwork(NetworkProtocol* delegate) {
    if (!delegate)
        return false;
    std::lock_guard lock(m_core->registryLock);
    // Delegates that went without unregistering are swept out at each registration, which keeps
    // the registry from filling with dead handles.
    std::erase_if(m_core->registry, [](const auto& entry) { return entry.second.expired(); });
    m_core->registry[delegate->networkId()] = delegate->networkHandle();
    return true;
}

bool NetworkManager::checkRegist(NetworkProtocol* delegate) const {
    if (!delegate)
        return false;
    std::lock_guard lock(m_core->registryLock);
    return m_core->registry.contains(delegate->networkId());
}

bool NetworkManager::unregistNetwork(NetworkProtocol* delegate) {
    if (!delegate)
        return false;
    // The registration goes first, so a reply that comes in between finds no registered delegate.
    // The two locks are held one after the other, not nested.
    const std::uint64_t id = delegate->networkId();
    {
        std::lock_guard lock(m_core->registryLock);
        m_core->registry.erase(id);
    }
    std::lock_guard lock(m_core->pendingLock);
    for (auto it = m_core->pending.begin(); it != m_core->pending.end();) {
        const auto& header = it->second.header;
        // The id is compared because it stays when the delegate is gone; a record whose delegate
        // was cleared has id 0 and is passed over.
        if (header->netDelegateId() != id) {
            ++it;
            continue;
        }
        // The record keeps its delegate, but registeredDelegate refuses it unless it registers
        // again, so the outcome goes to tellOutcome.
        if (it->second.write) {
            platform::Log::debug("unregist " + std::to_string(id) + ": its write goes on " +
                                 it->second.url);
            ++it;
            continue;
        }
        platform::Log::debug("unregist " + std::to_string(id));
        if (it->second.requestId)
            m_core->client.cancel(*it->second.requestId);
        // Drops the canceller without running it. Running it would lead back to Core::cancel,
        // which locks the pendingLock already held here.
        header->setRequest({});
        it = m_core->pending.erase(it);
    }
    return true;
}

std::shared_ptr<NetworkHeader> NetworkManager::addGetOperation(const std::string& url,
                                                               std::uint32_t reqType,
                                                               NetworkProtocol* delegate) {
    // A null delegate is accepted here, unlike for a download: the request still goes out, and its
    // sequel still runs.
    registNetwork(delegate);
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Get;
    request.url = url;
    request.timeoutSeconds = kGetTimeout;
    request.sameOriginRedirects = true;
    return enqueue(std::move(request), reqType, {}, delegate);
}

std::shared_ptr<NetworkHeader> NetworkManager::addPostOperation(const std::string& url,
                                                                std::uint32_t reqType,
                                                                const PostDatas& postDatas,
                                                                NetworkProtocol* delegate) {
    registNetwork(delegate);
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = url;
    request.timeoutSeconds = kPostTimeout;
    // The map yields its fields in key order, so equal values make the same form whatever order
    // they were added in.
    for (const auto& [key, value] : postDatas) {
        platform::FormField field;
        field.name = key;
        if (const auto* bytes = std::get_if<PostBytes>(&value)) {
            field.value = bytes->bytes;
            field.isFile = true;
            field.fileName = "pic.jpg";
            field.contentType = "file";
        } else {
            field.value = std::get<std::string>(value);
        }
        request.form.push_back(std::move(field));
    }
    return enqueue(std::move(request), reqType, {}, delegate);
}

std::shared_ptr<NetworkHeader> NetworkManager::downloadImage(const std::string& url,
                                                             const std::string& localeFile,
                                                             NetworkProtocol* delegate) {
    // The name serves both as the target below the folder and as the record's data, which stays in
    // place because replies do not overwrite a download's data.
    return startDownload(url, localeFile, NetworkHeader::kDownload, 10, localeFile, delegate);
}

std::shared_ptr<NetworkHeader> NetworkManager::downloadAndResizeImage(const std::string& url,
                                                                      const std::string& localeFile,
                                                                      NetworkProtocol* delegate) {
    return startDownload(url, localeFile, NetworkHeader::kResizedDownload, 30, localeFile,
                         delegate);
}

std::shared_ptr<NetworkHeader> NetworkManager::startDownload(const std::string& url,
                                                             const std::string& localeFile,
                                                             std::uint32_t reqType,
                                                             double timeoutSeconds, std::any data,
                                                             NetworkProtocol* delegate) {
    if (!registNetwork(delegate)) {
        platform::Log::debug("registed (null) failed...");
        return nullptr;
    }
    // The delegate is already registered when an empty address or name ends the call here.
    if (url.empty() || localeFile.empty())
        return nullptr;
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Get;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    // The folder is read now, so changing it later affects only downloads started afterwards.
    request.downloadTo = std::filesystem::path(m_downloadImageFolder) / localeFile;
    request.allowResume = true;
    return enqueue(std::move(request), reqType, std::move(data), delegate);
}

std::shared_ptr<NetworkHeader> NetworkManager::enqueue(platform::HttpRequest request,
                                                       std::uint32_t reqType, std::any data,
                                                       NetworkProtocol* delegate) {
    auto header = std::make_shared<NetworkHeader>();
    header->setNetDelegate(delegate);
    header->setReqType(reqType);
    header->setData(std::move(data));

    // The same write from the same delegate is not sent again while it is on its way
    std::optional<WritesOnTheirWay::Write> write;
    if (writes(reqType)) {
        std::weak_ptr<const void> requester;
        if (delegate)
            requester = delegate->networkHandle();
        // Runs while the request is still whole, as the key is built from it, and before an entry
        // exists, so a refused duplicate leaves nothing to undo.
        write = WritesOnTheirWay::shared().start(WritesOnTheirWay::Key::of(requester, request));
        if (!write)
            return nullptr;
    }
    std::uint64_t serial = 0;
    {
        // The entry must be in the table before sending: a callback that found none would drop its
        // reply.
        std::lock_guard lock(m_core->pendingLock);
        serial = m_core->nextSerial++;
        m_core->pending[serial] = Core::Pending{.header = header,
                                                .url = request.url,
                                                .requestId = std::nullopt,
                                                .write = std::move(write)};
    }
    // A strong reference would close a cycle from core to entry to record to canceller and back to
    // core.
    header->setRequest([weakCore = std::weak_ptr<Core>(m_core), serial] {
        if (const auto core = weakCore.lock())
            core->cancel(serial);
    });

    // Sent from the main thread; an image-loading thread hands the sending over and waits,
    // holding no lock meanwhile.
    const auto send = [this, serial, &request] {
        // The request is captured by reference, which holds because enqueue does not return before
        // this step has run, directly or through postAndWait.
        const auto id = m_core->client.send(
            std::move(request),
            [this, serial](const platform::HttpResponse& response) {
                requestFinished(serial, response);
            },
            [this, serial](const platform::HttpError& error) { requestFailed(serial, error); });
        std::lock_guard lock(m_core->pendingLock);
        // Looked up afresh because the lock was not held during the send, and the entry may have
        // been removed meanwhile.
        const auto it = m_core->pending.find(serial);
        if (it != m_core->pending.end())
            it->second.requestId = id;
        else
            m_core->client.cancel(id); // cancelled while being sent
    };
    if (platform::RunLoop::isMainThread())
        send();
    else
        platform::RunLoop::postAndWait(send);
    return header;
}

void NetworkManager::cancelHeader(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    // This also sets the record's delegate id to 0, so unregistNetwork no longer matches it. The
    // canceller belongs to the manager that made the record, which is why another manager's record
    // works too.
    header->setNetDelegate(nullptr);
    if (!writes(header->reqType()))
        header->cancelRequest();
}

// Without an override each reply counts as not accepted and reaches the delegate through
// networkFailed.
bool NetworkManager::filter(NetworkHeader&) {
    return false;
}

void NetworkManager::filterFailure(NetworkHeader&) {}

bool NetworkManager::writes(std::uint32_t) const {
    return false;
}

void NetworkManager::tellOutcome(const NetworkHeader&, bool) {}

void NetworkManager::deliver(const std::shared_ptr<NetworkHeader>& header, bool accepted) {
    // What the outcome changes comes first; the delegate is looked up after it, since the
    // sequel may take it away (a sign-out sweeps screens)
    header->runSequel(accepted);
    NetworkProtocol* delegate = registeredDelegate(*header);
    if (delegate) {
        if (accepted)
            delegate->networkFinished(header);
        else
            delegate->networkFailed(header);
    }
    // An accepted write with a live delegate ends in networkFinished alone; without one it comes
    // here; one of unknown outcome does both, networkFailed and then this. The pointer is only
    // tested for null, as the delegate may have gone during its own callback.
    if (writes(header->reqType()) && (!delegate || header->outcomeUnknown()))
        tellOutcome(*header, accepted);
}

// A request leaves the count when its callback takes the entry, so one being delivered is no
// longer included.
std::size_t NetworkManager::pendingCount() const {
    std::lock_guard lock(m_core->pendingLock);
    return m_core->pending.size();
}

NetworkProtocol* NetworkManager::registeredDelegate(const NetworkHeader& header) const {
    // Two conditions must hold: the handle is still alive, and the delegate has not been
    // unregistered. checkRegist answers false for null.
    NetworkProtocol* delegate = header.netDelegate();
    return checkRegist(delegate) ? delegate : nullptr;
}

void NetworkManager::requestFinished(std::uint64_t serial, const platform::HttpResponse& response) {
    auto entry = m_core->take(serial);
    if (!entry)
        return;
    entry->header->setRequest({}); // answered: no longer pending
    // A write the reply starts in turn holds the control that sent this one
    const auto busy = WritesOnTheirWay::Write::end(entry->write);
    platform::Log::debug("received " + entry->url + " status " + std::to_string(response.status));
    const auto& header = entry->header;
    if (!header->isDownload())
        header->setData(replyText(response));
    // Must follow setData, since the filter judges the reply text; the HTTP status is only logged
    // and does not reach the record.
    const bool accepted = filter(*header);
    // Stays in force to the end of the function, so it covers the sequel and the delegate's
    // callback.
    const platform::UserAction::Scope acting(busy);
    deliver(header, accepted);
}

void NetworkManager::requestFailed(std::uint64_t serial, const platform::HttpError& error) {
    auto entry = m_core->take(serial);
    if (!entry)
        return;
    entry->header->setRequest({}); // failed: no longer pending
    // A write that went out whole may have been carried out: no failure words
    const bool unknown = entry->write && error.requestSent;
    // Comes after the unknown flag is worked out, which reads the write, and before deliver, so
    // the write has ended when the delegate hears of it.
    const auto busy = WritesOnTheirWay::Write::end(entry->write);
    platform::Log::debug("failed " + entry->url + ": " + error.description +
                         (unknown ? " (its outcome is unknown)" : ""));
    const auto& header = entry->header;
    if (!header->isDownload())
        header->setData(std::string(unknown ? "" : NetworkHeader::kTransportFailure));
    // With an empty message, type 2 makes failureMessage give the transport text, unless the
    // outcome is unknown, which it tests first. Both are set before filterFailure so that an
    // override sees the finished record.
    header->setReplyType(2);
    header->m_outcomeUnknown = unknown;
    filterFailure(*header);
    const platform::UserAction::Scope acting(busy);
    deliver(header, false);
}
