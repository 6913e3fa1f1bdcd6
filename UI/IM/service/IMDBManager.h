#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/IM/service/DatabaseQueue.h"
#include "UI/IM/service/IMMessageObj.h"
#include "UI/IM/service/LinkUserInfo.h"
#include "UI/IM/service/RecentChat.h"

class AlumniFriend;

// The chat store: message history, one row per conversation for the recent-chat list with its
// unread count, and the chat contacts, each row owned by one login user. Synchronous and safe
// from any thread: operations run one at a time on the store's database queue. A file found
// unusable at start is kept aside and a new store begins.
class IMDBManager final {
public:
    using Messages = std::vector<std::shared_ptr<IMMessageObj>>;

    // The process's store on "briskLink.db" in Documents, opened on the first call.
    static IMDBManager& shareDBManager();
    // A store on its own file (tests, benchmarks).
    explicit IMDBManager(const std::filesystem::path& file);

    // Recent-chat rows. An unread mark "0" resets the count, nothing adds one.
    void updateRecentChatWithLoginUserId(const std::string& loginUserId, const std::string& otherId,
                                         const std::string& otherName, const std::string& msgType,
                                         const std::string& revType, const std::string& content,
                                         const std::string& otherHeader,
                                         const std::optional<std::string>& neverReadNum,
                                         const std::string& contentTime);
    void updateRecentChatNameWithOtherId(const std::string& otherId, const std::string& otherName,
                                         const std::string& revType,
                                         const std::string& otherHeader);
    // Newest first.
    std::vector<std::shared_ptr<RecentChat>> getRecentChat(const std::string& loginUserId);
    std::vector<std::shared_ptr<RecentChat>> getRecentChat(const std::string& loginUserId,
                                                           const std::string& revType);
    void delRecentChat(const std::string& loginUserId, const std::string& revType,
                       const std::string& otherId);
    void updateRecentReadWithotherId(const std::string& otherId, const std::string& revType,
                                     int readNum);
    // The sum of the login user's positive unread counts.
    long long countUnReadMsg();

    // History, highest message id first: the last 15 of a conversation, or at most limitNum
    // below afterMessageId.
    Messages getMsgHistory(const std::string& loginUserId, const std::string& otherId,
                           const std::string& revType);
    Messages getMsgHistory(const std::string& loginUserId, const std::string& otherId,
                           const std::string& revType, const std::string& afterMessageId,
                           const std::string& limitNum);
    // Stores a message the user sent (content: contentToDB); sets its isRead ("1" when empty)
    // and its messageId.
    void insertMsgHistory(IMMessageObj& message);
    // Stores received messages (content: content), all or none; false for an empty list or when
    // they could not be stored.
    bool insertMsgHistoryBatch(const Messages& messages);
    void updateMessageRead(const std::string& messageId, const std::string& status);
    // A message stored as unsent went out after all.
    void markMessageSent(std::int64_t messageId);
    // The content of a message of the user's, known once its file reached the media server; the
    // picture picked for it is no longer kept with it. A message stored with a picked file
    // (insertMsgHistory) keeps it until then.
    void updateMessageContent(std::int64_t messageId, const std::string& content);

    // Replaces every stored contact, of all login users, by these; an empty list does nothing.
    void insertFriends(const std::vector<std::shared_ptr<AlumniFriend>>& friends);
    void insertLinkUserInfo(const LinkUserInfo& info);
    void insertLinkUserInfo(const std::vector<std::shared_ptr<LinkUserInfo>>& infos);
    // Files the login user's contacts in the app-wide contacts map as AlumniFriend records.
    void getAlumns();
    std::vector<std::shared_ptr<LinkUserInfo>> getLinkUserInfo();
    // Files the login user's contacts in the app-wide contacts map as LinkUserInfo records.
    void getLinkUserInfoToMem();

private:
    Messages readHistory(const std::string& sql, const std::vector<DatabaseQueue::Value>& values,
                         const std::string& loginUserId);
    std::vector<std::shared_ptr<RecentChat>>
    readRecent(const std::string& sql, const std::vector<DatabaseQueue::Value>& values);
    void insertMessage(DatabaseQueue::Database& db, IMMessageObj& message,
                       const std::string& content);

    DatabaseQueue m_queue;
};
