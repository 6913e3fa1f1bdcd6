#include "tests/account/SessionFixture.h"

#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/ReConnectManager.h"
#include "app/account/LoginSession.h"
#include "app/model/AlumniFriend.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/Configuration.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tests/support/Barriers.h"
#include "tests/support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace {

using nlohmann::json;
using test::RecordingDelegate;
using test::Reply;

class LoginSessionTest : public test::SessionFixture {
protected:
    // Signs in through the session as the user centre does; the delegate (the screen) is gone
    // as soon as the sign-in reply is handled. The stored user, or nothing.
    std::shared_ptr<User> signIn(const std::string& account, const std::string& pwd) {
        // Held by pointer so that the screen can be destroyed before this method returns, while
        // the contact request and the chat connection may still be under way.
        auto screen = std::make_unique<RecordingDelegate>();
        std::shared_ptr<User> user;
        // The reply alone stores nothing: the delegate has to pass the header to didSignIn, whose
        // result is the stored user or null.
        screen->onReply = [&](const std::shared_ptr<NetworkHeader>& header) {
            user = LoginSession::shared().didSignIn(*header);
        };
        LoginSession::shared().login(account, pwd, screen.get());
        // The result of the wait is not looked at: after a time-out the user is still null, which
        // callers see as a failed sign-in.
        platform::RunLoop::runUntil([&] { return screen->calls() > 0; }, 10);
        screen.reset();
        return user;
    }

    // Collects the keys in a sorted set, so comparisons don't depend on the order of the contact
    // map.
    static std::set<std::string> contactKeys() {
        std::set<std::string> keys;
        for (const auto& [key, value] : gSetting().imLinkManInfo())
            keys.insert(key);
        return keys;
    }

    // Holds every sign-in of account at the service until released; the others are answered.
    void holdSignInsOf(const std::string& account) {
        // The object check comes first because value() throws on JSON that is not an object.
        // Sign-ins of other accounts don't match and are answered at once.
        m_main.holdWhen("/corvane/ul/login/new2", [account](const auto& request) {
            const auto body = test::ScreenHarness::ownFields(request);
            return body.is_object() && body.value("account", "") == account;
        });
    }

    void replyToContacts(const std::string& body) {
        // The handler keeps its own copy of the body, since it answers requests that come after
        // this call. It stays in force until the path gets another handler.
        m_main.on("/corvane/alumni/touch/list", [body](const auto&) { return Reply::json(body); });
    }
};

TEST_F(LoginSessionTest, SignInOutlivesTheScreenAndBringsContactsAndChatOnline) {
    int scheduleChecks = 0;
    auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        LoginSession::kScheduleDataCheck, [&](const auto&) { ++scheduleChecks; });

    auto user = signIn("2010110101", "lanyi123");
    ASSERT_TRUE(user);
    EXPECT_TRUE(LoginSession::isSignedIn());
    EXPECT_EQ(gSetting().loginUser()->name(), "林晓岚");
    EXPECT_EQ(platform::Keychain::shared().read(LoginSession::kSentPasswordItem), "lanyi123");
    EXPECT_TRUE(ReConnectManager::isRunning());
    EXPECT_EQ(scheduleChecks, 1);

    // From here on the work goes on after signIn() has returned, so each result is waited for
    // before it is compared.
    ASSERT_TRUE(waitForChatStatus("1"));
    ASSERT_TRUE(waitForPath("/alumni/touch/list"));
    EXPECT_EQ(bodiesTo("/alumni/touch/list").front().value("userId", ""), "10001");
    ASSERT_TRUE(m_chat->waitForReceived("bind"));
    EXPECT_EQ(boundUsers(), std::vector<std::string>{"10001"});

    // Friends under their id, group members under "code#id", which also becomes their id
    ASSERT_TRUE(platform::RunLoop::runUntil([] { return !gSetting().alumnsList().empty(); }, 10));
    EXPECT_EQ(contactKeys(), (std::set<std::string>{"10002", "10003", "2#1057", "3#21"}));
    // Four contacts but three entries: this list counts sections, and the two friends share one.
    EXPECT_EQ(gSetting().alumnsList().size(), 3u);
    // Subscripting a map adds an empty entry for a missing key, and the cast would then throw. The
    // comparison of the keys above therefore comes first.
    auto group = std::any_cast<std::shared_ptr<AlumniFriend>>(gSetting().imLinkManInfo()["2#1057"]);
    EXPECT_EQ(group->id(), "2#1057");
    std::set<std::string> stored;
    for (const auto& info : IMDBManager::shareDBManager().getLinkUserInfo())
        stored.insert(info->userId());
    // The chat store has to hold the same ids as the contact map, group members included under
    // their "code#id" form.
    EXPECT_EQ(stored, contactKeys());
}

TEST_F(LoginSessionTest, SignOutLeavesNothingOfTheUserAndDropsTheContactsOnTheirWay) {
    ASSERT_TRUE(signIn("2010110101", "lanyi123"));
    ASSERT_TRUE(waitForChatStatus("1"));
    ASSERT_TRUE(platform::RunLoop::runUntil([] { return !gSetting().alumnsList().empty(); }, 10));
    auto& store = platform::Preferences::standard();
    // Planted here so that the sign-out has something to remove; the sign-in itself doesn't supply
    // these values in this test.
    store.setString("oneCardToken", "card-session-2f9c1e");
    // The card owner's numbers, as the card module's menu stores them
    store.setString("account", "100234");
    store.setString("sno", "2010110101");

    // The next sign-in's contact reply is held until after the sign-out
    m_main.on("/corvane/alumni/touch/list", [this](const auto&) {
        m_main.holdUntilReleased();
        return Reply::json(R"({"success":1,"items":[{"code":"1","list":[{"id":"7"}]}]})");
    });
    // A second user signs in over the first, with no sign-out between them, so that a contact
    // request is on its way when the sign-out comes.
    ASSERT_TRUE(signIn("T0328", "zmy0328"));
    // The sign-out may only follow once the request has reached the service. Otherwise there might
    // be no late reply to drop and the test would prove nothing.
    ASSERT_TRUE(m_main.waitForHeld(1));
    LoginSession::shared().signOut();
    m_main.release();
    // Another exchange with the same service gives the released reply time to arrive. Without it
    // the contacts could be empty just because the reply was still on its way.
    ASSERT_TRUE(test::runRoundTrip(m_main));

    EXPECT_FALSE(gSetting().loginUser());
    store.reload(); // as the next start finds them
    for (const char* key : {"oneCardToken", "account", "sno"})
        EXPECT_FALSE(store.objectForKey(key)) << key;
    EXPECT_TRUE(gSetting().imLinkManInfo().empty());
    EXPECT_TRUE(gSetting().imGroupInfo().empty());
    EXPECT_TRUE(gSetting().alumnsList().empty());
    EXPECT_EQ(IMMessageManager::shareMessageInstance().onlineStatus(), "0");
    EXPECT_TRUE(
        m_chat->waitFor([](const json& r) { return r.value("event", "") == "disconnect"; }));
    // The watchdog, started afresh on a short period, finds nobody signed in over two rounds and
    // leaves the client closed and offline
    ReConnectManager::stopReconnetThread();
    // The settings are copied, changed and set back as a whole, and this happens before the
    // watchdog starts, so its first round already uses the short period.
    auto settings = platform::Configuration::shared();
    settings.chatWatchdogSeconds = 0.2;
    platform::Configuration::setShared(settings);
    // The counter runs on from earlier rounds, so the goal is relative: with 5 rounds done, the
    // wait below ends at 7.
    const auto rounds = ReConnectManager::rounds() + 2;
    ReConnectManager().startReconnetThread();
    ASSERT_TRUE(
        platform::RunLoop::runUntil([&] { return ReConnectManager::rounds() >= rounds; }, 30));
    // Runs what the watchdog may have posted to this thread; only then does a closed client show
    // that the rounds left it alone.
    ASSERT_TRUE(test::runPosted());
    auto& chat = IMMessageManager::shareMessageInstance();
    EXPECT_EQ(chat.connectionState(), SocketIOClient::State::Closed);
    EXPECT_EQ(chat.onlineStatus(), "0");
}

TEST_F(LoginSessionTest, SignedOffElsewhereSignsOutThroughTheSameRoutine) {
    ASSERT_TRUE(signIn("2010110101", "lanyi123"));
    ASSERT_TRUE(waitForChatStatus("1"));
    ASSERT_TRUE(platform::RunLoop::runUntil([] { return !gSetting().alumnsList().empty(); }, 10));
    auto& store = platform::Preferences::standard();
    // Planted values again, to show that this way out clears the same keys as a sign-out by hand.
    for (const char* key : {"oneCardToken", "account", "sno"})
        store.setString(key, "kept-before");
    std::function<void()> signInAgain;
    // Stands in for the dialog: the callback is kept instead of being answered at once, so the
    // test decides when the user agrees.
    IMMessageManager::shareMessageInstance().setPrompts(
        {.signedOffElsewhere = [&](std::function<void()> answer) { signInAgain = answer; }});

    ASSERT_TRUE(m_chat->emit("force_off_line", json::array({json::object()})));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return bool(signInAgain); }, 10));
    // The checks below follow without any wait, so the answer has to complete the local sign-out
    // before it returns.
    signInAgain();

    EXPECT_FALSE(gSetting().loginUser());
    for (const char* key : {"oneCardToken", "account", "sno"})
        EXPECT_FALSE(store.objectForKey(key)) << key;
    EXPECT_TRUE(gSetting().imLinkManInfo().empty());
    EXPECT_TRUE(gSetting().alumnsList().empty());
    EXPECT_EQ(IMMessageManager::shareMessageInstance().onlineStatus(), "0");
}

// Only the latest sign-in counts: a reply to an earlier one, automatic or by hand, that a sign-in
// as somebody else or a sign-out came after, reaches nobody and stores nothing, and nothing of
// that user follows (no contacts, no chat, no password kept).
TEST_F(LoginSessionTest, AReplyToAnEarlierSignInIsDroppedWhole) {
    struct Case {
        const char* name;
        bool automatic;  // the earlier sign-in: the home screen's automatic one, or by hand
        bool thenSignIn; // then a sign-in by hand as another user, or a sign-out
    };
    const Case cases[] = {{"automatic, then by hand", true, true},
                          {"by hand, then by hand", false, true},
                          {"automatic, then a sign-out", true, false},
                          {"by hand, then a sign-out", false, false}};
    auto& store = platform::Preferences::standard();
    // What autoLogin() needs, set once for all cases. The third case signs in automatically after
    // two rounds of sign-outs, so a sign-out has to leave these three values in place.
    store.setBool("auto_login", true);
    store.setString("userName", "2010110101");
    ASSERT_TRUE(platform::Keychain::shared().write("userPwd", "lanyi123"));
    // Only this account is held. The sign-in as "T0328" is answered straight away, so its reply
    // overtakes the earlier one.
    holdSignInsOf("2010110101");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The contact requests checked below must be those of this round alone.
        m_main.clearRequests();
        RecordingDelegate earlier;
        // Handles a reply as a real screen would. If the earlier reply did get through, it would
        // show both in the call count and in the stored user.
        earlier.onReply = [&](const std::shared_ptr<NetworkHeader>& header) {
            if (c.automatic)
                LoginSession::shared().didAutoSignIn(*header);
            else
                LoginSession::shared().didSignIn(*header);
        };
        if (c.automatic)
            ASSERT_TRUE(LoginSession::shared().autoLogin(&earlier));
        else
            ASSERT_TRUE(LoginSession::shared().login("2010110101", "lanyi123", &earlier));
        // Makes sure the earlier sign-in is really out before the later step, since the order of
        // the two is what the case is about.
        ASSERT_TRUE(m_main.waitForHeld(1));
        if (c.thenSignIn) {
            ASSERT_TRUE(signIn("T0328", "zmy0328"));
            ASSERT_TRUE(m_chat->waitForReceived("bind"));
        } else {
            LoginSession::shared().signOut();
        }
        m_main.release();
        // The round trip lets the released reply come in, and runPosted() then runs what it may
        // have queued. A call count of zero means nothing before both are done.
        ASSERT_TRUE(test::runRoundTrip(m_main));
        ASSERT_TRUE(test::runPosted());

        EXPECT_EQ(earlier.calls(), 0u);
        const auto user = gSetting().loginUser();
        // "T0328" is user 10002. After a sign-out nobody may be signed in, which the empty id
        // stands for.
        EXPECT_EQ(user ? user->userId() : "", c.thenSignIn ? "10002" : "");
        EXPECT_EQ(platform::Keychain::shared().read(LoginSession::kSentPasswordItem),
                  c.thenSignIn ? std::optional<std::string>("zmy0328") : std::nullopt);
        // The loop also passes when no contacts were asked for, as may happen after a sign-out;
        // whatever was sent must not be for the earlier user.
        for (const auto& body : bodiesTo("/alumni/touch/list"))
            EXPECT_EQ(body.value("userId", ""), "10002");
        const auto bound = boundUsers();
        // 10001 is the id behind the held account, so a single bind with it would mean that the
        // dropped sign-in had reached the chat.
        EXPECT_EQ(std::count(bound.begin(), bound.end(), "10001"), 0);

        LoginSession::shared().signOut();
        // A leftover "zmy0328" from this round would break a following sign-out case, which
        // expects no password at all.
        platform::Keychain::shared().remove(LoginSession::kSentPasswordItem);
        ASSERT_TRUE(waitForChatStatus("0"));
    }
}

// Contact replies that carry no sections leave the contacts (not emptied first) and the contact
// sections as they were; the chat client still comes online (through the watchdog when the
// contact request failed).
TEST_F(LoginSessionTest, ContactRepliesOfOtherShapesChangeNothing) {
    platform::RunLoop::setTimeScale(0.05);
    // In order: an empty list, no list, an object where the list belongs, a refusal, and a body
    // that is not JSON.
    const std::vector<std::string> bodies{
        R"({"success":1,"items":[]})",
        R"({"success":1})",
        R"({"success":1,"items":{"code":"1","list":[{"id":"5"}]}})",
        R"({"success":0,"msg":"无"})",
        "<html>",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        // Planted anew in each round, because the sign-out at the end of the round empties the
        // contact map.
        gSetting().imLinkManInfo()["kept"] = std::make_shared<AlumniFriend>();
        replyToContacts(body);
        // Without this the wait for the contact request would be met by the one of the round
        // before.
        m_main.clearRequests();
        // A user without contacts in the chat store: going online adds none
        ASSERT_TRUE(signIn("2012120233", "123456"));
        ASSERT_TRUE(waitForPath("/alumni/touch/list"));
        EXPECT_TRUE(waitForChatStatus("1"));
        // The request having arrived doesn't mean that its reply was handled, so one more exchange
        // is waited for before the contacts are compared.
        ASSERT_TRUE(test::runRoundTrip(m_main));
        EXPECT_EQ(contactKeys(), std::set<std::string>{"kept"});
        EXPECT_TRUE(gSetting().alumnsList().empty());
        EXPECT_TRUE(IMDBManager::shareDBManager().getLinkUserInfo().empty());
        LoginSession::shared().signOut();
        ASSERT_TRUE(waitForChatStatus("0"));
    }
}

TEST_F(LoginSessionTest, SignInRepliesWithoutAUserStoreNothing) {
    // All four report success, so it is the missing user that has to stop them: a record without
    // an id, no record, a record that is a string, and no list.
    const std::vector<std::string> bodies{
        R"({"success":1,"items":[{"name":"无名"}]})",
        R"({"success":1,"items":[]})",
        R"({"success":1,"items":["10001"]})",
        R"({"success":1})",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        m_main.on("/corvane/ul/login/new2", [body](const auto&) { return Reply::json(body); });
        m_main.clearRequests();
        EXPECT_FALSE(signIn("2010110101", "lanyi123"));
        EXPECT_FALSE(gSetting().loginUser());
        EXPECT_FALSE(platform::Keychain::shared().read(LoginSession::kSentPasswordItem));
        // Gives a contact request sent by mistake time to reach the service before its absence is
        // checked.
        ASSERT_TRUE(test::runRoundTrip(m_main));
        EXPECT_TRUE(bodiesTo("/alumni/touch/list").empty());
    }
}

TEST_F(LoginSessionTest, AutomaticCredentialsNeedTheSwitchTheAccountAndThePassword) {
    struct Case {
        bool automatic;
        std::optional<std::string> account, pwd;
        bool given;
    };
    // The first row has everything; each of the others takes away one of the three conditions, so
    // each is shown to be needed by itself.
    const Case cases[] = {{true, "2010110101", "lanyi123", true},
                          {false, "2010110101", "lanyi123", false},
                          {true, std::nullopt, "lanyi123", false},
                          {true, "2010110101", std::nullopt, false}};
    auto& store = platform::Preferences::standard();
    auto& keychain = platform::Keychain::shared();
    for (const auto& c : cases) {
        store.setBool("auto_login", c.automatic);
        // A missing value is removed rather than skipped, since the stores still hold what the row
        // before has written.
        c.account ? store.setString("userName", *c.account) : store.removeObjectForKey("userName");
        c.pwd ? keychain.write("userPwd", *c.pwd) : keychain.remove("userPwd");
        const auto credentials = LoginSession::automaticCredentials();
        // Fatal on purpose: past this line, present credentials mean that the row has both values,
        // so reading the optionals below is valid.
        ASSERT_EQ(credentials.has_value(), c.given);
        if (credentials) {
            EXPECT_EQ(credentials->account, *c.account);
            EXPECT_EQ(credentials->pwd, *c.pwd);
        }
    }
}

// The home screen's automatic sign-in: the user stored and the chat client connected, but no
// password kept and no contacts asked for.
TEST_F(LoginSessionTest, AutomaticSignInOfTheHomeScreenStoresTheUserAndConnects) {
    RecordingDelegate home;
    std::shared_ptr<User> user;
    home.onReply = [&](const std::shared_ptr<NetworkHeader>& header) {
        user = LoginSession::shared().didAutoSignIn(*header);
    };
    platform::Preferences::standard().setBool("auto_login", true);
    platform::Preferences::standard().setString("userName", "T0328");
    ASSERT_TRUE(platform::Keychain::shared().write("userPwd", "zmy0328"));
    gNetworkManager().registNetwork(&home);
    // True means that the switch, the account and the password were all found and a sign-in was
    // sent; the reply comes later through the delegate.
    ASSERT_TRUE(LoginSession::shared().autoLogin(&home));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return home.calls() > 0; }, 10));
    gNetworkManager().unregistNetwork(&home);
    ASSERT_TRUE(user);
    EXPECT_EQ(gSetting().loginUser()->userId(), "10002");
    ASSERT_TRUE(m_chat->waitForReceived("bind"));
    EXPECT_EQ(boundUsers(), std::vector<std::string>{"10002"});
    EXPECT_FALSE(platform::Keychain::shared().read(LoginSession::kSentPasswordItem));
    // Looked at only after the chat has received its bind, so the work that follows the sign-in
    // has had time to run.
    EXPECT_TRUE(bodiesTo("/alumni/touch/list").empty());
}

} // namespace
