// The chat store against the bare SQLite C interface doing the same statements, and how reading
// grows with the history; each figure a ratio of interleaved pairs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "UI/IM/service/ChatTime.h"
#include "UI/IM/service/IMDBManager.h"
#include "bench/support/PairedRatio.h"
#include "platform/Paths.h"

namespace {

// Keep this a multiple of kPerEvent: the loops advance by whole events, so any other count would
// store more messages than stated.
constexpr int kMessages = 10000;
constexpr int kPerEvent = 10; // messages per pushed event
// Larger than kPerEvent, so the ten messages of an event go to ten different conversations.
constexpr int kConversations = 50;
constexpr int kReads = 200; // of the last 20 and the recent list, per side of a pair
const std::string kOwner = "u1";
const std::string kTime = "2015-03-01 08:00:00";

// Removing a file that doesn't exist is no error, so this also works on the first run. Nothing may
// still have the file open, or the old data could live on under that connection.
std::filesystem::path freshFile(const std::string& name) {
    auto file = platform::Paths::home() / name;
    std::filesystem::remove(file);
    return file;
}

// Deals the messages out in turn: 7, 57 and 107 all go to "7". Of 10,000 messages each
// conversation gets 200, more than the 20 read back.
std::string partner(int i) {
    return std::to_string(i % kConversations);
}

IMDBManager::Messages event(int first) {
    IMDBManager::Messages messages;
    for (int i = first; i < first + kPerEvent; ++i) {
        auto m = std::make_shared<IMMessageObj>();
        m->setLonginUserId(kOwner);
        m->setOtherId(partner(i));
        m->setFromId(partner(i));
        m->setFromName("name");
        m->setToId(kOwner);
        m->setToName("me");
        m->setMsgType("1");
        m->setRevType("1");
        m->setContent("message text number " + std::to_string(i));
        // Must be set on every message, because receiveThroughStore dereferences the time without
        // testing it.
        m->setContentTime(ChatTime::fromText(kTime));
        m->setIsRead("0");
        messages.push_back(std::move(m));
    }
    return messages;
}

// What the chat client does with one pushed event: store the list, record each conversation.
void receiveThroughStore(IMDBManager& store, const IMDBManager::Messages& messages) {
    // The whole list goes in with one call, but the recent list is updated once per message;
    // BareStore::receive follows the same split.
    store.insertMsgHistoryBatch(messages);
    for (const auto& m : messages)
        store.updateRecentChatWithLoginUserId(kOwner, m->fromId(), m->fromName(), m->msgType(),
                                              m->revType(), m->content(), "", std::nullopt,
                                              ChatTime::text(*m->contentTime()));
}

// The same statements through the bare C interface, prepared once.
class BareStore {
public:
    // Opens the file only. The tables have to exist before prepare() is called, which is why
    // callers first create and destroy an IMDBManager on the same file.
    explicit BareStore(const std::filesystem::path& file) {
        sqlite3_open(file.string().c_str(), &m_db);
        // The setting belongs to the connection, not the file, so this connection has to set it
        // for itself.
        exec("PRAGMA synchronous = FULL"); // as the store sets it
    }
    // Statements go before the connection, since sqlite3_close refuses to close while any remain.
    // Finalizing a null pointer does nothing, so this also holds if prepare() was never called.
    ~BareStore() {
        for (auto* s : {m_insert, m_exists, m_update, m_last})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    // Compiling against missing tables fails and leaves the statement null, after which its runs
    // would store or read nothing.
    void prepare() {
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO msg_history (login_user_id, other_id, msg_type, rev_type, "
                           "from_id, from_name, to_id, to_name, content, content_time, duration, "
                           "read) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &m_insert, nullptr);
        sqlite3_prepare_v2(m_db,
                           "SELECT 1 FROM recent_chat WHERE login_user_id = ? AND other_id = ? "
                           "AND rev_type = ? LIMIT 1",
                           -1, &m_exists, nullptr);
        sqlite3_prepare_v2(m_db,
                           "UPDATE recent_chat SET content = ?, neverReadNum = "
                           "IFNULL(neverReadNum, 0) + 1, other_header = ?, msg_type = ?, "
                           "content_time = ? WHERE login_user_id = ? AND rev_type = ? AND "
                           "other_id = ?",
                           -1, &m_update, nullptr);
        sqlite3_prepare_v2(m_db,
                           "SELECT messageId, login_user_id, other_id, msg_type, rev_type, "
                           "from_id, from_name, to_id, to_name, content, content_time, duration, "
                           "read FROM msg_history WHERE login_user_id = ? AND other_id = ? AND "
                           "rev_type = ? ORDER BY messageId DESC LIMIT 20",
                           -1, &m_last, nullptr);
    }
    // Commits eleven times per event: once for the ten history rows, then once for each message's
    // recent-chat entry. With synchronous FULL the commits weigh heavily, so merging them would
    // change what is compared.
    void receive(int first) {
        exec("BEGIN");
        for (int i = first; i < first + kPerEvent; ++i) {
            std::string content = "message text number " + std::to_string(i);
            // The order follows the column list of the INSERT, as binding goes by position alone.
            const std::string values[] = {kOwner, partner(i), "1",     "1",   partner(i), "name",
                                          kOwner, "me",       content, kTime, "",         "0"};
            run(m_insert, values);
        }
        exec("COMMIT");
        for (int i = first; i < first + kPerEvent; ++i) {
            std::string content = "message text number " + std::to_string(i);
            exec("BEGIN");
            const std::string key[] = {kOwner, partner(i), "1"};
            bind(m_exists, key);
            bool exists = sqlite3_step(m_exists) == SQLITE_ROW;
            // A statement that has returned a row must be reset before it can be bound again, and
            // while it is open it keeps its read lock.
            sqlite3_reset(m_exists);
            // The first 50 messages each open a conversation and take the insert; the later ones
            // find their row and raise its unread count by one.
            if (exists) {
                const std::string values[] = {content, "", "1", kTime, kOwner, "1", partner(i)};
                run(m_update, values);
            } else {
                // Has no column list, so the nine values depend on the table's column order. The
                // unread count starts at 1 for this message. Pasting the partner into the SQL
                // works because it consists of digits.
                exec(("INSERT INTO recent_chat VALUES ('u1', '1', '1', '" + partner(i) +
                      "', 'name', '', 'x', '" + kTime + "', 1)")
                         .c_str());
            }
            exec("COMMIT");
        }
    }
    // Fetches each of the 13 selected columns as text, so that the cost of reading the values is
    // counted and not just the stepping. Returns the number of rows, at most 20.
    std::size_t readLast(const std::string& other) {
        const std::string key[] = {kOwner, other, "1"};
        bind(m_last, key);
        std::size_t rows = 0;
        while (sqlite3_step(m_last) == SQLITE_ROW) {
            for (int c = 0; c < 13; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(m_last, c));
            ++rows;
        }
        sqlite3_reset(m_last);
        return rows;
    }
    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    // N comes from the array, so an array must have exactly as many entries as the statement has
    // placeholders; they are numbered from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the
    // array need not outlive the call.
    template <std::size_t N> void bind(sqlite3_stmt* s, const std::string (&values)[N]) {
        sqlite3_clear_bindings(s);
        for (std::size_t i = 0; i < N; ++i)
            sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].c_str(),
                              static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    }
    // For statements that return no rows. The reset ends the execution and lets the next bind
    // succeed.
    template <std::size_t N> void run(sqlite3_stmt* s, const std::string (&values)[N]) {
        bind(s, values);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_exists = nullptr;
    sqlite3_stmt* m_update = nullptr;
    sqlite3_stmt* m_last = nullptr;
};

// Each pair: 10,000 messages pushed into a fresh store, then the same through bare SQLite.
void BM_StoreIncoming(benchmark::State& state) {
    bench::PairedRatio ratio("chat store, 10,000 incoming and the last 20 read: ours / bare SQLite",
                             1.5);
    for (auto _ : state) {
        auto store = std::make_unique<IMDBManager>(freshFile("ours.db"));
        // Built before the clock starts, so creating the message objects isn't charged to the
        // store.
        std::vector<IMDBManager::Messages> events;
        for (int i = 0; i < kMessages; i += kPerEvent)
            events.push_back(event(i));
        const auto ours = bench::timed([&] {
            for (const auto& e : events)
                receiveThroughStore(*store, e);
            benchmark::DoNotOptimize(store->getMsgHistory(kOwner, "7", "1", "1000000000", "20"));
            // Destroyed inside the timed part, so closing counts for this side as bare.reset()
            // does for the other.
            store.reset();
        });

        const auto file = freshFile("bare.db");
        { IMDBManager schema(file); } // the same tables and indexes
        // Opened only after the schema's store is gone, and outside the timing, as is preparing
        // the statements.
        auto bare = std::make_unique<BareStore>(file);
        bare->prepare();
        const auto other = bench::timed([&] {
            for (int i = 0; i < kMessages; i += kPerEvent)
                bare->receive(i);
            benchmark::DoNotOptimize(bare->readLast("7"));
            bare.reset();
        });
        ratio.add(ours, other);
    }
    state.counters["ratio"] = ratio.median();
    ratio.report();
}

// A store holding `count` messages across the conversations, filled once per size.
IMDBManager& filledStore(int count) {
    // Lives until the program ends, so the returned references stay valid while further sizes are
    // added.
    static std::map<int, std::unique_ptr<IMDBManager>> stores;
    auto& store = stores[count];
    if (!store) {
        auto file = freshFile("grown" + std::to_string(count) + ".db");
        { IMDBManager schema(file); }
        {
            // Filled through the bare connection with synchronous off, as 100,000 messages mean
            // 110,000 commits. The enclosing block closes this connection before the store opens
            // the file; the setting goes with it and doesn't touch the measured reads.
            BareStore bare(file);
            bare.prepare();
            bare.exec("PRAGMA synchronous = OFF");
            for (int i = 0; i < count; i += kPerEvent)
                bare.receive(i);
        }
        store = std::make_unique<IMDBManager>(file);
    }
    return *store;
}

// One timing covers 200 rounds of both reads, 400 in all, so that short reads add up to something
// measurable.
bench::Took readLastAndRecent(IMDBManager& store) {
    return bench::timed([&] {
        for (int i = 0; i < kReads; ++i) {
            benchmark::DoNotOptimize(store.getMsgHistory(kOwner, "7", "1", "1000000000", "20"));
            benchmark::DoNotOptimize(store.getRecentChat(kOwner));
        }
    });
}

// Each pair: the reads over 100,000 stored messages, then over 1,000.
void BM_ReadGrowth(benchmark::State& state) {
    // Conversation "7" holds 2,000 messages here and exactly 20 in the small store, and both have
    // 50 conversations. Both sides thus have the same number of rows to return, and a difference
    // comes from the size of the history.
    auto& large = filledStore(100000);
    auto& small = filledStore(1000);
    readLastAndRecent(large); // both files in the page cache
    readLastAndRecent(small);
    bench::PairedRatio ratio("chat store, last 20 and recent list: 100,000 / 1,000 stored", 2);
    for (auto _ : state)
        ratio.add(readLastAndRecent(large), readLastAndRecent(small));
    state.counters["ratio"] = ratio.median();
    ratio.report();
}

BENCHMARK(BM_StoreIncoming)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadGrowth)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
