// Every write of the card module, made on its screen, and then the user is signed off elsewhere
// and signs in again, as the app does it: the sign-out and the module's going never cancel the
// write, the card server gets it once and whole, and its outcome waits for that user's next
// sign-in, where it is told under the write's name: what the server said, or, when no reply
// came, where to look before trying again.
#include "tests/Oscava/CardWriteCases.h"

#include "PXLibrary/WritesOnTheirWay.h"
#include "app/account/LoginSession.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SignedInScreenSweep.h"
#include "app/state/GlobalSetting.h"
#include "tests/support/SampleUsers.h"
#include "tools/standin/CardService.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using test::Reply;

namespace {

using test::kStudent;

class CardWritesOutliveASignOutTest : public CardWriteCases {
protected:
    void SetUp() override {
        CardWriteCases::SetUp();
        // The app's shell: whose a write is and how its outcome is told, the sign-off from
        // elsewhere, and the sweep that takes the user's screens when they leave
        m_shell = std::make_unique<AppDelegate>();
        m_sweep = std::make_unique<SignedInScreenSweep>(opener);
    }
    void TearDown() override {
        m_sweep.reset();
        m_shell.reset();
        gSetting().setLoginUser(nullptr);
        CardWriteCases::TearDown();
    }

    // The chat service signs the user off elsewhere, and the user chooses to sign in again.
    void signOffElsewhere() {
        m_shell->chatSignedOffElsewhere([] { LoginSession::shared().signOut(); });
        ASSERT_TRUE(drive("alert \"重新登录\""));
        ASSERT_FALSE(LoginSession::isSignedIn());
    }
    // The card server answers path as it does, or closes the connection without a reply, when
    // the test releases it.
    void holdAnswers(const std::string& path, bool answered) {
        if (!answered)
            card.on(path, [](const test::RecordedRequest&) { return Reply::closeConnection(); });
        card.holdWhen(path, [](const test::RecordedRequest&) { return true; });
    }
    // The "msg" of the last answer of holdAnswers.
    std::string answeredMessage() {
        const auto reply = nlohmann::json::parse(card.lastHeldAnswer(), nullptr, false);
        return reply.is_object() ? reply.value("msg", std::string()) : std::string();
    }

    std::unique_ptr<AppDelegate> m_shell;
    std::unique_ptr<SignedInScreenSweep> m_sweep;
};

TEST_F(CardWritesOutliveASignOutTest, EveryCardWriteIsToldAtTheNextSignIn) {
    auto& writes = WritesOnTheirWay::shared();
    walkEveryCardWrite([&](const oscava::CardWrite& write, const Case& c) {
        const std::string path(write.path);
        for (const bool answered : {true, false}) {
            SCOPED_TRACE(answered ? "answered" : "no reply");
            // The card as it starts: what an earlier write changed is undone
            standin::CardService::install(card);
            card.clearRequests();
            ASSERT_TRUE(test::SampleUsers::signIn(kStudent));
            holdAnswers(path, answered);
            ASSERT_TRUE(c.open(*this));
            const std::weak_ptr<platform::ViewController> form = stack()->viewControllers().back();
            c.send(*this);
            ASSERT_TRUE(card.waitForHeld(1));

            signOffElsewhere();
            // What the sweep left of the module goes too
            leave();
            ASSERT_TRUE(waitFor([&] { return form.expired(); })) << "the form has gone";
            EXPECT_EQ(writes.keptCount(), 1u) << "the write goes on";

            card.release();
            ASSERT_TRUE(waitFor([&] { return writes.keptCount() == 0; }));
            const auto sent = requestsTo(path);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].field("iPlanetDirectoryPro"), standin::CardService::kToken)
                << "sent whole";
            platform::UIDriver::settle();
            EXPECT_TRUE(alertsTitled(write.name).empty()) << "its user has left";

            ASSERT_TRUE(test::SampleUsers::signIn(kStudent));
            EXPECT_EQ(alertsTitled(write.name),
                      std::vector<std::string>{answered ? answeredMessage() : c.unknown});
            EXPECT_EQ(writes.waitingCount(), 0u);
            dismissAlerts();
        }
    });
}

} // namespace
