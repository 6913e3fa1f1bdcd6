// The guard and owner of writes on their way: the same write (who asked, the write, its argument)
// does not start twice while on its way, and an outcome is told at once to the user who sent the
// write, or waits for that user's next sign-in, whoever signs in meanwhile.
#include "PXLibrary/WritesOnTheirWay.h"

#include "platform/HttpClient.h"
#include "platform/UserAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class WritesOnTheirWayTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.setSignedInUser([this] { return signedIn; });
        owner.setTeller([this](const WritesOnTheirWay::Outcome& outcome) {
            told.push_back(outcome.title + ": " + outcome.message);
        });
    }
    void TearDown() override {
        owner.setSignedInUser({});
        owner.setTeller({});
        EXPECT_EQ(owner.onTheirWay(), 0u) << "every write ended with its handle";
    }
    // What an outcome that comes now is told as.
    void comes(const std::string& title, const std::string& sender) {
        owner.tell({.title = title, .message = "操作成功", .user = owner.waitsFor(sender)});
    }
    void signIn(const std::string& user) {
        signedIn = user;
        owner.signedInUserChanged();
    }

    WritesOnTheirWay& owner = WritesOnTheirWay::shared();
    std::string signedIn = "10001";
    std::vector<std::string> told;
};

TEST_F(WritesOnTheirWayTest, AnOutcomeWaitsForTheUserWhoLeftAndNobodyElse) {
    comes("修改密码", "10001");
    comes("注册", "");
    EXPECT_EQ(told, (std::vector<std::string>{"修改密码: 操作成功", "注册: 操作成功"}));

    told.clear();
    signIn("");
    comes("交电费", "10001");
    comes("隐私设置", "10001");
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(owner.waitingCount(), 2u);
    signIn("10002");
    EXPECT_TRUE(told.empty()) << "another user is told nothing of it";
    signIn("10001");
    EXPECT_EQ(told, (std::vector<std::string>{"交电费: 操作成功", "隐私设置: 操作成功"}));
    EXPECT_EQ(owner.waitingCount(), 0u);
    signIn("10002");
    signIn("10001");
    EXPECT_EQ(told.size(), 2u) << "told once";
}

TEST_F(WritesOnTheirWayTest, WithoutTheAppsAnswerEveryOutcomeIsToldAtOnce) {
    owner.setSignedInUser({});
    owner.tell({.title = "交水费", .message = "操作成功", .user = "10001"});
    EXPECT_EQ(told, std::vector<std::string>{"交水费: 操作成功"});
}

using Key = WritesOnTheirWay::Key;

// Against a write on its way: each differing part of the key lets another start; the same key
// starts again only once the first has ended.
TEST_F(WritesOnTheirWayTest, TheSameWriteDoesNotStartAgainWhileItIsOnItsWay) {
    auto screen = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    const Key first{.requester = screen, .write = "add_friend", .argument = R"({"to":"501"})"};
    auto onItsWay = owner.start(first);
    ASSERT_TRUE(onItsWay);
    EXPECT_EQ(onItsWay->sender(), "10001");
    struct Case {
        const char* name;
        Key key;
        bool starts;
    };
    const Case cases[] = {
        {"the same", first, false},
        {"another argument",
         {.requester = screen, .write = "add_friend", .argument = R"({"to":"502"})"},
         true},
        {"another write",
         {.requester = screen, .write = "create_group", .argument = first.argument},
         true},
        {"another requester",
         {.requester = other, .write = first.write, .argument = first.argument},
         true},
        {"nobody", {.requester = {}, .write = first.write, .argument = first.argument}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto started = owner.start(c.key);
        EXPECT_EQ(started.has_value(), c.starts);
        EXPECT_EQ(owner.onTheirWay(), c.starts ? 2u : 1u);
    }
    // The requester gone: its write is still on its way, and is no other's
    const std::weak_ptr<int> gone = screen;
    screen.reset();
    EXPECT_FALSE(
        owner.start({.requester = gone, .write = first.write, .argument = first.argument}));
    auto newcomer = std::make_shared<int>(1);
    EXPECT_TRUE(
        owner.start({.requester = newcomer, .write = first.write, .argument = first.argument}));

    WritesOnTheirWay::Write::end(onItsWay);
    EXPECT_EQ(owner.onTheirWay(), 0u);
    EXPECT_TRUE(owner.start({.requester = gone, .write = first.write, .argument = first.argument}));
}

// Two form posts differ by their address and every field, a file's name too.
TEST_F(WritesOnTheirWayTest, AFormPostsKeyHoldsItsAddressAndEveryField) {
    platform::HttpRequest request;
    request.url = "http://127.0.0.1/corvane/user/update/userinfo";
    request.form = {platform::FormField::text("key", "sign"),
                    platform::FormField::file("pic", "bytes", "a.jpg", "file")};
    const Key base = Key::of({}, request);
    std::vector<platform::HttpRequest> others(4, request);
    others[0].url += "2";
    others[1].form[0].value = "signs";
    others[2].form[1].fileName = "b.jpg";
    others[3].form.pop_back();
    for (const auto& other : others) {
        const Key key = Key::of({}, other);
        EXPECT_TRUE(key.write != base.write || key.argument != base.argument) << key.argument;
    }
    EXPECT_EQ(Key::of({}, request).argument, base.argument);
}

// The control whose action started a write shows busy until the write ends; what its source left
// when it went lives as long as the write.
TEST_F(WritesOnTheirWayTest, AWriteHoldsItsControlAndWhatItsSourceLeftUntilItEnds) {
    auto control = std::make_shared<platform::UserAction::Source>([](bool) {});
    std::optional<WritesOnTheirWay::Write> onItsWay;
    {
        const platform::UserAction::Scope tapped(control);
        onItsWay = owner.start({.requester = {}, .write = "upload", .argument = ""});
    }
    ASSERT_TRUE(onItsWay);
    EXPECT_TRUE(control->isBusy());
    auto work = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = work;
    onItsWay->keep(std::move(work));
    EXPECT_EQ(owner.keptCount(), 1u);
    EXPECT_FALSE(watched.expired());
    const auto busy = WritesOnTheirWay::Write::end(onItsWay);
    EXPECT_TRUE(control->isBusy()) << "held for what the outcome starts in turn";
    EXPECT_EQ(owner.keptCount(), 0u);
    EXPECT_TRUE(watched.expired());
}

} // namespace
