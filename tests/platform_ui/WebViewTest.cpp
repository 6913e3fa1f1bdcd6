/*
 * Drives a web view against a local HTTP server and checks what its delegates hear. The fixture is
 * both load delegate and progress delegate: callbacks reach it through a progress tracker and are
 * appended to vectors, while the test turns the run loop until a count or condition is met. The
 * steps share one view, one cookie store and one set of logs, so their order matters: later checks
 * rely on the pages, cookies and errors left by earlier ones.
 */
#include "tests/support/ScreenTest.h"

#include "platform/HTTPCookieStorage.h"
#include "platform/Paths.h"
#include "platform/ui/URLHandoff.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgressTracker.h"
#include "tests/support/HttpStandin.h"

#include <algorithm>

using namespace platform;

namespace {

// Title and body go into the markup unescaped, so a body may hold tags, such as the link in the
// first page.
test::Reply page(const std::string& title, const std::string& body = {}) {
    test::Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    return reply;
}

class WebViewTest : public ScreenTest, public WebViewDelegate, public WebViewProgressDelegate {
protected:
    bool shouldStartLoadWithRequest(WebView&, const std::string& url,
                                    WebViewNavigationType type) override {
        // Keeps the last path segment with its slash: an address ending in "/first" is logged as
        // "should /first". The url must contain a '/', because substr throws when rfind finds
        // none.
        events.push_back("should " + url.substr(url.rfind('/')));
        types.push_back(type);
        return true;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override {
        events.push_back("finish");
        ++finished;
    }
    void didFailLoadWithError(WebView&, const WebError& e) override {
        events.push_back(e.isCancelled() ? "cancelled" : "failed");
        errors.push_back(e);
    }
    void updateProgress(WebViewProgressTracker&, double progress) override {
        progresses.push_back(progress);
    }
    // The count is a total since the fixture was built, not since this call, so successive loads
    // wait for 1, 2, 3 and so on. A total already reached satisfies the condition at once.
    bool waitFinished(int count) {
        return RunLoop::runUntil([&] { return finished >= count; }, 60);
    }
    // Reads the earliest recorded request for the path, so a path loaded twice needs
    // clearRequests() in between to show its later header.
    std::optional<std::string> cookieHeaderOf(const std::string& path) const {
        for (const auto& r : standin.requests())
            if (r.path == path)
                return r.header("cookie");
        return std::nullopt;
    }

    test::HttpStandin standin;
    std::vector<std::string> events;
    std::vector<WebViewNavigationType> types;
    std::vector<WebError> errors;
    std::vector<double> progresses;
    int finished = 0;
};

// One test starts the engine: loading, progress, title, history, stop, failure and cookies.
TEST_F(WebViewTest, LoadsPagesFromTheStandinAndSharesCookies) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto web = std::make_shared<WebView>(Rect{0, 64, 320, 400});
    root->view()->addSubview(web);
    WebViewProgressTracker tracker;
    tracker.setWebViewProxyDelegate(this);
    tracker.setProgressDelegate(this);
    // The view reports to the tracker, which passes load callbacks on to the fixture and sends it
    // progress values as well.
    web->setDelegate(&tracker);

    // A telephone address is handed off without starting the engine (which an earlier test of
    // the process may have started for a page of its own).
    const bool engineWasLoaded = WebView::isEngineLoaded();
    std::vector<std::string> dialled;
    URLHandoff::setHandler("tel", [&](const std::string& url) {
        dialled.push_back(url);
        return true;
    });
    web->loadRequest("tel://13800138000");
    EXPECT_EQ(dialled, std::vector<std::string>{"tel://13800138000"});
    // A local address is no web address: offered to the hand-off, which opens none.
    URLHandoff::clearHistory();
    // The history was emptied just before, so an entry found after the first load can only come
    // from that load.
    for (const char* local : {"file:///etc/hostname", "data:text/html,x"}) {
        SCOPED_TRACE(local);
        web->loadRequest(local);
        ASSERT_FALSE(URLHandoff::history().empty());
        EXPECT_EQ(URLHandoff::history().back().url, local);
        EXPECT_FALSE(URLHandoff::history().back().opened);
    }
    EXPECT_EQ(WebView::isEngineLoaded(), engineWasLoaded);
    EXPECT_EQ(web->url(), "") << "this view made no page";
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 0);
    URLHandoff::removeAllHandlers();
    // The checks below read both logs from the front, so whatever the handed-off addresses
    // recorded has to go first.
    events.clear();
    types.clear();

    standin.on("/first", [](const test::RecordedRequest&) {
        auto reply = page("第一页", "<a id='next' href='/second'>next</a>");
        reply.headers.emplace("Set-Cookie", "session=abc; Path=/");
        return reply;
    });
    standin.on("/second", [](const test::RecordedRequest&) { return page("第二页"); });
    // The reply is held until release(), which keeps this load unfinished while the test stops it.
    standin.on("/slow", [this](const test::RecordedRequest&) {
        standin.holdUntilReleased();
        return page("慢");
    });

    web->loadRequest(standin.url("/first"));
    ASSERT_TRUE(waitFinished(1));
    EXPECT_TRUE(WebView::isEngineLoaded());
    EXPECT_EQ((std::vector<std::string>(events.begin(), events.begin() + 3)),
              (std::vector<std::string>{"should /first", "start", "finish"}));
    EXPECT_EQ(types.front(), WebViewNavigationType::Other);
    EXPECT_EQ(web->pageTitle(), "第一页");
    EXPECT_EQ(web->estimatedProgress(), 1);
    ASSERT_FALSE(progresses.empty());
    EXPECT_EQ(progresses.front(), 0);
    EXPECT_EQ(progresses.back(), 1);
    EXPECT_FALSE(web->isLoading());

    // The page's cookie is in the shared store; one the app sets goes out with the page's next
    // request.
    const auto held = HTTPCookieStorage::shared().cookiesForURL(standin.url("/"));
    ASSERT_TRUE(std::any_of(held.begin(), held.end(), [](const HTTPCookie& c) {
        return c.name == "session" && c.value == "abc";
    }));
    HTTPCookie token;
    token.name = "token";
    token.value = "t1";
    token.domain = "127.0.0.1";
    HTTPCookieStorage::shared().setCookie(token);
    // Lets the run loop turn between the change to the shared store and the load that must carry
    // the new cookie.
    RunLoop::runFor(0.2);

    web->loadRequest(standin.url("/second"));
    ASSERT_TRUE(waitFinished(2));
    EXPECT_EQ(web->pageTitle(), "第二页");
    const auto sent = cookieHeaderOf("/second").value_or("");
    EXPECT_NE(sent.find("session=abc"), std::string::npos) << sent;
    EXPECT_NE(sent.find("token=t1"), std::string::npos) << sent;

    // History.
    ASSERT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());
    web->goBack();
    ASSERT_TRUE(waitFinished(3));
    EXPECT_EQ(web->pageTitle(), "第一页");
    EXPECT_TRUE(web->canGoForward());
    EXPECT_EQ(types.back(), WebViewNavigationType::BackForward);

    // Stopping a load under way is a cancellation.
    web->loadRequest(standin.url("/slow"));
    // Waits until the server holds the request, so that stopLoading() meets a load that has really
    // begun.
    ASSERT_TRUE(standin.waitForHeld(1, 30));
    EXPECT_TRUE(web->isLoading());
    web->stopLoading();
    ASSERT_TRUE(RunLoop::runUntil([&] { return !errors.empty(); }, 30));
    EXPECT_TRUE(errors.back().isCancelled());
    standin.release();

    // Nothing listens: a failure that is no cancellation.
    std::string refused;
    {
        // The server lives only inside this block; its address is copied out and used after the
        // server is gone.
        test::HttpStandin gone;
        refused = gone.url("/nothing");
    }
    web->loadRequest(refused);
    // The cancellation above left the first error, so the refused connection is awaited as the
    // second.
    ASSERT_TRUE(RunLoop::runUntil([&] { return errors.size() >= 2; }, 30));
    EXPECT_FALSE(errors.back().isCancelled());
    EXPECT_NE(errors.back().code, 0);

    // Deleting every cookie empties the store and the page's next request carries none.
    HTTPCookieStorage::shared().deleteAllCookies();
    EXPECT_TRUE(HTTPCookieStorage::shared().cookies().empty());
    RunLoop::runFor(0.2);
    // "/second" was already requested with both cookies, and the lookup returns the first match;
    // without clearing, the old header would be read.
    standin.clearRequests();
    // Counting from the present total keeps this wait independent of what the stopped and refused
    // loads added.
    const int before = finished;
    web->loadRequest(standin.url("/second"));
    ASSERT_TRUE(waitFinished(before + 1));
    EXPECT_EQ(cookieHeaderOf("/second").value_or(""), "");

    // A page shown from text over a local base address may not read a local file.
    const auto dir = Paths::temporary() / "local-page";
    // The file is written before the page loads, so a refusal cannot come from its absence. The
    // base address ends in a slash, which makes "secret.txt" resolve inside this directory.
    ASSERT_TRUE(writeFileAtomically(dir / "secret.txt", "secret-bytes"));
    web->loadHTMLString(
        "<html><head><title>reading</title><script>"
        "var x = new XMLHttpRequest();"
        "x.onload = function() { document.title = 'read ' + x.responseText; };"
        "x.onerror = function() { document.title = 'refused'; };"
        "try { x.open('GET', 'secret.txt'); x.send(); } catch (e) { document.title = 'refused'; }"
        "</script></head><body></body></html>",
        "file://" + dir.string() + "/");
    // The script's answer arrives through the title, perhaps after the load finishes, so the title
    // is polled. The initial "reading" does not count as an answer: its fifth character is 'i',
    // not the space that "read " requires.
    const auto answered = [&] {
        const auto title = web->pageTitle();
        return title == "refused" || title.rfind("read ", 0) == 0;
    };
    ASSERT_TRUE(RunLoop::runUntil(answered, 60)) << web->pageTitle();
    EXPECT_EQ(web->pageTitle(), "refused");
}

} // namespace
