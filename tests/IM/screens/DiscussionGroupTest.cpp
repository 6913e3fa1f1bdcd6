// Discussion groups made directly (no screen of the app opens them), through the UI driver
// against the real socket.io chat service: creation with its two acknowledged commands, the
// member list's removal, dissolving and leaving, each event as the service receives it.
#include "PXLibrary/WritesOnTheirWay.h"
#include "UI/IM/screens/AddTalkGroupViewController.h"
#include "UI/IM/screens/GroupMemberListViewController.h"
#include "UI/IM/screens/WCMessageViewController.h"
#include "UI/IM/service/GroupCommandAnswer.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/LinkUserInfo.h"
#include "app/state/GlobalSetting.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/IM/screens/ChatScreenFixture.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/MainReply.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace chat_screen;

namespace {

// The departments' reply: a department of three people (one not active) and one of two.
const Json kDepartments = Json::parse(R"([
    {"depId": 11, "depType": "1", "depName": "内科学教研室", "memberList": [
        {"depId": 11, "userId": 501, "briskUserName": "王建华", "head": "", "roleId": "2",
         "activeStatus": "1"},
        {"depId": 11, "userId": "502", "briskUserName": "刘芳", "head": "", "roleId": "2",
         "activeStatus": "0"},
        {"depId": 11, "userId": "503", "briskUserName": "陈志远", "head": "", "roleId": "2",
         "activeStatus": 1}]},
    {"depId": "12", "depType": "1", "depName": "外科学教研室", "memberList": [
        {"depId": "12", "userId": "601", "briskUserName": "赵敏", "activeStatus": "1"},
        {"depId": "12", "userId": "602", "briskUserName": "孙磊", "activeStatus": "1"}]},
    {"depId": "13", "depName": "药学院办公室", "memberList": []}
])");

std::shared_ptr<GroupInfo> groupOf(const std::string& id) {
    const auto found = gSetting().imGroupInfo().find(id);
    if (found == gSetting().imGroupInfo().end())
        return nullptr;
    return std::any_cast<std::shared_ptr<GroupInfo>>(found->second);
}

} // namespace

class DiscussionGroupTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        // What the app shows of a write whose screen has gone
        WritesOnTheirWay::shared().setTeller(
            [this](const WritesOnTheirWay::Outcome& outcome) { m_told.push_back(outcome); });
        main.on("/corvane/user/group/member",
                [](const test::RecordedRequest&) { return standin::ok("", kDepartments); });
        test::useStandinNetwork(main);
    }
    void TearDown() override {
        WritesOnTheirWay::shared().setTeller({});
        gSetting().imGroupInfo().clear();
        setGNetworkManager(nullptr);
        main.stop();
        ChatScreenFixture::TearDown();
    }

    // The screen pushed over a first one, so that it can go back.
    template <class Screen> std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        show(std::make_shared<platform::ViewController>());
        top()->navigationController()->pushViewController(screen, false);
        platform::UIDriver::settle();
        return screen;
    }

    // The screen asks the main service for its departments once it shows.
    void awaitDepartments() {
        ASSERT_TRUE(drive("wait \"内科学教研室\""));
        const auto asked = requestsTo(main, "/corvane/user/group/member");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(standin::body(asked[0]).value_or(Json()).value("briskUserId", ""), userId());
    }

    void ackNext(const std::string& event, const Json& argument) {
        ASSERT_TRUE(
            peer().command({{"cmd", "ack"}, {"name", event}, {"args", Json::array({argument})}}));
    }

    // A group with the signed-in user, 王建华 and 赵敏, made by creator.
    std::shared_ptr<GroupInfo> storedGroup(const std::string& creator) {
        auto group = std::make_shared<GroupInfo>();
        group->setGroupId("301");
        group->setGroupName("教学例会");
        group->setGroupType("1");
        group->setCreateUserId(creator);
        for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
                 {userId(), "我"}, {"501", "王建华"}, {"601", "赵敏"}}) {
            auto member = std::make_shared<LinkUserInfo>();
            member->setUserId(id);
            member->setName(name);
            group->mems().push_back(member);
        }
        gSetting().imGroupInfo()["301"] = group;
        chat_screen::store().updateRecentChatWithLoginUserId(
            userId(), "301", "教学例会", "1", "2", "开会", "", "0", "2026-12-01 09:00:00");
        return group;
    }

    // How a chat command that writes is sent: from its screen, or, where no screen sends it,
    // through the chat client for m_requester.
    struct ChatWrite {
        std::function<void()> open; // the screen, ready to send
        std::string send = {};      // the taps that send the command (none: sent through the API)
        std::string button = {};    // what shows busy meanwhile
        std::function<void()> api = {};
    };
    std::map<std::string, ChatWrite> chatWriteCases() {
        const std::string choose =
            "type @groupName \"课题组\"\ntap \"外科学教研室\"\nwait \"    赵敏\"\n"
            "tap \"    赵敏\"";
        auto& chat = IMMessageManager::shareMessageInstance();
        const auto openCreation = [this, choose] {
            main.clearRequests();
            push(std::make_shared<AddTalkGroupViewController>());
            awaitDepartments();
            drive(choose);
        };
        // The members of a group that the user made (mine) or joined
        const auto openMembers = [this](bool mine) {
            return [this, mine] {
                storedGroup(mine ? userId() : "501");
                auto list = std::make_shared<GroupMemberListViewController>();
                list->setGroupId("301");
                push(list);
                drive("wait \"王建华\"");
            };
        };
        return {
            {"create_group", {.open = openCreation, .send = "tap @btn", .button = "@btn"}},
            // Sent by the creation's acknowledgement, for the same button
            {"add_mems_to_group", {.open = openCreation, .send = "tap @btn", .button = "@btn"}},
            {"del_mem_from_group",
             {.open = openMembers(false),
              .send = "tap \"退出该群组\"\nalert \"OK\"",
              .button = "\"退出该群组\""}},
            {"disslove_group",
             {.open = openMembers(true),
              .send = "tap \"解散该群组\"\nalert \"OK\"",
              .button = "\"解散该群组\""}},
            // No screen of the app sends these
            {"add_friend", {.open = [] {}, .api = [&chat] { chat.addFirend("501"); }}},
            {"create_group_dep_batch",
             {.open = [] {},
              .api =
                  [this, &chat] {
                      chat.createDepGroups(Json::array({11, 12}), "1", m_requester, m_answered);
                  }}},
            {"add_user_to_groups",
             {.open = [] {},
              .api =
                  [this, &chat] {
                      chat.addUserToGroupsWithUserId(userId(), Json::array({"301"}), m_requester,
                                                     m_answered);
                  }}},
        };
    }
    // A walk's step on a chat command that writes: its case, and how many of it the service had
    // received before.
    using ChatWriteStep = std::function<void(const IMMessageManager::Command& command,
                                             const ChatWrite& c, std::size_t before)>;
    // Runs step on every chat command that writes, with its case, each with the chat connected
    // and the service holding the command's acknowledgement; after it, the groups stored go. A
    // command that writes without a case fails the walk.
    void walkEveryChatWrite(const ChatWriteStep& step) {
        // Acknowledgements are held for as long as the test takes, not for a shortened time-out
        platform::RunLoop::setTimeScale(1);
        const auto cases = chatWriteCases();
        for (const auto& command : IMMessageManager::commands()) {
            if (!command.writes)
                continue;
            const std::string event = command.event;
            SCOPED_TRACE(event);
            const auto found = cases.find(event);
            if (found == cases.end()) {
                ADD_FAILURE() << "no case for the chat command " << event;
                continue;
            }
            ASSERT_TRUE(waitForStatus("1"));
            ASSERT_TRUE(peer().sync());
            const std::size_t before = peer().received(event).size();
            ASSERT_TRUE(peer().command({{"cmd", "hold"}, {"name", event}}));
            step(command, found->second, before);
            if (HasFatalFailure())
                return;
            gSetting().imGroupInfo().clear();
        }
    }
    // Opens the case's screen and sends the command, from the screen or, asks times in a row,
    // through the API, with nothing told or shown before it remembered; returns once the
    // service has received it.
    void sendChatWrite(const std::string& event, const ChatWrite& c, std::size_t before,
                       int asks = 1) {
        c.open();
        m_told.clear();
        platform::ToastOverlay::clearShownStatuses();
        if (c.api) {
            for (int ask = 0; ask < asks; ++ask)
                c.api();
        } else {
            ASSERT_TRUE(drive(c.send));
        }
        ASSERT_TRUE(peer().waitForReceived(event, before + 1));
    }
    // No command waits for its answer.
    static bool noCommandPending() {
        const auto all = IMMessageManager::commands();
        return std::none_of(all.begin(), all.end(), [](const auto& command) {
            return manager().isCommandPending(command.event);
        });
    }

    test::HttpStandin main;
    std::shared_ptr<int> m_requester = std::make_shared<int>(0); // who asks through the API
    IMMessageManager::Answered m_answered; // what it hears, if anything
    std::vector<WritesOnTheirWay::Outcome> m_told;
};

TEST_F(DiscussionGroupTest, CreatingSendsTheGroupThenItsChosenPeople) {
    auto screen = push(std::make_shared<AddTalkGroupViewController>());
    EXPECT_EQ(screen->title(), "创建讨论组");
    awaitDepartments();
    ASSERT_EQ(screen->groupArr().size(), 3u);
    EXPECT_TRUE(screen->groupArr()[2]->memberList().empty());

    ASSERT_TRUE(drive("tap @btn"));
    EXPECT_TRUE(waitForToast("请填写讨论组名称"));
    ASSERT_TRUE(drive("type @groupName \"教学例会\"\ntap @btn"));
    EXPECT_TRUE(waitForToast("请选择讨论组成员"));

    // One person of the first department (the inactive one cannot be chosen), all of the second
    ASSERT_TRUE(drive("tap \"内科学教研室\"\nwait \"    刘芳\"\ntap \"    刘芳\"\n"
                      "tap \"    陈志远\"\ntap @selectAll1"));
    ASSERT_EQ(screen->markObjects().size(), 3u);
    ackNext("create_group", {{"success", 1}, {"id", 301}});
    ASSERT_TRUE(drive("tap @btn"));
    auto create = peer().waitForReceived("create_group");
    ASSERT_TRUE(create);
    EXPECT_EQ((*create)["args"][0], (Json{{"creat_user_id", userId()},
                                          {"group_name", "教学例会"},
                                          {"group_type", "1"},
                                          {"group_head", ""}}));
    auto add = peer().waitForReceived("add_mems_to_group");
    ASSERT_TRUE(add);
    EXPECT_EQ(
        (*add)["args"][0],
        (Json{{"op_user_id", userId()}, {"group_id", "301"}, {"addmems", {"503", "601", "602"}}}));
    EXPECT_TRUE(waitForToast("创建讨论组成功"));
    ASSERT_TRUE(waitFor([&] { return top() != screen.get(); }));
    const auto group = groupOf("301");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->groupName(), "教学例会");
    EXPECT_EQ(group->groupType(), "1");
    EXPECT_EQ(group->createUserId(), userId());
    ASSERT_EQ(group->mems().size(), 3u);
    EXPECT_EQ(group->mems()[0]->name(), "陈志远");
}

TEST_F(DiscussionGroupTest, TheMessagesScreenMakesADiscussionGroupWithinTheScreen) {
    show(std::make_shared<WCMessageViewController>());
    // Every control of the screens lies within its view, reachable by a tap
    auto within = [&](const std::string& name) {
        auto* screen = top();
        const auto view = driver->find("@" + name);
        if (!view)
            return false;
        const auto frame = view->convertRect(view->bounds(), screen->view().get());
        const auto bounds = screen->view()->bounds();
        return frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= bounds.width + 0.5 &&
               frame.y + frame.height <= bounds.height + 0.5;
    };
    ASSERT_TRUE(drive("tap \"讨论组\"\nwait @btn"));
    for (const char* name : {"recentPersonBtn", "talkGroupBtn", "messageTable", "btn"})
        EXPECT_TRUE(within(name)) << name;
    ASSERT_TRUE(drive("tap \"创建讨论组\"\nwait @groupName"));
    ASSERT_NE(dynamic_cast<AddTalkGroupViewController*>(top()), nullptr);
    awaitDepartments();
    for (const char* name : {"groupName", "receiverTableView"})
        EXPECT_TRUE(within(name)) << name;

    ackNext("create_group", {{"success", 1}, {"id", 302}});
    ASSERT_TRUE(drive("type @groupName \"课题组\"\ntap \"外科学教研室\"\nwait \"    赵敏\"\n"
                      "tap \"    赵敏\"\ntap @btn"));
    auto create = peer().waitForReceived("create_group");
    ASSERT_TRUE(create);
    EXPECT_EQ((*create)["args"][0].value("group_name", ""), "课题组");
    EXPECT_EQ((*create)["args"][0].value("creat_user_id", ""), userId());
    auto add = peer().waitForReceived("add_mems_to_group");
    ASSERT_TRUE(add);
    EXPECT_EQ((*add)["args"][0].value("addmems", Json()), Json({"601"}));
    EXPECT_TRUE(waitForToast("创建讨论组成功"));
    // Back on the messages screen: the new group in its groups tab
    ASSERT_TRUE(drive("wait @talkGroupBtn\nwait \"课题组\""));
}

TEST_F(DiscussionGroupTest, ARefusedCreationKeepsTheScreen) {
    auto screen = push(std::make_shared<AddTalkGroupViewController>());
    awaitDepartments();
    ackNext("create_group", {{"success", 0}});
    ASSERT_TRUE(drive("type @groupName \"教学例会\"\ntap \"外科学教研室\"\nwait \"    赵敏\"\n"
                      "tap \"    赵敏\"\ntap @btn"));
    EXPECT_TRUE(waitForToast("网络错误，请稍后再试"));
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("add_mems_to_group").empty());
    EXPECT_EQ(top(), screen.get());
    EXPECT_TRUE(gSetting().imGroupInfo().empty());
}

TEST_F(DiscussionGroupTest, TheCreatorRemovesAMemberAndDissolvesTheGroup) {
    const auto group = storedGroup(userId());
    auto list = std::make_shared<GroupMemberListViewController>();
    list->setGroupId("301");
    push(list);
    ASSERT_TRUE(drive("wait \"王建华\"\nexpect \"解散该群组\""));
    EXPECT_EQ(list->title(), "成员列表");
    auto& table = *list->memberTable();
    // Every row but the creator's own can be swiped; that row has no chat button
    EXPECT_FALSE(list->canEditRowAtIndexPath(table, {0, 0}));
    EXPECT_TRUE(list->canEditRowAtIndexPath(table, {0, 1}));
    std::size_t chatButtons = 0;
    for (const auto& cell : table.visibleCells())
        for (const auto& sub : cell->contentView()->subviews())
            chatButtons += sub->name() == "IMBtn" && !sub->isHidden();
    EXPECT_EQ(chatButtons, 2u);

    table.showDeleteConfirmation({0, 1});
    ASSERT_TRUE(drive("tap \"删除\""));
    auto removed = peer().waitForReceived("del_mem_from_group");
    ASSERT_TRUE(removed);
    EXPECT_EQ((*removed)["args"][0],
              (Json{{"op_user_id", userId()}, {"del_user_id", "501"}, {"group_id", "301"}}));
    EXPECT_TRUE(waitForToast("移除成员成功!"));
    EXPECT_EQ(group->mems().size(), 2u);
    ASSERT_TRUE(drive("expect-not \"王建华\""));

    ASSERT_TRUE(drive("tap \"解散该群组\"\nalert \"OK\""));
    auto dissolved = peer().waitForReceived("disslove_group");
    ASSERT_TRUE(dissolved);
    EXPECT_EQ((*dissolved)["args"][0], (Json{{"group_id", "301"}}));
    EXPECT_TRUE(waitForToast("解散群组成功"));
    EXPECT_FALSE(groupOf("301"));
    EXPECT_TRUE(chat_screen::store().getRecentChat(userId()).empty());
}

TEST_F(DiscussionGroupTest, AnotherMemberCanOnlyLeave) {
    storedGroup("501");
    auto list = std::make_shared<GroupMemberListViewController>();
    list->setGroupId("301");
    push(list);
    ASSERT_TRUE(drive("wait \"王建华\"\nexpect \"退出该群组\"\nexpect-not \"解散该群组\""));
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(list->canEditRowAtIndexPath(*list->memberTable(), {0, row}));

    // Cancel does nothing; OK leaves
    ASSERT_TRUE(drive("tap \"退出该群组\"\nalert \"Cancel\""));
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("del_mem_from_group").empty());
    ackNext("del_mem_from_group", {{"success", 1}});
    ASSERT_TRUE(drive("tap \"退出该群组\"\nalert \"OK\""));
    auto left = peer().waitForReceived("del_mem_from_group");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["args"][0],
              (Json{{"op_user_id", userId()}, {"del_user_id", userId()}, {"group_id", "301"}}));
    EXPECT_TRUE(waitForToast("退出讨论组成功"));
    EXPECT_FALSE(groupOf("301"));
}

namespace {

bool isBusy(const std::shared_ptr<platform::View>& view) {
    const auto control = std::dynamic_pointer_cast<platform::Control>(view);
    return control && control->isBusy();
}

} // namespace

// Every chat command that writes, asked twice while the service holds its acknowledgement: the
// service hears it once, and the button that asked shows busy until the answer. A new command
// that writes needs a case here.
TEST_F(DiscussionGroupTest, EveryChatWriteIsSentOnceWhileOnItsWay) {
    walkEveryChatWrite(
        [&](const IMMessageManager::Command& command, const ChatWrite& c, std::size_t before) {
            const std::string event = command.event;
            ASSERT_NO_FATAL_FAILURE(sendChatWrite(event, c, before, 2));
            if (!c.api) {
                EXPECT_TRUE(isBusy(driver->find(c.button)));
                // The button takes no tap: no question, nothing sent
                run(c.send);
            }
            ASSERT_TRUE(peer().sync());
            EXPECT_EQ(peer().received(event).size(), before + 1);
            EXPECT_TRUE(manager().isCommandPending(event));
            ASSERT_TRUE(peer().command({{"cmd", "release"}, {"name", event}}));
            // Done, with what its answer sent in turn
            ASSERT_TRUE(waitFor(noCommandPending));
            platform::UIDriver::settle();
            if (!c.api) {
                EXPECT_FALSE(isBusy(driver->find(c.button)));
            }
        });
}

// Every chat command that writes, its requester gone (the screen left) while the service holds
// its acknowledgement: when the answer comes the user is told under the command's name, and what
// must follow it is done: the group made gets its people and is kept, a group left or dissolved
// is forgotten. A new command that writes needs a case here.
TEST_F(DiscussionGroupTest, EveryChatWriteOutlivesItsScreen) {
    m_answered = [](const IMMessageManager::Answer&) { ADD_FAILURE() << "heard after it went"; };
    walkEveryChatWrite([&](const IMMessageManager::Command& command, const ChatWrite& c,
                           std::size_t before) {
        const std::string event = command.event;
        ASSERT_NO_FATAL_FAILURE(sendChatWrite(event, c, before));
        if (c.api) {
            m_requester.reset();
        } else {
            auto* navigation = top()->navigationController();
            ASSERT_TRUE(navigation);
            const std::weak_ptr<platform::ViewController> screen =
                navigation->viewControllers().back();
            navigation->popToRootViewControllerAnimated(false);
            ASSERT_TRUE(waitFor([&] { return screen.expired(); })) << "the screen has gone";
        }
        ASSERT_TRUE(peer().command({{"cmd", "release"}, {"name", event}}));
        ASSERT_TRUE(waitFor(noCommandPending));
        platform::UIDriver::settle();
        const bool told = std::any_of(m_told.begin(), m_told.end(), [&](const auto& outcome) {
            return outcome.title == command.writes && outcome.message == WritesOnTheirWay::kDone;
        });
        EXPECT_TRUE(told);
        EXPECT_FALSE(toast()) << "nothing of the screen's own";
        if (event == "create_group" || event == "add_mems_to_group") {
            ASSERT_EQ(gSetting().imGroupInfo().size(), 1u) << "the group made is kept";
            const auto group =
                std::any_cast<std::shared_ptr<GroupInfo>>(gSetting().imGroupInfo().begin()->second);
            EXPECT_EQ(group->groupName(), "课题组");
            ASSERT_EQ(group->mems().size(), 1u);
            EXPECT_EQ(group->mems()[0]->userId(), "601");
        } else if (event == "del_mem_from_group" || event == "disslove_group") {
            EXPECT_FALSE(groupOf("301")) << "the group left is forgotten";
        }
        m_requester = std::make_shared<int>(0);
    });
}

// Every chat command that writes, its acknowledgement held until the connection drops: it went
// out and may have been carried out, so the user is told that its outcome is unknown, by its
// screen or, where no screen asks, under its name, and never that it failed. A new command that
// writes needs a case here.
TEST_F(DiscussionGroupTest, EveryChatWriteWithoutAnAnswerHasAnUnknownOutcome) {
    walkEveryChatWrite(
        [&](const IMMessageManager::Command& command, const ChatWrite& c, std::size_t before) {
            const std::string event = command.event;
            ASSERT_NO_FATAL_FAILURE(sendChatWrite(event, c, before));
            ASSERT_TRUE(peer().command({{"cmd", "drop"}}));
            ASSERT_TRUE(waitFor(noCommandPending));
            platform::UIDriver::settle();
            const auto& toasts = platform::ToastOverlay::shownStatuses();
            if (c.api) {
                EXPECT_TRUE(std::any_of(m_told.begin(), m_told.end(), [&](const auto& outcome) {
                    return outcome.title == command.writes &&
                           outcome.message == GroupCommandAnswer::kNoAnswer;
                }));
            } else {
                EXPECT_NE(std::find(toasts.begin(), toasts.end(), GroupCommandAnswer::kNoAnswer),
                          toasts.end());
            }
            for (const auto& toast : toasts)
                EXPECT_EQ(toast.find("失败"), std::string::npos) << toast;
            ASSERT_TRUE(peer().command({{"cmd", "release"}, {"name", event}}));
        });
}

// With the chat service gone, 保存 says that the group was not made, and the screen stays.
TEST_F(DiscussionGroupTest, ASaveWithTheServiceDownSaysItFailed) {
    auto screen = push(std::make_shared<AddTalkGroupViewController>());
    awaitDepartments();
    ASSERT_TRUE(drive("type @groupName \"教学例会\"\ntap \"外科学教研室\"\nwait \"    赵敏\"\n"
                      "tap \"    赵敏\""));
    peer().kill();
    ASSERT_TRUE(waitForStatus("0"));
    ASSERT_TRUE(drive("tap @btn"));
    EXPECT_TRUE(waitForToast("创建讨论组失败"));
    EXPECT_EQ(top(), screen.get());
    EXPECT_TRUE(waitFor([&] { return !isBusy(driver->find("@btn")); }));
    EXPECT_TRUE(gSetting().imGroupInfo().empty());
}

// Three taps on 保存 while the chat service hangs (stopped): one create_group reaches it once it
// runs again, and the group is made once.
TEST_F(DiscussionGroupTest, ThreeSavesWhileTheServiceHangsMakeOneGroup) {
    platform::RunLoop::setTimeScale(1);
    auto screen = push(std::make_shared<AddTalkGroupViewController>());
    awaitDepartments();
    ASSERT_TRUE(drive("type @groupName \"教学例会\"\ntap \"外科学教研室\"\nwait \"    赵敏\"\n"
                      "tap \"    赵敏\""));
    peer().freeze();
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(drive("tap @btn"));
    EXPECT_TRUE(isBusy(driver->find("@btn")));
    peer().thaw();
    ASSERT_TRUE(peer().waitForReceived("add_mems_to_group"));
    EXPECT_TRUE(waitForToast("创建讨论组成功"));
    ASSERT_TRUE(peer().sync());
    EXPECT_EQ(peer().received("create_group").size(), 1u);
    EXPECT_EQ(peer().received("add_mems_to_group").size(), 1u);
    EXPECT_EQ(gSetting().imGroupInfo().size(), 1u);
}
