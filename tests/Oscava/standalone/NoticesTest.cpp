#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/standalone/Details.h"
#include "Oscava/standalone/FaqViewController.h"
#include "Oscava/standalone/NoticeCell.h"
#include "platform/ui/URLHandoff.h"
#include "platform/ui/WebView.h"

using oscava::FaqViewController;
using test::Reply;

namespace {

const char* const kNoticeTypes = "/Api/OscNotice/GetChildType";
const char* const kPages = "/Api/OscNotice/GetContents";

class NoticesTest : public CardScreenTest {
protected:
    // The notices screen pushed on the module's stack with the parameter string.
    FaqViewController* open(const std::string& parameters) {
        enter();
        auto screen = std::make_shared<FaqViewController>();
        screen->setMParAs(parameters);
        screen->setMTitle("卡务公告");
        stack()->pushViewController(screen, false);
        platform::UIDriver::settle();
        return screen.get();
    }
    std::shared_ptr<oscava::NoticeCell> notice(int row) const {
        return cellAt<oscava::NoticeCell>({0, row});
    }
};

// Tabs by type, each listing its notices page by page; a tab once loaded comes back without a
// request; a notice opens as a web page and is marked read.
TEST_F(NoticesTest, NoticesByTypeOpenAsWebPages) {
    auto* screen = open("sysCode=OSC&typeCode=OSCNOTICE");
    drive("wait \"一卡通系统寒假停机维护通知\"\nexpect \"办卡指南\"\nexpect \"常见问题\"");
    ASSERT_EQ(screen->types().size(), 3u);
    EXPECT_EQ(requestsTo(kNoticeTypes).at(0).field("typeCode"), "OSCNOTICE");
    const auto first = requestsTo(kPages).at(0);
    EXPECT_EQ(first.field("typeCode"), "TZGG");
    EXPECT_EQ(first.field("sysCode"), "OSC");
    EXPECT_EQ(first.field("pageIndex"), "1");
    EXPECT_EQ(first.field("pageSize"), "10");
    EXPECT_FALSE(first.field("iPlanetDirectoryPro"));
    auto cell = notice(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->title2Label()->text(), "信息中心");
    EXPECT_EQ(cell->title4Label()->text(), "2014");
    EXPECT_EQ(cell->title5Label()->text(), "01/10");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 6) << "five notices and the footer row";

    // The next page is empty: the end is announced, the counter goes back.
    screen->didSelectRowAtIndexPath(*table(), {0, 5});
    ASSERT_TRUE(waitForShown("没有更多数据"));
    EXPECT_EQ(requestsTo(kPages).at(1).field("pageIndex"), "2");
    EXPECT_EQ(screen->getPageIndex(), "1");

    drive("tap \"常见问题\"\nwait \"没有您要查询的资料\"");
    EXPECT_EQ(requestsTo(kPages).back().field("typeCode"), "CJWT");
    const auto asked = requestsTo(kPages).size();
    drive("tap \"通知公告\"\nwait \"一卡通系统寒假停机维护通知\"");
    EXPECT_EQ(requestsTo(kPages).size(), asked) << "a loaded tab is shown from memory";

    drive("tap \"一卡通系统寒假停机维护通知\"");
    platform::UIDriver::settle();
    auto* details = dynamic_cast<oscava::Details*>(top());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->address(), card.url("/infopub/notice/detail?id=N1001"));
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/infopub/notice/detail").empty(); }));
    EXPECT_EQ(requestsTo("/infopub/notice/detail")[0].queryValue("id"), "N1001");
    drive("expect \"详情\"\ntap @backButton");
    platform::UIDriver::settle();
    EXPECT_EQ(screen->shownList().at(0).status(), 1);
    drive("tap \"常见问题\"\ntap \"通知公告\"");
    EXPECT_EQ(screen->shownList().at(0).status(), 1) << "the read mark is kept in the tab's list";
}

// Parameter strings of every shape: what is sent, and nothing without a usable one.
TEST_F(NoticesTest, ParameterStrings) {
    card.on(kNoticeTypes,
            [](const test::RecordedRequest&) { return Reply::json(R"({"obj":null})"); });
    struct Case {
        const char* parameters;
        const char* typeCode;
        const char* sysCode;
    };
    const Case cases[] = {
        {.parameters = "sysCode=OSC&typeCode=TZGG", .typeCode = "TZGG", .sysCode = "OSC"},
        {.parameters = "typeCode=TZGG", .typeCode = "TZGG", .sysCode = "TZGG"},
        {.parameters = "TZGG", .typeCode = "TZGG", .sysCode = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        card.clearRequests();
        auto* screen = open(c.parameters);
        drive("wait \"一卡通系统寒假停机维护通知\"\nexpect-not @tabStrip");
        EXPECT_EQ(table()->frame().y, 44) << "no strip: the list moves up";
        const auto sent = requestsTo(kPages).at(0);
        EXPECT_EQ(sent.field("typeCode"), c.typeCode);
        EXPECT_EQ(sent.field("sysCode"), c.sysCode);
        EXPECT_TRUE(screen->types().empty());
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
    for (const char* unusable : {"", "(null)"}) {
        SCOPED_TRACE(unusable);
        card.clearRequests();
        open(unusable);
        EXPECT_EQ(shownAlert(), "系统异常!");
        drive("alert \"确 定\"");
        platform::UIDriver::settle();
        EXPECT_EQ(top(), stack()->viewControllers().front().get()) << "back to the root";
        EXPECT_TRUE(requestsTo(kNoticeTypes).empty());
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// The notice page filters its navigations as the app's web page screen does: web addresses and
// hand-offs go ahead, a local address never; a server address that is no web address loads
// nothing and is offered to no one.
TEST_F(NoticesTest, TheNoticePageOpensNoLocalAddress) {
    auto details = std::make_shared<oscava::Details>();
    auto web = std::make_shared<platform::WebView>(platform::Rect{0, 0, 320, 400});
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1/infopub/notice/detail?id=1", true},
        {"https://example.invalid/a", true},
        {"tel:10086", true},
        {"mailto:office@example.invalid", true},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>x</b>", false},
        {"about:blank", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(details->shouldStartLoadWithRequest(*web, c.url,
                                                      platform::WebViewNavigationType::LinkClicked),
                  c.allowed);
    }

    // An earlier test of the process may have started the engine for a page of its own.
    const bool engineWasLoaded = platform::WebView::isEngineLoaded();
    enterAt("file:///etc", "OscMain", standin::CardService::kToken);
    platform::URLHandoff::clearHistory();
    details->setMAppUrl("notice/detail?id=1");
    stack()->pushViewController(details, false);
    platform::UIDriver::settle();
    EXPECT_EQ(details->address(), "file:///etc/infopub/notice/detail?id=1");
    const auto page = std::dynamic_pointer_cast<platform::WebView>(driver->find("@webView"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), "") << "the page loads nothing";
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(platform::WebView::isEngineLoaded(), engineWasLoaded);
    EXPECT_TRUE(platform::URLHandoff::history().empty());
}

// Short dates show what they have; an ID is escaped into the page's address; a failed page
// shows the failure picture, whose tap asks for the same page again.
TEST_F(NoticesTest, OddRepliesAndFailures) {
    card.on(kPages, held([] {
                return Reply::json(
                    R"({"obj":[{"ID":"a&b c/é","Title":"短日期","StrCreateTime":"2014-5",
                                       "Status":"x"},7]})");
            }));
    auto* screen = open("sysCode=OSC&typeCode=OSCNOTICE");
    releaseHeld();
    drive("wait \"短日期\"");
    auto cell = notice(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->title4Label()->text(), "2014");
    EXPECT_EQ(cell->title5Label()->text(), "5/");
    EXPECT_EQ(table()->numberOfRowsInSection(0), 1) << "no footer for a short list";
    screen->didSelectRowAtIndexPath(*table(), {0, 0});
    auto* details = dynamic_cast<oscava::Details*>(top());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->mAppUrl(), "notice/detail?id=a%26b%20c%2F%C3%A9");
    stack()->popViewControllerAnimated(false);
    platform::UIDriver::settle();

    card.on(kPages, held([] { return dropped(); }));
    drive("tap \"办卡指南\"");
    releaseHeld();
    ASSERT_TRUE(waitForShown("数据加载失败"));
    drive("expect @faildImage");
    card.on(kPages, [](const test::RecordedRequest&) {
        return Reply::json(R"({"obj":[{"ID":"N2001","Title":"新生校园卡领取指南"}]})");
    });
    drive("tap @faildImage\nwait \"新生校园卡领取指南\"");
    EXPECT_EQ(requestsTo(kPages).back().field("typeCode"), "BKZN");
    EXPECT_EQ(requestsTo(kPages).back().field("pageIndex"), "1");
}

} // namespace
