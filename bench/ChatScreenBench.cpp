// Opening a conversation: the chat screen reads the newest messages from the chat store and
// draws its last page of bubbles with faces, against reading the same rows with bare SQLite and
// drawing the same bubbles with bare Qt, in one run; and how opening grows with the stored
// history (100,000 against 1,000 messages). Every measured opening is a first one: before each,
// the page's messages get texts not seen before in the run (same lengths and faces), so both
// sides lay them out afresh. Each figure is the median ratio of interleaved pairs, printed last.
#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "UI/IM/service/ChatTime.h"
#include "UI/IM/service/ChatViewOjb.h"
#include "UI/IM/service/IMDBManager.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "bench/support/PairedRatio.h"
#include "platform/Paths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPage = 15;
constexpr int kBatch = 1000;
const std::string kFriend = "9";

std::string owner(int messages) {
    return "bench" + std::to_string(messages);
}

// The text of the i-th message of a conversation, numbered serial: every number has six digits,
// so every text of row i has the same length and faces.
std::string text(int i, int serial) {
    char number[8];
    std::snprintf(number, sizeof number, "%06d", serial);
    return std::string("第") + number + "条：明天的病例讨论<img src='023'>记得带听诊器" +
           (i % 3 == 0 ? "<img src='070'>" : "");
}

// The owner's conversation with the friend: every other message received, faces in the text.
void fill(int messages) {
    static std::set<int> filled;
    if (!filled.insert(messages).second)
        return;
    auto& store = IMDBManager::shareDBManager();
    for (int first = 0; first < messages; first += kBatch) {
        IMDBManager::Messages batch;
        for (int i = first; i < std::min(messages, first + kBatch); ++i) {
            auto m = std::make_shared<IMMessageObj>();
            const bool own = i % 2 == 0;
            m->setLonginUserId(owner(messages));
            m->setOtherId(kFriend);
            m->setFromId(own ? owner(messages) : kFriend);
            m->setToId(own ? kFriend : owner(messages));
            m->setMsgType("1");
            m->setRevType("1");
            m->setContent(text(i, i));
            m->setContentTime(1796000000.0 + i * 30);
            m->setIsRead("1");
            batch.push_back(std::move(m));
        }
        store.insertMsgHistoryBatch(batch);
    }
}

// New texts for the conversation's last page, written by a connection of its own; each side's
// connection then reads them once, as the app's has the messages it stored, so that only the
// texts are new to the measured opening.
void freshPage(int messages) {
    static int serial = 200000; // above every number the history holds
    sqlite3* db = nullptr;
    sqlite3_open_v2((platform::Paths::documents() / "briskLink.db").string().c_str(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE msg_history SET content = ? WHERE messageId = (SELECT messageId "
                       "FROM msg_history WHERE login_user_id = ? AND other_id = ? AND rev_type = "
                       "'1' ORDER BY messageId DESC LIMIT 1 OFFSET ?)",
                       -1, &s, nullptr);
    const std::string ownerId = owner(messages);
    for (int k = 0; k < kPage; ++k) {
        const int i = messages - 1 - k;
        sqlite3_bind_text(s, 1, text(i, serial++).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, ownerId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, kFriend.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 4, k);
        if (sqlite3_step(s) != SQLITE_DONE || sqlite3_changes(db) != 1)
            std::abort();
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
    benchmark::DoNotOptimize(
        IMDBManager::shareDBManager().getMsgHistory(owner(messages), kFriend, "1"));
}

void signIn(int messages) {
    auto user = std::make_shared<User>();
    user->setUserId(owner(messages));
    user->setName("林晓岚");
    gSetting().setLoginUser(user);
}

std::shared_ptr<ChatViewOjb> target() {
    auto t = std::make_shared<ChatViewOjb>();
    t->setNickName("周明远");
    t->setOtherId(kFriend);
    t->setRevType("1");
    return t;
}

// Opens the conversation from the screen below it and draws its last page.
void openAndDraw(platform::Window& window, platform::NavigationController& nav) {
    auto chat = std::make_shared<WCSendMessageController>();
    chat->setChatOther(target());
    nav.pushViewController(chat, false);
    const auto& table = chat->tableView();
    const int rows = table->numberOfRowsInSection(0);
    if (rows > 0)
        table->scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom,
                                      false);
    benchmark::DoNotOptimize(window.rootViewController()->view()->snapshot());
}

// The same page with bare SQLite and bare Qt.
class BarePage {
public:
    explicit BarePage(const std::filesystem::path& db) {
        sqlite3_open_v2(db.string().c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        const auto load = [](const std::string& name) {
            QImageReader reader(
                QString::fromStdString((std::filesystem::path(ILANYI_RESOURCES) / name).string()));
            return reader.read();
        };
        m_sender = load("SenderTextNodeBkg@2x.png");
        m_receiver = load("ReceiverTextNodeBkg@2x.png");
        m_avatar = load("person@2x.png");
        for (int i = 0; i < CreateChatMsgView::kFaceCount; ++i)
            m_faces.push_back(load(CreateChatMsgView::faceImageName(i)));
        m_font.setPixelSize(16);
    }
    ~BarePage() { sqlite3_close(m_db); }

    struct Row {
        bool own;
        std::string content;
    };

    std::vector<Row> read(const std::string& ownerId) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(m_db,
                           "SELECT from_id, content, content_time FROM msg_history WHERE "
                           "login_user_id = ? AND other_id = ? AND rev_type = ? ORDER BY "
                           "messageId DESC LIMIT 15",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, ownerId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, kFriend.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, "1", -1, SQLITE_STATIC);
        std::vector<Row> rows;
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) == ownerId,
                            reinterpret_cast<const char*>(sqlite3_column_text(s, 1))});
        sqlite3_finalize(s);
        return rows;
    }

    // Bubbles from the bottom up: characters and faces on lines of 200 points, as the app lays
    // them out.
    void draw(const std::vector<Row>& rows) {
        QImage frame(640, 1008, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(2);
        frame.fill(QColor(240, 241, 242));
        QPainter p(&frame);
        p.setFont(m_font);
        const QFontMetricsF metrics(m_font);
        double bottom = 504 - 44;
        for (const auto& row : rows) {
            std::vector<CreateChatMsgView::Piece> pieces;
            CreateChatMsgView::getImageRange(row.content, pieces);
            struct Glyph {
                QRectF frame;
                int face;
                QString text;
            };
            std::vector<Glyph> glyphs;
            double x = 0, y = 0, w = 30, h = 30;
            for (const auto& piece : pieces) {
                if (piece.face >= 0) {
                    if (x >= 200) {
                        y += 23, h = y + 30, w = 230, x = 0;
                    }
                    glyphs.push_back({QRectF(x, y, 23, 23), piece.face, {}});
                    x += 23;
                } else {
                    for (const QChar c : QString::fromStdString(piece.text)) {
                        if (x >= 200) {
                            y += 23, h = y + 30, w = 230, x = 0;
                        }
                        const double cw = metrics.horizontalAdvance(c);
                        glyphs.push_back({QRectF(x + 2, y + 1, cw, metrics.height()), -1, c});
                        x += cw;
                    }
                }
                if (w < 230 && x + 30 > w)
                    w = x + 30;
            }
            const double top = bottom - (h + 30);
            bottom = top;
            if (top + h + 30 < 0)
                break;
            const double cx = row.own ? 320 - 66 - w - 15 : 71;
            p.drawImage(QRectF(row.own ? cx + 5 : cx, top + 10, row.own ? w + 15 : w, h + 20),
                        row.own ? m_sender : m_receiver);
            p.drawImage(QRectF(row.own ? 262 : 8, top + 8, 50, 50), m_avatar);
            for (const auto& g : glyphs) {
                const QRectF at = g.frame.translated(cx + 15, top + 21);
                if (g.face >= 0)
                    p.drawImage(at, m_faces[static_cast<std::size_t>(g.face)]);
                else
                    p.drawText(at, g.text);
            }
        }
        p.end();
        benchmark::DoNotOptimize(frame);
    }

private:
    sqlite3* m_db = nullptr;
    QImage m_sender;
    QImage m_receiver;
    QImage m_avatar;
    std::vector<QImage> m_faces;
    QFont m_font;
};

// A window with the screen the conversation opens from.
class Screen final {
public:
    Screen() {
        m_window.makeKeyAndVisible();
        m_window.setRootViewController(m_nav);
    }
    ~Screen() { m_window.setRootViewController(nullptr); }

    bench::Took open(int messages) {
        signIn(messages);
        const auto took = bench::timed([this] { openAndDraw(m_window, *m_nav); });
        m_nav->popViewControllerAnimated(false);
        // The popped screen goes, as the event loop would let it
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return took;
    }

private:
    platform::Window m_window;
    std::shared_ptr<platform::NavigationController> m_nav =
        std::make_shared<platform::NavigationController>(
            std::make_shared<platform::ViewController>());
};

void BM_OpenConversation(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    fill(messages);
    Screen screen;
    BarePage bare(platform::Paths::documents() / "briskLink.db");
    // Pictures and fonts loaded once, as for a user who chatted before
    screen.open(messages);
    bench::PairedRatio ratio("chat screen, open with " + std::to_string(messages) +
                                 " stored: ours / bare SQLite and Qt",
                             1.2);
    double oursTime = 0;
    double bareTime = 0;
    for (auto _ : state) {
        freshPage(messages);
        benchmark::DoNotOptimize(bare.read(owner(messages)));
        const auto ours = screen.open(messages);
        const auto other = bench::timed([&] { bare.draw(bare.read(owner(messages))); });
        ratio.add(ours, other);
        oursTime += ours.wall;
        bareTime += other.wall;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTime / iterations * 1000;
    state.counters["bare_ms"] = bareTime / iterations * 1000;
    state.counters["ratio"] = ratio.median();
    ratio.report();
}
BENCHMARK(BM_OpenConversation)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

void BM_OpenConversationGrowth(benchmark::State& state) {
    constexpr int kSmall = 1000;
    constexpr int kLarge = 100000;
    fill(kSmall);
    fill(kLarge);
    Screen screen;
    screen.open(kSmall);
    screen.open(kLarge);
    bench::PairedRatio ratio("chat screen, open with 100000 / 1000 stored", 1.2);
    for (auto _ : state) {
        freshPage(kLarge);
        freshPage(kSmall);
        ratio.add(screen.open(kLarge), screen.open(kSmall));
    }
    state.counters["ratio"] = ratio.median();
    ratio.report();
}
BENCHMARK(BM_OpenConversationGrowth)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
