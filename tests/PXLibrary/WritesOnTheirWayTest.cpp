// The owner of writes on their way: an outcome is told at once to the user who sent the write, or
// waits for that user's next sign-in, whoever signs in meanwhile.
#include "PXLibrary/WritesOnTheirWay.h"

#include <gtest/gtest.h>

#include <memory>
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

TEST_F(WritesOnTheirWayTest, AWriteKeptOnItsWayLivesUntilReleased) {
    auto work = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = work;
    const auto ticket = owner.keep(std::move(work));
    EXPECT_EQ(owner.keptCount(), 1u);
    EXPECT_FALSE(watched.expired());
    owner.release(ticket);
    EXPECT_EQ(owner.keptCount(), 0u);
    EXPECT_TRUE(watched.expired());
}

} // namespace
