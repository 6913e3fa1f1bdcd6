#pragma once

#include "UI/IM/service/ChatMediaUpload.h"
#include "UI/IM/service/IMMessageObj.h"

#include <cstdint>
#include <map>
#include <memory>

// The user's pictures and voice messages on their way. The message is stored at once, shown as
// on its way, while its file goes to the chat media server; when the upload ends it goes out
// through the chat client, or, when the upload failed, it stays stored as not sent. A picture is
// kept on this device (IMMessageObj::pickedFile) until the media server has it. The screen
// that started it may go meanwhile: nothing is lost. Main thread.
class ChatMediaSender final {
public:
    // A message whose file did not reach the media server; the object is the message
    // (std::shared_ptr<IMMessageObj>). The delivery notification of the chat client follows.
    static constexpr const char* kUploadFailedNotification = "IM_NOTIFICATION_UPLOAD_FAILED";

    static ChatMediaSender& shared();

    // message: filled as for a text (type "2" or "3", the target, the time), without content.
    void send(const std::shared_ptr<IMMessageObj>& message, ChatMediaUpload::File file);
    // The stored message of that id waits for its upload.
    bool isUploading(std::int64_t messageId) const;
    // Some upload is under way.
    bool isUploading() const { return !m_uploading.empty(); }

private:
    ChatMediaSender() = default;
    void uploaded(const std::shared_ptr<IMMessageObj>& message,
                  const std::optional<std::string>& fileUrl);

    ChatMediaUpload m_upload;
    std::map<std::int64_t, std::shared_ptr<IMMessageObj>> m_uploading; // by message id
};
