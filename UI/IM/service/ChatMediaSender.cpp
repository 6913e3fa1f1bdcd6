/*
 * Takes a message with a file through storing, upload and sending. send() stores the message,
 * enters it in m_uploading and starts the upload; uploaded() takes it out again and either reports
 * the failure or puts the file's address in as content and passes the message on. The same message
 * object is changed throughout, so whoever holds it sees each state.
 */
#include "UI/IM/service/ChatMediaSender.h"

#include "UI/IM/service/IMMessageManager.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

#include <filesystem>

namespace {

void logProgress(std::int64_t done, std::int64_t total) {
    platform::Log::debug("chat upload: " + std::to_string(done) + " of " + std::to_string(total) +
                         " bytes");
}

// Where the pictures of messages on their way are kept.
std::filesystem::path pickedFolder() {
    return platform::Paths::documents() / "chat-picked";
}

} // namespace

ChatMediaSender& ChatMediaSender::shared() {
    static ChatMediaSender sender;
    return sender;
}

void ChatMediaSender::send(const std::shared_ptr<IMMessageObj>& message,
                           ChatMediaUpload::File file) {
    if (!message)
        return;
    message->setContent("");
    // The picture stays on this device until the media server has it: the bubble shows it
    if (message->msgType() == "2") {
        // The name and bytes are used here before the file is moved into the upload. When the
        // write fails the message goes on without a picked file.
        const auto picked = pickedFolder() / file.fileName;
        if (platform::writeFileAtomically(picked, file.bytes))
            message->setPickedFile(picked.string());
    }
    IMMessageManager::shareMessageInstance().keepUnsent(message);
    message->setAwaitingAck(true);
    // Entered before the upload starts, so that uploaded() finds the entry to remove.
    m_uploading[message->messageId()] = message;
    m_upload.upload(
        std::move(file),
        [this, message](const std::optional<std::string>& fileUrl) { uploaded(message, fileUrl); },
        logProgress);
}

bool ChatMediaSender::isUploading(std::int64_t messageId) const {
    return m_uploading.contains(messageId);
}

void ChatMediaSender::uploaded(const std::shared_ptr<IMMessageObj>& message,
                               const std::optional<std::string>& fileUrl) {
    // Removed before any notification goes out, so an observer that asks isUploading() already
    // gets false for this message.
    m_uploading.erase(message->messageId());
    if (!fileUrl) {
        // The picked file stays in place on this path, and the content stays empty.
        message->setAwaitingAck(false);
        auto& center = platform::NotificationCenter::defaultCenter();
        center.post(kUploadFailedNotification, message);
        center.post(IMMessageManager::kDeliveryNotification, message);
        return;
    }
    if (!message->pickedFile().empty()) {
        std::error_code error;
        // The error code keeps a file that is already gone from throwing; the path is cleared
        // either way.
        std::filesystem::remove(message->pickedFile(), error);
        message->setPickedFile({});
    }
    message->setContent(*fileUrl);
    // A chat opened meanwhile holds its own copy: it shows the path now, not the removed file
    platform::NotificationCenter::defaultCenter().post(IMMessageManager::kDeliveryNotification,
                                                       message);
    IMMessageManager::shareMessageInstance().sendKept(message);
}
