/*
 * Drives the chat store through a real SQLite file: conversation rows with unread counts, message
 * history read in pages, and contacts. The conversation, history and contact calls are checked per
 * login user, and some of them take that user from the global settings rather than as an argument,
 * so who is signed in changes the result. Several tests open the same file directly to prepare
 * rows, plant a trigger or damage it. The last ones check what becomes of the file when it cannot
 * be used.
 */
#include "UI/IM/service/IMDBManager.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "UI/IM/service/ChatTime.h"
#include "app/model/AlumniFriend.h"
#include "app/state/GlobalSetting.h"
#include "platform/Paths.h"

namespace {

// Gives each test a file name of its own and signs in "u1". The store is held by pointer so that a
// test can close it and open the same path again.
class IMDBManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        m_file = platform::Paths::temporary() / ("chat" + std::to_string(++serial) + ".db");
        std::filesystem::create_directories(m_file.parent_path());
        // A file of the same name can remain from an earlier run, as the counter starts again with
        // each process.
        std::filesystem::remove(m_file);
        signIn("u1");
    }
    void TearDown() override { gSetting().setLoginUser(nullptr); }

    // Opened at first use, not in SetUp, so a test can first put a file of its own at the path.
    // After m_store.reset() the next call opens the file afresh.
    IMDBManager& store() {
        if (!m_store)
            m_store = std::make_unique<IMDBManager>(m_file);
        return *m_store;
    }

    static void signIn(const std::string& id) {
        auto user = std::make_shared<User>();
        user->setUserId(id);
        gSetting().setLoginUser(user);
    }

    // A received message (no unread mark), recorded as the chat client does.
    void receive(const std::string& owner, const std::string& otherId,
                 const std::string& revType = "1", const std::string& content = "hi") {
        store().updateRecentChatWithLoginUserId(owner, otherId, "name " + otherId, "1", revType,
                                                content, "/h", std::nullopt, "2015-03-01 08:00:00");
    }

    // An unread text from the partner to the owner. As the sender is not the owner, it reads back
    // with the received style.
    std::shared_ptr<IMMessageObj> message(const std::string& owner, const std::string& otherId,
                                          const std::string& content) {
        auto m = std::make_shared<IMMessageObj>();
        m->setLonginUserId(owner);
        m->setOtherId(otherId);
        m->setFromId(otherId);
        m->setToId(owner);
        m->setMsgType("1");
        m->setRevType("1");
        m->setContent(content);
        m->setIsRead("0");
        m->setContentTime(ChatTime::fromText("2015-03-01 08:00:00"));
        return m;
    }

    // "no row" keeps a missing conversation apart from one whose count is "0".
    std::string unread(const std::string& owner, const std::string& otherId) {
        for (const auto& chat : store().getRecentChat(owner))
            if (chat->otherId() == otherId)
                return chat->neverReadNum();
        return "no row";
    }

    std::filesystem::path m_file;
    std::unique_ptr<IMDBManager> m_store;
};

TEST_F(IMDBManagerTest, UnreadCountsRiseWithEachReceivedMessageAndResetOnAReply) {
    EXPECT_EQ(store().countUnReadMsg(), 0);
    // With no count given, the store does the counting: a new row starts at 1 and each further
    // message adds one. That makes 2 for "7" and 1 for "8", 3 in all.
    receive("u1", "7");
    EXPECT_EQ(unread("u1", "7"), "1");
    receive("u1", "7");
    receive("u1", "8");
    EXPECT_EQ(unread("u1", "7"), "2");
    EXPECT_EQ(store().countUnReadMsg(), 3);

    // The user's reply resets the count and keeps the name given when the row was made
    store().updateRecentChatWithLoginUserId("u1", "7", "renamed", "2", "1", "mine", "/new", "0",
                                            "2015-03-01 09:00:00");
    auto rows = store().getRecentChat("u1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->otherId(), "7"); // newest first
    EXPECT_EQ(rows[0]->neverReadNum(), "0");
    EXPECT_EQ(rows[0]->otherName(), "name 7");
    EXPECT_EQ(rows[0]->content(), "mine");
    EXPECT_EQ(rows[0]->msgType(), "2");
    EXPECT_EQ(rows[0]->otherHeader(), "/new");
    EXPECT_EQ(rows[0]->contentTime(), "2015-03-01 09:00:00");
    EXPECT_EQ(store().countUnReadMsg(), 1);

    store().updateRecentReadWithotherId("8", "1", 0);
    EXPECT_EQ(store().countUnReadMsg(), 0);
    store().updateRecentReadWithotherId("8", "1", -4); // negative counts are not summed
    EXPECT_EQ(store().countUnReadMsg(), 0);

    // A new conversation opened by the user starts at 0
    store().updateRecentChatWithLoginUserId("u1", "9", "n", "1", "1", "x", "", "0", "");
    EXPECT_EQ(unread("u1", "9"), "0");
}

TEST_F(IMDBManagerTest, ACountThatStartsEmptyCountsFromZero) {
    receive("u1", "7");
    {
        SQLite::Database db(m_file.string(), SQLite::OPEN_READWRITE);
        // In SQL, NULL + 1 is still NULL, so the store has to treat an empty count as 0 before
        // adding, or the count would never rise again. The block closes this second connection
        // before the store goes on.
        db.exec("UPDATE recent_chat SET neverReadNum = NULL");
    }
    EXPECT_EQ(unread("u1", "7"), "0");
    receive("u1", "7");
    EXPECT_EQ(unread("u1", "7"), "1");
}

TEST_F(IMDBManagerTest, EachLoginUserSeesOnlyTheirOwnRowsButContactsAreReplacedForAll) {
    receive("u1", "7");
    receive("u2", "7");
    receive("u2", "8");
    // The same partner writes to both users, so only the owner column tells the two histories
    // apart.
    store().insertMsgHistoryBatch({message("u1", "7", "to one"), message("u2", "7", "to two")});
    ASSERT_EQ(store().getRecentChat("u1").size(), 1u);
    ASSERT_EQ(store().getRecentChat("u2").size(), 2u);
    auto history = store().getMsgHistory("u2", "7", "1");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]->content(), "to two");
    // This call takes no user and goes by the global login: u1 has one unread message, while u2
    // has two.
    EXPECT_EQ(store().countUnReadMsg(), 1); // u1 is signed in

    auto friendOf = [](const std::string& id) {
        auto f = std::make_shared<AlumniFriend>();
        f->setId(id);
        f->setName("n" + id);
        f->setHead("/h" + id);
        return f;
    };
    // insertFriends replaces the contacts of everyone, not only of the user signed in. After u2
    // stores one contact, the two stored for u1 are gone.
    store().insertFriends({friendOf("7"), friendOf("2#12")});
    signIn("u2");
    store().insertFriends({friendOf("8")});
    EXPECT_EQ(store().getLinkUserInfo().size(), 1u);
    signIn("u1");
    EXPECT_TRUE(store().getLinkUserInfo().empty());

    // An empty list must not count as a replacement by nothing: u2's contact is still there
    // afterwards.
    store().insertFriends({}); // does nothing
    signIn("u2");
    EXPECT_EQ(store().getLinkUserInfo().size(), 1u);

    // A contact listed twice is stored once with the others
    store().insertFriends({friendOf("1"), friendOf("1"), friendOf("2")});
    EXPECT_EQ(store().getLinkUserInfo().size(), 2u);
}

TEST_F(IMDBManagerTest, HistoryReadsTheNewestPagesOfOneConversation) {
    IMDBManager::Messages batch;
    // All twenty carry the same time, so the order checked below has to come from the message ids,
    // which rise in the order of the batch.
    for (int i = 1; i <= 20; ++i)
        batch.push_back(message("u1", "7", "m" + std::to_string(i)));
    batch.push_back(message("u1", "8", "elsewhere"));
    EXPECT_TRUE(store().insertMsgHistoryBatch(batch));
    // An empty batch returns false, so false does not always mean that a write failed.
    EXPECT_FALSE(store().insertMsgHistoryBatch({}));

    auto last = store().getMsgHistory("u1", "7", "1");
    // A page holds 15 messages unless told otherwise, newest first: of m1 to m20 that is m20 down
    // to m6.
    ASSERT_EQ(last.size(), 15u);
    EXPECT_EQ(last.front()->content(), "m20");
    EXPECT_EQ(last.back()->content(), "m6");
    EXPECT_EQ(last.front()->msgStyle(), IMMessageObj::kReceived);
    EXPECT_EQ(last.front()->isRead(), "0");
    EXPECT_EQ(ChatTime::text(*last.front()->contentTime()), "2015-03-01 08:00:00");

    // To page back, the id of the oldest message shown is passed as text. The bound is exclusive,
    // so m6 is not repeated and three more give m5, m4 and m3.
    auto earlier =
        store().getMsgHistory("u1", "7", "1", std::to_string(last.back()->messageId()), "3");
    ASSERT_EQ(earlier.size(), 3u);
    EXPECT_EQ(earlier[0]->content(), "m5");
    EXPECT_EQ(earlier[2]->content(), "m3");

    auto first = store().getMsgHistory("u1", "7", "1", "1", "20");
    EXPECT_EQ(first.size(), 0u); // nothing below the smallest id
    // An id that is no number gives an empty page, not the newest one.
    EXPECT_TRUE(store().getMsgHistory("u1", "7", "1", "x", "3").empty());
    // The conversation type is part of the match: the same partner under type "2" has no history.
    EXPECT_TRUE(store().getMsgHistory("u1", "7", "2").empty());
}

TEST_F(IMDBManagerTest, SentMessagesKeepTheTypedTextQuotesAndAll) {
    // Pasted into a statement, the single quote would end the literal and the rest would run as
    // SQL. The text must come back unchanged from the history and, further down, as a partner id,
    // which is also part of a key.
    const std::string tricky = "it's \"quoted\"'); DROP TABLE msg_history; -- 中";
    IMMessageObj sent;
    sent.setLonginUserId("u1");
    sent.setOtherId("7");
    sent.setFromId("u1");
    sent.setMsgType("1");
    sent.setRevType("1");
    // The message carries two texts: the markup in its content and the typed text set for the
    // store. The history must return the second one.
    sent.setContent("<img src='001'>");
    sent.setContentToDB(tricky);
    store().insertMsgHistory(sent);
    // Inserting also writes to the message passed in: an unset read mark becomes "1" here, and the
    // message receives its row id.
    EXPECT_EQ(sent.isRead(), "1");

    // The copy brings along the id that sent was just given, so the insert has to assign a new,
    // higher one.
    IMMessageObj offline = sent;
    offline.setIsRead("");
    offline.setUnsent(true);
    offline.setMsgType("3");
    offline.setContentToDB("voice/a.amr");
    offline.setDuration("12");
    store().insertMsgHistory(offline);
    EXPECT_GT(offline.messageId(), sent.messageId());

    auto history = store().getMsgHistory("u1", "7", "1");
    ASSERT_EQ(history.size(), 2u);
    // Newest first, so index 1 is the text stored first and index 0 the unsent voice message.
    EXPECT_EQ(history[1]->content(), tricky);
    EXPECT_EQ(history[1]->isRead(), "1");
    EXPECT_FALSE(history[1]->unsent());
    EXPECT_EQ(history[1]->msgStyle(), 0);
    // No time was set on the message, and it reads back as no time rather than as some default
    // date.
    EXPECT_FALSE(history[1]->contentTime());
    EXPECT_TRUE(history[0]->unsent());
    EXPECT_EQ(history[0]->duration(), "12");
    EXPECT_EQ(history[0]->msgStyle(), IMMessageObj::kVoice);

    store().updateRecentChatWithLoginUserId("u1", tricky, tricky, "1", "1", tricky, tricky, "0",
                                            "2015-03-01 08:00:00");
    auto rows = store().getRecentChat("u1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->otherId(), tricky);
    EXPECT_EQ(rows[0]->otherName(), tricky);
}

TEST_F(IMDBManagerTest, SingleRowTypesKeepOneConversationThatTakesOverThePartner) {
    // Type "5" has one row per user whoever writes: the second message changes the partner from
    // "a" to "b" and carries the count on from 1 to 2. Type "2" keeps a row for each partner, so
    // the user ends with 1 + 2 = 3 rows.
    receive("u1", "a", "5");
    receive("u1", "b", "5");
    auto rows = store().getRecentChat("u1", "5");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->otherId(), "b");
    EXPECT_EQ(rows[0]->neverReadNum(), "2");
    receive("u1", "c", "2");
    receive("u1", "d", "2");
    EXPECT_EQ(store().getRecentChat("u1", "2").size(), 2u);
    EXPECT_EQ(store().getRecentChat("u1").size(), 3u);
}

TEST_F(IMDBManagerTest, RowsAreRenamedDeletedAndContactsFiled) {
    receive("u1", "7");
    receive("u1", "2#12", "2");
    store().updateRecentChatNameWithOtherId("7", "新名", "1", "/n");
    // Partner and type must both match, so this call changes nothing. Without the type check the
    // row would now be called "wrong type".
    store().updateRecentChatNameWithOtherId("7", "wrong type", "2", "/x");
    // Here the type comes before the partner id, the other way round from the update calls. All
    // are texts, so the compiler will not notice a swap.
    store().delRecentChat("u1", "2", "2#12");
    store().insertMsgHistoryBatch({message("u1", "7", "kept")});
    // Ids are matched whole: "7x" must not delete the conversation with "7".
    store().delRecentChat("u1", "1", "7x");
    auto rows = store().getRecentChat("u1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->otherName(), "新名");
    EXPECT_EQ(rows[0]->otherHeader(), "/n");
    store().delRecentChat("u1", "1", "7");
    EXPECT_TRUE(store().getRecentChat("u1").empty());
    EXPECT_EQ(store().getMsgHistory("u1", "7", "1").size(), 1u); // history stays

    LinkUserInfo info;
    info.setUserId("2#12");
    info.setName("班级");
    store().insertLinkUserInfo(info);
    info.setName("班级二");
    store().insertLinkUserInfo(info); // replaces
    // Emptied first, so that the entry found below can only have come from the store through
    // getAlumns.
    gSetting().imLinkManInfo().clear();
    store().getAlumns();
    // Checked before the lookup with [], which would add an empty entry for a missing key and then
    // make any_cast throw.
    ASSERT_EQ(gSetting().imLinkManInfo().count("2#12"), 1u);
    auto contact = std::any_cast<std::shared_ptr<AlumniFriend>>(gSetting().imLinkManInfo()["2#12"]);
    EXPECT_EQ(contact->name(), "班级二");
    // The map is global and would carry this contact into later tests.
    gSetting().imLinkManInfo().clear();
}

TEST_F(IMDBManagerTest, AnExistingFileOpensAndKeepsItsRows) {
    {
        // The file is made before the first call of store(), with a conversation table only.
        // Opening must keep the row that is there and add the missing history table, which the
        // insert at the end relies on.
        SQLite::Database db(m_file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE recent_chat (login_user_id VARCHAR NOT NULL, msg_type VARCHAR, "
                "rev_type VARCHAR, other_id VARCHAR NOT NULL, other_name VARCHAR, other_header "
                "VARCHAR, content VARCHAR, content_time datetime, neverReadNum INTEGER, PRIMARY "
                "KEY (login_user_id, other_id, rev_type))");
        db.exec("INSERT INTO recent_chat VALUES ('u1','1','1','7','老王','','hi','2015-03-01 "
                "08:00:00',4)");
    }
    auto rows = store().getRecentChat("u1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->otherName(), "老王");
    // The stored count of 4 is taken over, not started again.
    EXPECT_EQ(store().countUnReadMsg(), 4);
    store().insertMsgHistoryBatch({message("u1", "7", "new")});
    EXPECT_EQ(store().getMsgHistory("u1", "7", "1").size(), 1u);
}

TEST_F(IMDBManagerTest, AFailingStatementRollsTheWholeBatchBack) {
    // Opens the store so that msg_history exists; the trigger below cannot be created without its
    // table.
    store();
    {
        SQLite::Database db(m_file.string(), SQLite::OPEN_READWRITE);
        // A trigger is saved in the file and so also applies to the store's own connection. It
        // makes the second of three inserts fail, after the first has already gone through.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON msg_history WHEN NEW.content = 'bad' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_FALSE(store().insertMsgHistoryBatch(
        {message("u1", "7", "first"), message("u1", "7", "bad"), message("u1", "7", "third")}));
    // Not even the message before the failing one may remain: the batch is one transaction.
    EXPECT_TRUE(store().getMsgHistory("u1", "7", "1").empty());
    // The store stays usable, which it would not be if the failed transaction were left open.
    EXPECT_TRUE(store().insertMsgHistoryBatch({message("u1", "7", "first")}));
    EXPECT_EQ(store().getMsgHistory("u1", "7", "1").size(), 1u);
}

// The first half of the file of a store holding many messages.
std::string halfOfAStore(const std::filesystem::path& file) {
    {
        // The inner block closes the store before the file is opened again for the checkpoint.
        IMDBManager full(file);
        IMDBManager::Messages many;
        for (int i = 0; i < 500; ++i) {
            auto m = std::make_shared<IMMessageObj>();
            m->setLonginUserId("u1");
            m->setOtherId("7");
            // 500 messages of 200 bytes make at least 100,000 bytes of content, enough to spread
            // over many pages, so that halving the file loses real data.
            m->setContent(std::string(200, 'm'));
            many.push_back(std::move(m));
        }
        EXPECT_TRUE(full.insertMsgHistoryBatch(many));
    }
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        // Moves what is still in the write-ahead log into the main file. Only that file is read
        // below, and without this step it could lack most of the rows.
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The front half keeps the SQLite header, so the file still looks like a database while the
    // pages it refers to are missing. This is a harder case than bytes that are no database at
    // all.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST_F(IMDBManagerTest, AnUnusableFileIsKeptAsideAndANewStoreBegins) {
    const auto dir = m_file.parent_path();
    const auto name = m_file.filename().string();
    // Goes by the start of the name, so it also takes the -wal and -shm files and the copies set
    // aside by the case before.
    const auto removeAll = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(name))
                std::filesystem::remove(entry.path());
    };
    // The bytes come from functions, not values, because the second case builds its store at
    // m_file itself and must wait until the path has been cleared.
    const struct {
        const char* name;
        std::function<std::string()> bytes;
    } cases[] = {
        {"not a database", [] { return "这不是数据库 " + std::string(5000, 'x'); }},
        {"cut short", [&] { return halfOfAStore(m_file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old store must be closed before its files are removed; the next call of store() then
        // opens the damaged file.
        m_store.reset();
        removeAll();
        const auto bytes = c.bytes();
        // Building the half file can leave a log behind, and SQLite could read it together with
        // the bytes written next.
        std::filesystem::remove(m_file.string() + "-wal");
        std::ofstream(m_file, std::ios::binary | std::ios::trunc) << bytes;

        EXPECT_TRUE(store().insertMsgHistoryBatch({message("u1", "7", "新的开始")}));
        const auto history = store().getMsgHistory("u1", "7", "1");
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0]->content(), "新的开始");

        std::vector<std::filesystem::path> aside;
        // The dot after the full name picks out the copy set aside and passes over the new
        // database and its -wal and -shm files.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(name + "."))
                aside.push_back(entry.path());
        // Exactly one copy: opening must not set the file aside twice.
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "kept as it was";
    }
    m_store.reset();
    removeAll();
}

// Without the SQLite module the store opens nothing and fails each write, and the file on disk
// stays as it is for a start with the module (with it, these bytes would be moved aside). In a
// process of its own: the module loads once per process.
TEST_F(IMDBManagerTest, WithoutTheSQLiteModuleTheFileStaysAsItIs) {
    // In this style the child process starts the test program again and runs this test from its
    // beginning, so it has not loaded the module that the parent may already hold.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto file = m_file.parent_path() / "without-module.db";
    const std::string bytes = "聊天记录 " + std::string(5000, 'x');
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const auto contents = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Counts the entries beside the file, so a copy set aside or a newly made database would show
    // up even if the file itself were unchanged.
    const auto files = [&file] {
        return std::distance(std::filesystem::directory_iterator(file.parent_path()), {});
    };
    const auto before = files();
    // The variable is set before the store is built, since the module is loaded only once. The
    // child exits with 0 only if the write was refused, the history was empty, no file came or
    // went and the bytes are the same. std::_Exit ends it at once, without running destructors of
    // static objects.
    EXPECT_EXIT(
        {
            setenv("ILANYI_SQLITE_MODULE", "/nonexistent/ilanyi-module.so", 1);
            IMDBManager store(file);
            const bool refused = !store.insertMsgHistoryBatch({message("u1", "7", "新的")});
            const bool empty = store.getMsgHistory("u1", "7", "1").empty();
            std::_Exit(refused && empty && files() == before && contents() == bytes ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Read again in the parent, after the child has ended, in case something changed between its
    // own check and its exit.
    EXPECT_EQ(contents(), bytes);
    std::filesystem::remove(file);
}

} // namespace
