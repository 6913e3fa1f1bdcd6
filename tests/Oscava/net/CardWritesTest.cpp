// Every request of the card module that moves money or changes the card (CardWrites), through
// its screen and the driver: sent once while it is on its way, and, when the server read it and
// closed the connection without a reply, the user is told once that its outcome is unknown.
#include "tests/Oscava/CardWriteCases.h"

#include "tests/support/HttpStandin.h"

#include <string>

using test::Reply;

namespace {

class CardWritesTest : public CardWriteCases {
protected:
    // Sends the case's write, then the same again.
    void sendTwice(const Case& c) {
        m_again = false;
        c.send(*this);
        ASSERT_TRUE(card.waitForHeld(1));
        m_again = true;
        c.send(*this);
        m_again = false;
    }
};

// Each write: the server reads it and closes the connection without a reply. It reached the
// server once, and the user sees, once, the alert that its outcome is unknown, in the words that
// say where to look first, with no failure text.
TEST_F(CardWritesTest, AWriteWithoutAReplyIsSentOnceAndItsOutcomeIsUnknown) {
    walkEveryCardWrite([&](const oscava::CardWrite& write, const Case& c) {
        const std::string path(write.path);
        card.on(path, held([] { return Reply::closeConnection(); }));
        ASSERT_TRUE(c.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        // Sent again while it is on its way: whatever the screen lets through goes nowhere
        sendTwice(c);
        card.release();
        ASSERT_TRUE(waitFor([&] { return alertsSaying(c.unknown) > 0; }));
        platform::UIDriver::settle();
        EXPECT_EQ(alertsSaying(c.unknown), 1u) << "shown once";
        EXPECT_TRUE(tellsOutcomeUnknown()) << "and no other";
        EXPECT_EQ(requestsTo(path).size(), 1u);
        EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty());
        EXPECT_FALSE(hasBanner(*window, c.failure));
        drive("alert \"确定\"");
        leave();
    });
}

// A refusal keeps the screen's own failure: a write that could not be sent at all.
TEST_F(CardWritesTest, AWriteThatCouldNotBeSentKeepsItsFailureText) {
    walkEveryCardWrite([&](const oscava::CardWrite& write, const Case& c) {
        const std::string path(write.path);
        const std::string server = card.url();
        ASSERT_TRUE(c.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        // The net fee checks the account first; the payment itself is refused
        if (path == "/Api/OscNetFee/DoPay")
            card.on("/Api/OscNetFee/IsExists",
                    held([] { return Reply::json(R"({"success":"1"})"); }));
        else
            serverDown();
        c.send(*this);
        if (path == "/Api/OscNetFee/DoPay") {
            serverDown();
            releaseHeld();
        }
        ASSERT_TRUE(waitFor([&] { return showsFailure(c.failure); }));
        EXPECT_FALSE(tellsOutcomeUnknown());
        platform::Preferences::standard().setString("Server", server);
        leave();
    });
}

// Each write answered with a redirect to another host: the client does not follow it, nothing
// reaches the other host, and, since a redirect is the server's answer that it did not carry the
// write out, the screen shows its failure text, not that the outcome is unknown.
TEST_F(CardWritesTest, AWriteRedirectedToAnotherHostFailsWithItsScreensText) {
    test::HttpStandin elsewhere;
    elsewhere.setFallback([](const test::RecordedRequest&) { return Reply::json("{}"); });
    walkEveryCardWrite([&](const oscava::CardWrite& write, const Case& c) {
        const std::string path(write.path);
        card.on(path, [&elsewhere, path](const test::RecordedRequest&) {
            Reply reply = Reply::text("moved", 307);
            reply.headers.emplace("Location", elsewhere.url(path));
            return reply;
        });
        ASSERT_TRUE(c.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        c.send(*this);
        ASSERT_TRUE(waitFor([&] { return showsFailure(c.failure); }));
        platform::UIDriver::settle();
        EXPECT_FALSE(tellsOutcomeUnknown());
        EXPECT_EQ(requestsTo(path).size(), 1u);
        EXPECT_EQ(elsewhere.requestCount(), 0u);
        leave();
    });
}

} // namespace
