/*
 * Stores chat messages, the recent-chat list and contacts in one SQLite file. Public methods hand
 * their SQL to the database queue as a single piece of work, with a transaction where a look-up
 * and a write, or several writes, belong together. Reads copy the rows out and build records from
 * them by column position, so each SELECT list and its reader must change together. Some methods
 * take the login user as an argument, while others use the one in the global settings. Contacts
 * read back can also be filed in the app-wide contacts map.
 */
#include "UI/IM/service/IMDBManager.h"

#include <charconv>

#include "UI/IM/service/ChatTime.h"
#include "app/model/AlumniFriend.h"
#include "app/state/GlobalSetting.h"
#include "platform/Paths.h"

namespace {

using Value = DatabaseQueue::Value;

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach files
// that already have the table. AUTOINCREMENT keeps a message id from being used twice, which
// matters because msg_unsent and msg_picked_file refer to messages by id alone. Those two hold a
// row just for the messages concerned: no row in msg_unsent means the message is not unsent.
constexpr const char* kSchema[] = {
    // A commit waits for the disk: a stored message survives a power cut
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",
    "CREATE TABLE IF NOT EXISTS recent_chat (login_user_id VARCHAR NOT NULL, msg_type VARCHAR, "
    "rev_type VARCHAR, other_id VARCHAR NOT NULL, other_name VARCHAR, other_header VARCHAR, "
    "content VARCHAR, content_time datetime, neverReadNum INTEGER, "
    "PRIMARY KEY (login_user_id, other_id, rev_type))",
    "CREATE TABLE IF NOT EXISTS msg_history (messageId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL "
    "UNIQUE, login_user_id VARCHAR NOT NULL, other_id VARCHAR NOT NULL, msg_type VARCHAR NOT NULL, "
    "rev_type VARCHAR NOT NULL, from_id VARCHAR, from_name VARCHAR, to_id VARCHAR, to_name "
    "VARCHAR, content VARCHAR, content_time datetime, duration VARCHAR, read VARCHAR)",
    "CREATE TABLE IF NOT EXISTS link_user_info (user_id VARCHAR NOT NULL, name VARCHAR NOT NULL, "
    "head VARCHAR, login_user_id VARCHAR NOT NULL, PRIMARY KEY (user_id, login_user_id))",
    // Messages of the user's that never went to the chat service
    "CREATE TABLE IF NOT EXISTS msg_unsent (messageId INTEGER PRIMARY KEY)",
    // The pictures picked for messages of the user's whose file the media server does not have
    "CREATE TABLE IF NOT EXISTS msg_picked_file (messageId INTEGER PRIMARY KEY, "
    "path VARCHAR NOT NULL)",
    // Reading a conversation's last messages and the recent list stay fast as history grows
    "CREATE INDEX IF NOT EXISTS msg_history_conversation "
    "ON msg_history (login_user_id, other_id, rev_type, messageId)",
    "CREATE INDEX IF NOT EXISTS recent_chat_newest ON recent_chat (login_user_id, content_time)",
};

// readHistory reads these columns by position, 0 for messageId to 14 for the path. The left joins
// keep messages without a row in the side tables; for those the unsent column is 0 and the path is
// NULL. The text ends inside the WHERE clause, with a space, so a caller can append a further AND
// or the ORDER BY.
constexpr const char* kHistoryColumns =
    "SELECT h.messageId, h.login_user_id, h.other_id, h.msg_type, h.rev_type, h.from_id, "
    "h.from_name, h.to_id, h.to_name, h.content, h.content_time, h.duration, h.read, "
    "u.messageId IS NOT NULL, p.path FROM msg_history h "
    "LEFT JOIN msg_unsent u ON u.messageId = h.messageId "
    "LEFT JOIN msg_picked_file p ON p.messageId = h.messageId "
    "WHERE h.login_user_id = ? AND h.other_id = ? AND h.rev_type = ? ";

// Read by position in readRecent, 0 for login_user_id to 8 for msg_type. Callers append to the
// open WHERE clause.
constexpr const char* kRecentColumns =
    "SELECT login_user_id, other_id, other_name, content, content_time, neverReadNum, "
    "other_header, rev_type, msg_type FROM recent_chat WHERE login_user_id = ? ";

// Receiver types with one conversation row per login user, whoever the partner is.
bool isSingleRowType(const std::string& revType) {
    return revType == "4" || revType == "5" || revType == "6";
}

// Accepts a text that is an integer from its first to its last character. "12" gives 12 and "-3"
// gives -3, while "", " 12", "+12" and a number beyond 64 bits give nothing.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so "12a" would pass
    // as 12 without the check on ptr.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A message without a time is stored with a null time. Its place in the history does not suffer,
// as that is ordered by messageId.
Value timeValue(const IMMessageObj& message) {
    if (!message.contentTime())
        return nullptr;
    return ChatTime::text(*message.contentTime());
}

} // namespace

// The local static is built once even when several threads make the first call together.
IMDBManager& IMDBManager::shareDBManager() {
    static IMDBManager store(platform::Paths::documents() / "briskLink.db");
    return store;
}

IMDBManager::IMDBManager(const std::filesystem::path& file) : m_queue(file, kSchema) {}

// Adds the conversation's row or brings it up to date, counting unread messages on the way.
// Without a row, an absent mark inserts a count of 1; the next such call makes it 2, and a call
// with "0" brings it back to 0. A stored NULL count is taken as 0 before one is added.
void IMDBManager::updateRecentChatWithLoginUserId(
    const std::string& loginUserId, const std::string& otherId, const std::string& otherName,
    const std::string& msgType, const std::string& revType, const std::string& content,
    const std::string& otherHeader, const std::optional<std::string>& neverReadNum,
    const std::string& contentTime) {
    // An absent mark compares unequal to "0", and so does any other text; both add one.
    const bool reset = neverReadNum == "0";
    // For a single-row type both the look-up and the UPDATE leave other_id out of their
    // conditions. Matching on it would miss the row when the partner changes, and a second row
    // would be inserted.
    const bool singleRow = isSingleRowType(revType);
    // The look-up and the write share one transaction, so no other operation on the queue can add
    // or delete the row between them.
    m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        bool exists =
            singleRow ? !db.executeQuery("SELECT 1 FROM recent_chat WHERE login_user_id = ? AND "
                                         "rev_type = ? LIMIT 1",
                                         {loginUserId, revType})
                             .empty()
                      : !db.executeQuery("SELECT 1 FROM recent_chat WHERE login_user_id = ? AND "
                                         "other_id = ? AND rev_type = ? LIMIT 1",
                                         {loginUserId, otherId, revType})
                             .empty();
        if (!exists) {
            db.executeUpdate("INSERT INTO recent_chat (login_user_id, msg_type, rev_type, "
                             "other_id, other_name, other_header, content, content_time, "
                             "neverReadNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {loginUserId, msgType, revType, otherId, otherName, otherHeader,
                              content, contentTime, std::int64_t{reset ? 0 : 1}});
            // Leaves the lambda, not the method. Going on to the UPDATE would count the new
            // message twice.
            return;
        }
        // A row of a single-row type takes over the new partner.
        db.executeUpdate(
            std::string("UPDATE recent_chat SET content = ?, neverReadNum = CASE "
                        "WHEN ? THEN 0 ELSE IFNULL(neverReadNum, 0) + 1 END, "
                        "other_header = ?, msg_type = ?, content_time = ?, "
                        "other_id = ? WHERE login_user_id = ? AND rev_type = ?") +
                (singleRow ? "" : " AND other_id = ?"),
            singleRow ? std::vector<Value>{content, std::int64_t{reset}, otherHeader, msgType,
                                           contentTime, otherId, loginUserId, revType}
                      : std::vector<Value>{content, std::int64_t{reset}, otherHeader, msgType,
                                           contentTime, otherId, loginUserId, revType, otherId});
    });
}

// Changes a row that exists and does nothing when there is none, so it can be called for a contact
// without a conversation.
void IMDBManager::updateRecentChatNameWithOtherId(const std::string& otherId,
                                                  const std::string& otherName,
                                                  const std::string& revType,
                                                  const std::string& otherHeader) {
    // The rows touched belong to the current login user; here the caller has no say in it.
    auto owner = gSetting().loginUserId();
    m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        db.executeUpdate("UPDATE recent_chat SET other_name = ?, other_header = ? WHERE "
                         "login_user_id = ? AND other_id = ? AND rev_type = ?",
                         {otherName, otherHeader, owner, otherId, revType});
    });
}

// Runs a query built on kRecentColumns and turns its rows into records, keeping their order.
std::vector<std::shared_ptr<RecentChat>> IMDBManager::readRecent(const std::string& sql,
                                                                 const std::vector<Value>& values) {
    std::vector<DatabaseQueue::Row> rows;
    // Only the query runs on the queue. The records are built after it is free again, from rows
    // copied out.
    m_queue.inDatabase([&](DatabaseQueue::Database& db) { rows = db.executeQuery(sql, values); });
    std::vector<std::shared_ptr<RecentChat>> chats;
    chats.reserve(rows.size());
    for (const auto& row : rows) {
        auto chat = std::make_shared<RecentChat>();
        chat->setLoginUserId(row[0].text);
        chat->setOtherId(row[1].text);
        chat->setOtherName(row[2].text);
        chat->setContent(row[3].text);
        chat->setContentTime(row[4].text);
        // The table counts in integers and the record holds text: 3 becomes "3".
        chat->setNeverReadNum(std::to_string(row[5].integer));
        chat->setOtherHeader(row[6].text);
        chat->setRevType(row[7].text);
        chat->setMsgType(row[8].text);
        chats.push_back(std::move(chat));
    }
    return chats;
}

std::vector<std::shared_ptr<RecentChat>>
IMDBManager::getRecentChat(const std::string& loginUserId) {
    // A row stored with an empty time sorts below every other text and so comes after the dated
    // ones.
    return readRecent(std::string(kRecentColumns) + "ORDER BY content_time DESC", {loginUserId});
}

std::vector<std::shared_ptr<RecentChat>> IMDBManager::getRecentChat(const std::string& loginUserId,
                                                                    const std::string& revType) {
    return readRecent(std::string(kRecentColumns) + "AND rev_type = ? ORDER BY content_time DESC",
                      {loginUserId, revType});
}

// Removes the entry from the recent list; the conversation's messages stay in msg_history. For a
// single-row type otherId must be the partner the row holds at present, or nothing is deleted.
void IMDBManager::delRecentChat(const std::string& loginUserId, const std::string& revType,
                                const std::string& otherId) {
    m_queue.inDatabase([&](DatabaseQueue::Database& db) {
        db.executeUpdate(
            "DELETE FROM recent_chat WHERE login_user_id = ? AND rev_type = ? AND other_id = ?",
            {loginUserId, revType, otherId});
    });
}

// Sets the count outright, where updateRecentChatWithLoginUserId adds to it. No matching row means
// no change.
void IMDBManager::updateRecentReadWithotherId(const std::string& otherId,
                                              const std::string& revType, int readNum) {
    auto owner = gSetting().loginUserId();
    m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        db.executeUpdate("UPDATE recent_chat SET neverReadNum = ? WHERE login_user_id = ? AND "
                         "other_id = ? AND rev_type = ?",
                         {std::int64_t{readNum}, owner, otherId, revType});
    });
}

// Counts of 2, 0, -1 and 3 give 5: rows at or below zero are left out and cannot lower the sum.
long long IMDBManager::countUnReadMsg() {
    auto owner = gSetting().loginUserId();
    long long count = 0;
    m_queue.inDatabase([&](DatabaseQueue::Database& db) {
        auto rows = db.executeQuery("SELECT SUM(neverReadNum) FROM recent_chat WHERE "
                                    "login_user_id = ? AND neverReadNum > 0",
                                    {owner});
        // Without a row to read, count keeps its 0.
        if (!rows.empty() && !rows[0].empty())
            count = rows[0][0].integer;
    });
    return count;
}

// Runs a query built on kHistoryColumns and returns the messages in the query's order. Both
// callers ask for the highest id first, so a view that shows the oldest on top has to reverse the
// list.
IMDBManager::Messages IMDBManager::readHistory(const std::string& sql,
                                               const std::vector<Value>& values,
                                               const std::string& loginUserId) {
    std::vector<DatabaseQueue::Row> rows;
    m_queue.inDatabase([&](DatabaseQueue::Database& db) { rows = db.executeQuery(sql, values); });
    Messages messages;
    messages.reserve(rows.size());
    for (const auto& row : rows) {
        auto message = std::make_shared<IMMessageObj>();
        message->setMessageId(row[0].integer);
        message->setLonginUserId(row[1].text);
        message->setOtherId(row[2].text);
        message->setMsgType(row[3].text);
        message->setRevType(row[4].text);
        message->setFromId(row[5].text);
        message->setFromName(row[6].text);
        message->setToId(row[7].text);
        message->setToName(row[8].text);
        message->setContent(row[9].text);
        // A stored text that gives no time leaves the message without one, unlike a newly received
        // message, which then gets its time of arrival.
        message->setContentTime(ChatTime::fromText(row[10].text));
        message->setDuration(row[11].text);
        message->setIsRead(row[12].text);
        // This column is computed by the join, 1 when msg_unsent has the message and 0 otherwise.
        message->setUnsent(row[13].integer != 0);
        message->setPickedFile(row[14].text);
        // Called after the stored fields are set, in the same order as for newly received
        // messages.
        message->setStyle(loginUserId);
        messages.push_back(std::move(message));
    }
    return messages;
}

// Gives the first page; the lowest id in it is what the longer overload takes as afterMessageId to
// continue.
IMDBManager::Messages IMDBManager::getMsgHistory(const std::string& loginUserId,
                                                 const std::string& otherId,
                                                 const std::string& revType) {
    return readHistory(std::string(kHistoryColumns) + "ORDER BY h.messageId DESC LIMIT 15",
                       {loginUserId, otherId, revType}, loginUserId);
}

// Gives the next page towards older messages. With "40" and "15", a conversation that owns all the
// ids returns 39 down to 25; since the comparison is strict, message 40 is not repeated.
IMDBManager::Messages IMDBManager::getMsgHistory(const std::string& loginUserId,
                                                 const std::string& otherId,
                                                 const std::string& revType,
                                                 const std::string& afterMessageId,
                                                 const std::string& limitNum) {
    // Both numbers arrive as text. If either cannot be read in full, the result is an empty list
    // and no query runs.
    auto below = parseInteger(afterMessageId);
    auto limit = parseInteger(limitNum);
    if (!below || !limit)
        return {};
    return readHistory(std::string(kHistoryColumns) +
                           "AND h.messageId < ? ORDER BY h.messageId DESC LIMIT ?",
                       {loginUserId, otherId, revType, *below, *limit}, loginUserId);
}

// Stores one message with its side rows. It opens no transaction itself: callers run it inside
// theirs, so that the history row and its unsent and picked-file rows are stored together. The
// content is a separate argument because sent messages store contentToDB and received ones
// content.
void IMDBManager::insertMessage(DatabaseQueue::Database& db, IMMessageObj& message,
                                const std::string& content) {
    bool stored = db.executeUpdate(
        "INSERT INTO msg_history (login_user_id, other_id, msg_type, rev_type, from_id, "
        "from_name, to_id, to_name, content, content_time, duration, read) VALUES (?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        {message.longinUserId(), message.otherId(), message.msgType(), message.revType(),
         message.fromId(), message.fromName(), message.toId(), message.toName(), content,
         timeValue(message), message.duration(), message.isRead()});
    // After a failed insert lastInsertRowId would name an earlier row, and the side rows would be
    // tied to the wrong message.
    if (!stored)
        return;
    // Read before the inserts below, because each of them changes SQLite's last row id.
    message.setMessageId(db.lastInsertRowId());
    if (message.unsent())
        db.executeUpdate("INSERT OR REPLACE INTO msg_unsent (messageId) VALUES (?)",
                         {message.messageId()});
    if (!message.pickedFile().empty())
        db.executeUpdate("INSERT OR REPLACE INTO msg_picked_file (messageId, path) VALUES (?, ?)",
                         {message.messageId(), message.pickedFile()});
}

void IMDBManager::insertMsgHistory(IMMessageObj& message) {
    // A message the user wrote counts as read. Received ones carry "0" and go through
    // insertMsgHistoryBatch, which sets no default.
    if (message.isRead().empty())
        message.setIsRead("1");
    m_queue.inTransaction(
        [&](DatabaseQueue::Database& db) { insertMessage(db, message, message.contentToDB()); });
}

// Null entries are skipped. The result is that of the transaction, and IMMessageManager
// acknowledges received messages to the service on the strength of it. Each stored message also
// gets its messageId.
bool IMDBManager::insertMsgHistoryBatch(const Messages& messages) {
    if (messages.empty())
        return false;
    return m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        for (const auto& message : messages)
            if (message)
                insertMessage(db, *message, message->content());
    });
}

// The id comes as text; SQLite converts it for the comparison with the INTEGER column, so "7"
// finds row 7.
void IMDBManager::updateMessageRead(const std::string& messageId, const std::string& status) {
    m_queue.inDatabase([&](DatabaseQueue::Database& db) {
        db.executeUpdate("UPDATE msg_history SET read = ? WHERE messageId = ?",
                         {status, messageId});
    });
}

// Being sent is recorded by the absence of a row, so a second call for the same message finds
// nothing to delete and changes nothing.
void IMDBManager::markMessageSent(std::int64_t messageId) {
    m_queue.inDatabase([&](DatabaseQueue::Database& db) {
        db.executeUpdate("DELETE FROM msg_unsent WHERE messageId = ?", {messageId});
    });
}

void IMDBManager::updateMessageContent(std::int64_t messageId, const std::string& content) {
    // One transaction for both steps: the picked file's path must not be given up unless the
    // content that replaces it is stored.
    m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        db.executeUpdate("UPDATE msg_history SET content = ? WHERE messageId = ?",
                         {content, messageId});
        db.executeUpdate("DELETE FROM msg_picked_file WHERE messageId = ?", {messageId});
    });
}

void IMDBManager::insertFriends(const std::vector<std::shared_ptr<AlumniFriend>>& friends) {
    if (friends.empty())
        return;
    auto owner = gSetting().loginUserId();
    // Clearing and refilling happen in one transaction, so no other operation on the queue finds
    // the table empty in between. Null entries are skipped, and the new rows belong to the current
    // login user.
    m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        db.executeUpdate("DELETE FROM link_user_info");
        for (const auto& contact : friends)
            if (contact)
                db.executeUpdate("INSERT OR REPLACE INTO link_user_info (user_id, name, head, "
                                 "login_user_id) VALUES (?, ?, ?, ?)",
                                 {contact->id(), contact->name(), contact->head(), owner});
    });
}

// Goes through the list form with a copy of the record, so that there is one statement to
// maintain.
void IMDBManager::insertLinkUserInfo(const LinkUserInfo& info) {
    insertLinkUserInfo({std::make_shared<LinkUserInfo>(info)});
}

// Adds to the stored contacts or overwrites them one by one, where insertFriends clears the table
// first. The key is the user id with the login user, so when an id occurs twice in the list the
// later entry stays.
void IMDBManager::insertLinkUserInfo(const std::vector<std::shared_ptr<LinkUserInfo>>& infos) {
    if (infos.empty())
        return;
    auto owner = gSetting().loginUserId();
    m_queue.inTransaction([&](DatabaseQueue::Database& db) {
        for (const auto& info : infos)
            if (info)
                db.executeUpdate("INSERT OR REPLACE INTO link_user_info (user_id, name, head, "
                                 "login_user_id) VALUES (?, ?, ?, ?)",
                                 {info->userId(), info->name(), info->head(), owner});
    });
}

// Contacts stored while another user was signed in are not returned.
std::vector<std::shared_ptr<LinkUserInfo>> IMDBManager::getLinkUserInfo() {
    auto owner = gSetting().loginUserId();
    std::vector<DatabaseQueue::Row> rows;
    m_queue.inDatabase([&](DatabaseQueue::Database& db) {
        rows = db.executeQuery(
            "SELECT user_id, name, head FROM link_user_info WHERE login_user_id = ?", {owner});
    });
    std::vector<std::shared_ptr<LinkUserInfo>> infos;
    for (const auto& row : rows) {
        auto info = std::make_shared<LinkUserInfo>();
        info->setUserId(row[0].text);
        info->setName(row[1].text);
        info->setHead(row[2].text);
        infos.push_back(std::move(info));
    }
    return infos;
}

// Stored contacts overwrite entries with the same id. The map is not cleared, so entries for other
// ids remain.
void IMDBManager::getAlumns() {
    auto& contacts = gSetting().imLinkManInfo();
    for (const auto& info : getLinkUserInfo()) {
        auto contact = std::make_shared<AlumniFriend>();
        contact->setId(info->userId());
        contact->setName(info->name());
        contact->setHead(info->head());
        contacts[contact->id()] = contact;
    }
}

// Works like getAlumns but files the records just read, without converting them. Calling one after
// the other replaces the entries of the same ids with the other type.
void IMDBManager::getLinkUserInfoToMem() {
    auto& contacts = gSetting().imLinkManInfo();
    for (auto& info : getLinkUserInfo())
        contacts[info->userId()] = info;
}
