/*
 * Runs the home screen inside a real shell and checks the countdown, the work left for after the
 * first frame, the advert carousel, taps on adverts, the crash record upload and the menu request.
 * Showing the screen is what sends the advert request, so the date, the replies and the stored
 * preferences are set before that, and waitFor then polls until the expected state is there. Tests
 * that look at the time between a request and its answer hold the reply at the service and release
 * it later. Where a loop shows the home screen anew in each pass, the pass ends by destroying the
 * shell, so that the next one starts from a fresh launch.
 */
#include "tests/home/FeatureStandIn.h"
#include "tests/home/HomeFixture.h"

#include "PXLibrary/PXRichSegment.h"
#include "app/account/MsgViewController.h"
#include "app/base/HtmlViewerController.h"
#include "app/home/HomeFeature.h"
#include "app/home/PictureViewer.h"
#include "app/model/Advert.h"
#include "app/state/GlobalSetting.h"

#include "platform/Application.h"
#include "platform/DateFormatter.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Barriers.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using nlohmann::json;

// One item of the adverts reply. The eventType decides what a tap does in the tests below: "1"
// opens the page in redirectorUrl, "2" opens the pictures and "3" does nothing. The name is
// derived from the id, so advert("1", "1") is called 广告1, which is also the title its page gets.
json advert(const std::string& id, const std::string& eventType, const std::string& page = "") {
    // The braces become a JSON object only because each inner list is a pair that starts with a
    // string. An entry of another length or with another first element would turn the whole value
    // into an array.
    return {{"adId", id},
            {"name", "广告" + id},
            {"eventType", eventType},
            {"adImage", "/upload/ad/ad-campus.png"},
            {"redirectorUrl", page}};
}

// Adds the steps that the tests share: showing a filled carousel, leaving and returning, and
// reading the header labels. A failed ASSERT inside these helpers ends only the helper, and the
// test body goes on after it.
class HomeScreenTest : public HomeFixture {
protected:
    // The home screen is not shown here, so that a test can still choose its date, replies and
    // preferences before it launches the app.
    void SetUp() override {
        HomeFixture::SetUp();
        m_standIns = std::make_unique<FeatureStandIn::Registration>();
    }
    // Shows the home screen and waits for the carousel of count adverts.
    void showCarousel(std::size_t count) {
        showHome();
        // Waits for the list and the scroll view together, as either alone would let a test go on
        // with a carousel that is only half there. On a timeout the view tree is printed.
        ASSERT_TRUE(waitFor([&] {
            return home().adsArr().size() == count && home().topScrollView() != nullptr;
        })) << driver->dump();
    }
    // Finds leftovers of an earlier carousel: if a rebuild kept the old page indicator, the count
    // would be 2. Only direct children of the container are looked at.
    std::size_t pageControlsInContainer() const {
        std::size_t count = 0;
        // The cast gives null for views of other classes, so the comparison adds 1 for a page
        // indicator and 0 for the rest.
        for (const auto& view : home().container()->subviews())
            count += dynamic_cast<platform::PageControl*>(view.get()) != nullptr;
        return count;
    }
    // Pushes a screen over the home screen, then goes back to it.
    void leaveHome() {
        pressHomeButton("history");
        // A new controller on top of the stack is not enough. The wait also asks that it has
        // appeared, so that the caller does not go on in the middle of the transition.
        ASSERT_TRUE(waitFor([&] { return top() != &home() && top()->isAppeared(); }));
    }
    // Undoes leaveHome. It goes back a single step, so it needs exactly one screen above the home
    // screen; with two the wait would run out.
    void comeBack() {
        drive("back");
        ASSERT_TRUE(waitFor([&] { return top() == &home() && home().isAppeared(); }));
    }
    // The main tab strip sits at the bottom of the home screen's view.
    bool stripAtBottom() const {
        // The frame is in the coordinates of the strip's superview, so the parent is checked
        // before the bottom edge is compared with the home view's height. The null check comes
        // first because there may be no strip.
        const auto strip = gMainTabSegment();
        return strip && strip->superview() == home().view().get() &&
               strip->frame().y + strip->frame().height == home().view()->bounds().height;
    }
    // Compares the three header labels at once. A label that can't be found reads as "(hidden)",
    // so an expected "" matches only a label that is there and empty; the "in progress" case below
    // relies on this for its last two labels.
    bool labelsRead(const std::string& remain, const std::string& days, const std::string& day) {
        auto text = [&](const char* name) {
            auto label =
                std::dynamic_pointer_cast<platform::Label>(driver->find(std::string("@") + name));
            return label ? label->text() : std::string("(hidden)");
        };
        return text("remainLabel") == remain && text("countdownLabel") == days &&
               text("dayLabel") == day;
    }

    // Declared in the derived class, so it lives through the test body and TearDown and is
    // destroyed before the members of the base fixtures.
    std::unique_ptr<FeatureStandIn::Registration> m_standIns;
};

// The countdown turns at midnight in the device's zone, whichever zone that is.
TEST(HomeCountdown, TurnsAtMidnightAroundTheDay) {
    // A wall clock time in the device's zone and the days left until 2014-10-10. The count goes by
    // calendar dates and not by spans of 24 hours: one second before midnight on the 8th gives 2,
    // and midnight itself gives 1. After the day it goes negative.
    struct Case {
        const char* local;
        int days;
    };
    const Case cases[] = {
        {"2014-10-08 23:59:59", 2}, {"2014-10-09 00:00:00", 1},  {"2014-10-09 00:00:01", 1},
        {"2014-10-09 23:59:59", 1}, {"2014-10-10 00:00:00", 0},  {"2014-10-10 00:00:01", 0},
        {"2014-10-10 23:59:59", 0}, {"2014-10-11 00:00:00", -1}, {"2014-10-11 00:00:01", -1},
    };
    // The second field is the countdown expected at one fixed instant. At 16:00 UTC it is 00:00 on
    // the 10th in Shanghai, which gives 0, and 12:00 on the 9th in New York, which gives 1.
    struct Zone {
        const char* name;
        int atShanghaiMidnight;
    };
    // 2014-10-09 16:00:00 UTC: the day has begun in Shanghai, not yet in New York.
    constexpr double kShanghaiMidnight = 1412870400;
    for (const Zone zone : {Zone{.name = "Asia/Shanghai", .atShanghaiMidnight = 0},
                            Zone{.name = "America/New_York", .atShanghaiMidnight = 1}}) {
        // Declared before the formatter, so the zone is in force when the formatter is made and
        // until after it is gone. Both are made again for the next zone.
        const DeviceZone device(zone.name);
        const platform::DateFormatter local("yyyy-MM-dd HH:mm:ss");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zone.name) + " " + c.local);
            const auto moment = local.dateFromString(c.local);
            ASSERT_TRUE(moment);
            EXPECT_EQ(MainViewController::countdown(*moment), c.days);
        }
        // The cases above are wall clock times and give the same numbers in both zones. This check
        // uses the same instant twice and would fail if the countdown used one fixed zone.
        EXPECT_EQ(MainViewController::countdown(kShanghaiMidnight), zone.atShanghaiMidnight)
            << zone.name;
    }
}

// The first frame is built with the buttons the main page shows on its first screen; the other
// buttons, the plain page's and the adverts request follow the frame.
TEST_F(HomeScreenTest, TheFirstFrameHasTheFirstScreenOfButtonsAndTheRestFollows) {
    // Counts the buttons that are direct children of a page. The result of count_if is signed,
    // which is why the number of features is cast to long before the two are compared.
    const auto buttons = [](const std::shared_ptr<platform::ScrollView>& page) {
        return std::count_if(page->subviews().begin(), page->subviews().end(), [](const auto& v) {
            return dynamic_cast<platform::Button*>(v.get()) != nullptr;
        });
    };
    // The launch steps are written out and the checks follow with no wait between them. A wait
    // would let the deferred work run, and the counts would no longer describe the first frame.
    m_shell = std::make_unique<AppDelegate>();
    m_shell->setWindow(window.get());
    m_shell->showMainView();
    EXPECT_EQ(buttons(home().container()), 12) << "four rows of three above the fold";
    EXPECT_EQ(buttons(home().noAdsContenter()), 0);
    EXPECT_TRUE(requestsTo("/ad/getAds").empty());

    const auto all = static_cast<long>(HomeFeature::all().size());
    // Only the plain page is waited for. The main page is then expected to be complete without a
    // further wait, so its remaining buttons must be added no later than those of the plain page.
    ASSERT_TRUE(waitFor([&] { return buttons(home().noAdsContenter()) == all; }));
    EXPECT_EQ(buttons(home().container()), all);
    EXPECT_TRUE(waitFor([&] { return requestsTo("/ad/getAds").size() == 1; }));
}

// Launched into a window, the app decodes the tab pictures its first frame shows; the others (and
// the bars' picture) follow the frame and change nothing on it.
TEST_F(HomeScreenTest, PicturesTheFirstFrameDoesNotShowFollowItAndChangeNothingOnIt) {
    // The adverts answer, which changes the screen, waits till the end.
    m_main.on("/corvane/ad/getAds", [this](const RecordedRequest&) {
        m_main.holdUntilReleased();
        return Reply::json(R"({"success":1,"code":"0000","msg":"","items":[]})");
    });
    m_shell = std::make_unique<AppDelegate>();
    m_shell->setWindow(window.get());
    ASSERT_TRUE(
        m_shell->didFinishLaunchingWithOptions(platform::Application::shared(), json::object()));
    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    const auto& tabs = strip->buttons();
    ASSERT_EQ(tabs.size(), 4u);
    // Tells for each tab, in order, whether its picture for the given state is already there.
    const auto pictures = [&](unsigned state) {
        std::vector<bool> decoded;
        for (const auto& tab : tabs)
            decoded.push_back(!tab->imageForState(state).isNull());
        return decoded;
    };
    // The first tab is selected and the other three are not. The first frame thus needs the
    // selected picture of tab 0 and the normal pictures of tabs 1 to 3, and the opposite four are
    // left for later.
    EXPECT_EQ(pictures(platform::StateSelected), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(pictures(platform::StateNormal), (std::vector<bool>{false, true, true, true}));
    const std::string firstFrame = window->screenshot().pngData();

    // A held request shows that the work after the frame has begun, and settle lets the rest of it
    // finish. The answer itself is still held, so it can't be what changes the screen.
    ASSERT_TRUE(m_main.waitForHeld(1)) << "the adverts are asked for after the first frame";
    platform::UIDriver::settle();
    EXPECT_EQ(pictures(platform::StateSelected), std::vector<bool>(4, true));
    EXPECT_EQ(pictures(platform::StateNormal), std::vector<bool>(4, true));
    // The picture is read from a bar made on the spot, so it has to come from something that new
    // bars share and not from a bar already on screen.
    EXPECT_FALSE(platform::NavigationBar().backgroundImage().isNull());
    // Compares the PNG bytes, so a single changed pixel fails. The comparison is inside
    // EXPECT_TRUE to keep two binary strings out of the failure message.
    EXPECT_TRUE(window->screenshot().pngData() == firstFrame) << "the home screen changed";
    // The handler is still blocked in holdUntilReleased and has to be let go before the test ends.
    m_main.release();
}

// Takes one carousel through a full turn, a stop and a restart. No reply is set here, so the three
// adverts are the ones the fixture's service gives by default.
TEST_F(HomeScreenTest, AdvertsFromTheServiceTurnInTheCarouselWhileShown) {
    showCarousel(3);
    EXPECT_TRUE(homeStack().isNavigationBarHidden());
    EXPECT_FALSE(home().container()->isHidden());
    EXPECT_TRUE(home().noAdsContenter()->isHidden());
    drive("expect @topScrollView\nexpect @advert0\nexpect-not @topImageView");
    ASSERT_TRUE(home().pageControl());
    EXPECT_EQ(home().pageControl()->numberOfPages(), 3);
    // Three pages side by side, each as wide as the screen: 3 times 320 is 960.
    EXPECT_EQ(home().topScrollView()->contentSize(), (platform::Size{960, 206}));
    EXPECT_TRUE(waitFor([&] { return !requestsTo("/upload/ad/ad-library.png").empty(); }))
        << "the pictures come from the main service base";

    // The timer moves on from its own count: pages 1, 2, 0.
    for (long page : {1L, 2L, 0L}) {
        // The count, the scroll offset and the page indicator must agree, and they are waited for
        // together as they need not change at the same moment. Page 2 sits at offset 640, and the
        // round after it wraps to page 0 at offset 0.
        ASSERT_TRUE(waitFor([&] {
            return home().timeCount() == page &&
                   home().topScrollView()->contentOffset().x == double(page) * 320 &&
                   home().pageControl()->currentPage() == page;
        })) << page;
    }

    // Leaving the screen stops the carousel; coming back asks again and starts on page 0.
    leaveHome();
    EXPECT_FALSE(homeStack().isNavigationBarHidden());
    const long stopped = home().timeCount();
    ASSERT_TRUE(test::runTimersDueWithin(5)); // a round of the carousel, were it running
    EXPECT_EQ(home().timeCount(), stopped);
    comeBack();
    // The requests were not cleared since the launch, so the one sent on return is the second. The
    // list is waited for separately because it fills only when the answer has been handled.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/ad/getAds").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return home().adsArr().size() == 3; }));
    EXPECT_EQ(pageControlsInContainer(), 1u) << "the rebuilt carousel has one page indicator";
    EXPECT_EQ(home().pageControl()->currentPage(), 0);
}

// The navigation bar is shown on the pushed screens and hidden on the home screen. After each way
// of leaving, the carousel must be back at the very top and not lower down by the height of a bar.
TEST_F(HomeScreenTest, BackOnTheHomeScreenTheCarouselStartsAtTheTop) {
    showCarousel(3);
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {.name = "a tile's screen", .leave = [&] { drive("tap @menu1001\nwait \"岚大新闻\""); }},
        {.name = "the user centre", .leave = [&] { drive("tap @menu1002\nwait @loginBtn"); }},
        {.name = "two screens at once",
         .leave =
             [&] {
                 // The second press follows at once, without waiting for the first screen to
                 // appear.
                 pressHomeButton("history");
                 pressHomeButton("history");
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        ASSERT_TRUE(waitFor([&] { return top() != &home() && top()->isAppeared(); }));
        EXPECT_FALSE(homeStack().isNavigationBarHidden());
        // With two screens pushed the stack is three deep and one step back would not reach the
        // home screen, so it pops to the root. The depth is read from the stack and not taken from
        // the case.
        if (homeStack().viewControllers().size() > 2)
            homeStack().popToRootViewControllerAnimated(true);
        else
            drive("back");
        ASSERT_TRUE(waitFor([&] { return top() == &home() && home().isAppeared(); }));
        platform::UIDriver::settle();
        ASSERT_TRUE(home().topScrollView());
        // The frame is converted out of the container, so a container that was itself moved or
        // scrolled shows up here, even though the carousel's frame inside it is unchanged.
        EXPECT_EQ(home().container()->convertRect(home().topScrollView()->frame(), nullptr),
                  (platform::Rect{0, 0, 320, 206}));
        EXPECT_EQ(home().view()->frame(), (platform::Rect{0, 0, 320, 568}));
        EXPECT_TRUE(stripAtBottom());
        drive("expect @topScrollView");
    }
}

// The date decides first and the adverts second. Before the day the countdown is shown even when
// adverts arrive: on 2014-10-01 there are 10 - 1 = 9 days left, which is the "9" in the label.
// From the day on, the header depends on whether the answer has adverts, has none or fails.
TEST_F(HomeScreenTest, TheHeaderFollowsTheCountdownAndTheAdverts) {
    const json three = json::array({advert("1", "1"), advert("2", "2"), advert("3", "3")});
    struct Case {
        const char* name;
        const char* today;
        json items; // null: the request fails with a message
        const char* state;
    };
    // A null and an empty array are different cases: the null makes the request fail and keeps the
    // main page, while the empty array is a valid answer and leads to "in progress" or the plain
    // page. An object in place of the array counts as a failure. In the last case three of the
    // four items are not objects, so one advert is left.
    const Case cases[] = {
        {"countdown hides the adverts", "2014-10-01", three, "countdown"},
        {"on the day without adverts", "2014-10-10", json::array(), "in progress"},
        {"on the day with adverts", "2014-10-10", three, "carousel"},
        {"after the day without adverts", "2015-03-01", json::array(), "plain"},
        {"a failed request keeps the main page", "2015-03-01", nullptr, "main page"},
        {"items of the wrong shape fail", "2015-03-01", json{{"adId", "1"}}, "main page"},
        {"only object items count", "2015-03-01", json::array({1, "x", nullptr, advert("9", "1")}),
         "one advert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setToday(c.today);
        if (c.items.is_null())
            m_main.on("/corvane/ad/getAds", [](const RecordedRequest&) {
                return Reply::json(R"({"success":0,"code":"-1001","msg":"广告加载失败"})");
            });
        else
            replyAdverts(c.items);
        showHome();
        const std::string state = c.state;
        if (state == "countdown") {
            EXPECT_TRUE(waitFor([&] { return labelsRead("还有", "9", "天!"); })) << driver->dump();
            EXPECT_FALSE(home().topScrollView());
            EXPECT_TRUE(run("expect @topImageView\nexpect \"爱·岚医\"").ok);
        } else if (state == "in progress") {
            EXPECT_TRUE(waitFor([&] { return labelsRead("进行中...", "", ""); })) << driver->dump();
            // The text reaches from 158 to 158 + 154 = 312, inside the screen's width of 320.
            EXPECT_EQ(driver->find("@remainLabel")->frame(), (platform::Rect{158, 104, 154, 23}));
            EXPECT_FALSE(home().topScrollView());
        } else if (state == "carousel" || state == "one advert") {
            const std::size_t count = state == "carousel" ? 3 : 1;
            EXPECT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
            EXPECT_EQ(home().adsArr().size(), count);
            // A single advert has nothing to page through and gets no page indicator.
            EXPECT_EQ(pageControlsInContainer(), count == 1 ? 0u : 1u);
            EXPECT_TRUE(run("expect-not @topImageView").ok);
            EXPECT_TRUE(stripAtBottom());
            if (count == 1) {
                // One page: the timer keeps it in place.
                ASSERT_TRUE(test::runPosted()); // the first round runs at once
                EXPECT_EQ(home().timeCount(), 0);
                EXPECT_EQ(home().topScrollView()->contentOffset().x, 0);
            }
        } else if (state == "plain") {
            EXPECT_TRUE(waitFor([&] { return !home().noAdsContenter()->isHidden(); }));
            EXPECT_TRUE(home().container()->isHidden());
            EXPECT_FALSE(homeStack().isNavigationBarHidden());
            EXPECT_EQ(home().title(), "爱·岚医");
            EXPECT_TRUE(run("expect \"爱·岚医\"\nexpect @noAdsContenter").ok);
            EXPECT_TRUE(stripAtBottom());
        } else {
            // The failed request is expected to show 登录异常 and not the msg from its own reply. For
            // items of the wrong shape no toast is checked, so the arrival of the request is what
            // is waited for.
            if (c.items.is_null())
                EXPECT_TRUE(waitFor([] { return toast() == "登录异常"; }));
            else
                EXPECT_TRUE(waitFor([&] { return !requestsTo("/ad/getAds").empty(); }));
            // The checks below also hold before the answer is handled, so they mean something only
            // after the pending work has run.
            platform::UIDriver::settle();
            EXPECT_FALSE(home().container()->isHidden());
            EXPECT_TRUE(home().noAdsContenter()->isHidden());
            EXPECT_FALSE(home().topScrollView());
        }
        // Requests left from this pass would at once satisfy the next pass's wait for an advert
        // request, so they are cleared together with the shell.
        m_shell.reset();
        m_main.clearRequests();
    }
}

// The three adverts have one event type each. The number given to eventAction is the position in
// the list and not the advert's id, so 0 is the advert with id "1".
TEST_F(HomeScreenTest, AdvertTapsOpenTheirPageOrThePictures) {
    replyAdverts(json::array({advert("1", "1", m_main.url("/pages/ad/anniversary.html")),
                              advert("2", "2"), advert("3", "3")}));
    showCarousel(3);

    // A page needs a signed-in user.
    home().eventAction(0);
    EXPECT_EQ(toast(), "需要登录后才能查看哦~");
    platform::UIDriver::settle();
    auto* centre = dynamic_cast<MsgViewController*>(top());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->flag(), "1");
    homeStack().popToRootViewControllerAnimated(false);
    platform::UIDriver::settle();

    // Signed in: the user's data goes percent-encoded into the address.
    signInAs("2010110101");
    // Returning to the home screen empties the list and asks for the adverts again. Without this
    // wait the tap could meet an empty list and do nothing.
    ASSERT_TRUE(waitFor([&] { return home().adsArr().size() == 3; }));
    drive("tap @advert0");
    platform::UIDriver::settle();
    auto* page = dynamic_cast<HtmlViewerController*>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "广告1");
    ASSERT_TRUE(waitFor([&] { return !requestsAt("/pages/ad/anniversary.html").empty(); }));
    const auto opened = requestsAt("/pages/ad/anniversary.html").front();
    EXPECT_EQ(opened.queryValue("userId"), "10001");
    EXPECT_EQ(opened.queryValue("userAcc"), "2010110101");
    EXPECT_EQ(opened.queryValue("userName"), "林晓岚");
    // The time of day varies, so only its surroundings are checked. The date and the space after
    // it take 11 characters, and the eight of HH:mm:ss bring the position to 19, where the zone
    // starts.
    EXPECT_EQ(opened.queryValue("t").value_or("").substr(0, 11), "2015-03-01 ");
    EXPECT_EQ(opened.queryValue("t").value_or("").substr(19), " +0000") << "in UTC";
    homeStack().popToRootViewControllerAnimated(false);
    platform::UIDriver::settle();

    // Pictures: the viewer over the window at the tapped one; a tap closes it.
    ASSERT_TRUE(waitFor([&] { return home().adsArr().size() == 3; }));
    // The viewer is looked up right after the call, with no settle between, so it has to be on the
    // window by the time eventAction returns.
    home().eventAction(1);
    auto viewer = std::dynamic_pointer_cast<PictureViewer>(driver->find("@pictureViewer"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentIndex(), 1u);
    drive("tap @picture1");
    EXPECT_FALSE(driver->find("@pictureViewer"));

    // Other event types and indexes outside the list do nothing.
    const std::size_t depth = homeStack().viewControllers().size();
    // Index 2 is the advert with event type "3", 3 is one past the end of the list and -1 is
    // before its start.
    for (long index : {2L, 3L, -1L})
        home().eventAction(index);
    platform::UIDriver::settle();
    EXPECT_EQ(homeStack().viewControllers().size(), depth);
    EXPECT_FALSE(driver->find("@pictureViewer"));
}

// An advert whose link is no web address opens the page screen with its failure toast and loads
// nothing: a local file or a data address shows none of its content.
TEST_F(HomeScreenTest, AdvertLinksThatAreNoWebAddressShowNoContent) {
    // The file really exists and its title and body are easy to recognise. If its text is absent,
    // the link was refused; a missing file would prove nothing.
    const auto local = platform::Paths::temporary() / "local.html";
    ASSERT_TRUE(platform::writeFileAtomically(
        local, "<html><head><title>本地文件</title></head><body>本地文件</body></html>"));
    // Signed out, a tap on this kind of advert would lead to the user centre and never reach the
    // link.
    signInAs("2010110101");
    // The file scheme comes in both letter cases, so a comparison that minds case would let one
    // through. The data and javascript links could set the title without any request. The last one
    // is a path with no scheme or host, although the same path opens in the test above when it is
    // given as a full address.
    const std::string links[] = {
        "file://" + local.string(),
        "FILE://" + local.string(),
        "data:text/html,<title>本地文件</title>",
        "javascript:document.title='本地文件'",
        "/pages/ad/anniversary.html",
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link);
        // Every pass expects the same failure text, so a toast left from the pass before would
        // satisfy the wait below.
        platform::ToastOverlay::clearShownStatuses();
        replyAdverts(json::array({advert("1", "1", link)}));
        showCarousel(1);
        drive("tap @advert0");
        platform::UIDriver::settle();
        auto* page = dynamic_cast<HtmlViewerController*>(top());
        ASSERT_TRUE(page);
        // A reference and not a copy, so the wait sees toasts that are added while it polls.
        const auto& shown = platform::ToastOverlay::shownStatuses();
        EXPECT_TRUE(waitFor([&] {
            return std::find(shown.begin(), shown.end(), HtmlViewerController::kFailureText) !=
                   shown.end();
        }));
        // There is no event to wait for when nothing is loaded, so the loop runs a little longer
        // to give an unwanted load the time to show.
        platform::RunLoop::runFor(0.2);
        EXPECT_EQ(page->web()->url(), "");
        EXPECT_NE(page->web()->pageTitle(), "本地文件");
        EXPECT_TRUE(run("expect-not \"本地文件\"").ok);
        m_shell.reset();
    }
}

// Between the request and its answer the list is empty while the old carousel may still send taps
// and timer rounds. Both are called by hand here and must change neither the stack nor the page.
TEST_F(HomeScreenTest, TapsAndTicksWhileTheAdvertsAreReplacedDoNothing) {
    // From now on every advert answer waits: an empty list once released.
    auto holding = std::make_shared<std::atomic<bool>>(false);
    // The handler blocks while the test goes on, so the two run on different threads and the flag
    // is atomic. It is shared because the handler stays registered with the service after this
    // function's locals are gone.
    m_main.on("/corvane/ad/getAds", [this, holding](const RecordedRequest&) {
        if (*holding)
            m_main.holdUntilReleased();
        return Reply::json(
            *holding
                ? R"({"success":1,"code":"0000","msg":"","items":[]})"
                : json{{"success", 1}, {"items", json::array({advert("1", "1"), advert("2", "1")})}}
                      .dump());
    });
    showCarousel(2);
    signInAs("2010110101");
    *holding = true;
    // Coming back empties the list and asks again.
    leaveHome();
    comeBack();
    ASSERT_TRUE(m_main.waitForHeld(1));
    EXPECT_TRUE(home().adsArr().empty());
    // Taken before the tap and the tick, so the checks compare with the state at this point and
    // need no fixed numbers.
    const std::size_t depth = homeStack().viewControllers().size();
    const long page = home().timeCount();
    home().eventAction(0);
    home().scrollTimer();
    ASSERT_TRUE(test::runPosted());
    EXPECT_EQ(homeStack().viewControllers().size(), depth);
    EXPECT_EQ(home().timeCount(), page);
    // The empty answer after the day gives the plain page.
    EXPECT_TRUE(waitFor([&] {
        // Called in each poll and not once before the wait, so that a request that comes to be
        // held after the first release is let go as well.
        m_main.release();
        return !home().noAdsContenter()->isHidden();
    }));
    EXPECT_TRUE(home().container()->isHidden());
}

// Adverts that arrive after another screen was pushed leave that screen's bar alone.
TEST_F(HomeScreenTest, AdvertsArrivingUnderAPushedScreenKeepItsBar) {
    m_main.on("/corvane/ad/getAds", [this](const RecordedRequest&) {
        m_main.holdUntilReleased();
        return Reply::json(
            json{{"success", 1}, {"items", json::array({advert("1", "1"), advert("2", "1")})}}
                .dump());
    });
    showHome();
    ASSERT_TRUE(m_main.waitForHeld(1));
    homeStack().pushViewController(std::make_shared<platform::ViewController>(), false);
    // The bar must be showing before the answer comes, or the check after it would prove nothing.
    ASSERT_FALSE(homeStack().isNavigationBarHidden());
    m_main.release();
    // Once the list has two adverts, the covered home screen has handled the answer, and the bar
    // is not checked too early.
    ASSERT_TRUE(waitFor([&] { return home().adsArr().size() == 2; }));
    EXPECT_FALSE(homeStack().isNavigationBarHidden());
    // Hiding the bar is only put off: it has to happen when the home screen is on top again.
    homeStack().popViewControllerAnimated(false);
    EXPECT_TRUE(waitFor([&] { return homeStack().isNavigationBarHidden(); }));
}

// An upload is tried once. The record is marked as posted even when the service answers 503, so a
// failure does not lead to a new try.
TEST_F(HomeScreenTest, APendingCrashRecordIsPostedOnceAndMarked) {
    struct Case {
        const char* name;
        // The stored ISPOSTED value; nullopt means that the key is absent.
        std::optional<std::string> posted;
        bool serviceUp;
        std::size_t uploads;
    };
    const Case cases[] = {
        {"pending record", "NO", true, 1},
        {"failed upload still marks it", "NO", false, 1},
        {"already posted", "YES", true, 0},
        {"no record", std::nullopt, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is stored in all four cases, so ISPOSTED alone decides: "NO" sends it, while
        // "YES" or no value sends nothing.
        platform::Preferences::standard().setObject(
            "CRASHDIC", json{{"exceptionName", "SIGSEGV"}, {"osVersion", 7}});
        if (c.posted)
            platform::Preferences::standard().setString("ISPOSTED", *c.posted);
        else
            platform::Preferences::standard().removeObjectForKey("ISPOSTED");
        if (!c.serviceUp)
            m_main.on("/corvane/sys/common/app/crash/log",
                      [](const RecordedRequest&) { return Reply::text("down", 503); });
        showHome();
        // For the cases without an upload the next wait is true from the start, since any size is
        // at least 0. This one gives a wrong upload the time to turn up.
        ASSERT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
        EXPECT_TRUE(
            waitFor([&] { return requestsTo("/sys/common/app/crash/log").size() >= c.uploads; }));
        const auto uploads = requestsTo("/sys/common/app/crash/log");
        // The wait accepts more uploads than expected, so the exact number is checked here and a
        // record that is sent twice fails.
        ASSERT_EQ(uploads.size(), c.uploads);
        if (c.uploads == 1) {
            EXPECT_EQ(body(uploads[0])["exceptionName"], "SIGSEGV");
            // Stored as the number 7, but expected in the request as text.
            EXPECT_EQ(body(uploads[0])["osVersion"], "7");
            EXPECT_TRUE(waitFor([] {
                return platform::Preferences::standard().stringForKey("ISPOSTED") == "YES";
            }));
            // A second object reads the same file, so the mark must be on disk and not just in the
            // memory of the shared one.
            platform::Preferences reread(platform::Preferences::standard().file());
            EXPECT_EQ(reread.stringForKey("ISPOSTED"), "YES") << "written at once";
        } else {
            // Both sides are optional, so this also checks that an absent key stays absent.
            EXPECT_EQ(platform::Preferences::standard().stringForKey("ISPOSTED"), c.posted);
        }
        m_shell.reset();
        m_main.clearRequests();
    }
}

// The launch alone asks for no menu, so the first menu request must come from the return to the
// foreground. The second half posts the notification without the app delegate, which shows that
// the notification by itself is enough.
TEST_F(HomeScreenTest, ReturningToTheForegroundAsksForTheMenu) {
    showHome();
    EXPECT_TRUE(requestsTo("/app/menu/index").empty());
    m_shell->applicationWillEnterForeground(platform::Application::shared());
    ASSERT_TRUE(waitFor([&] { return requestsTo("/app/menu/index").size() == 1; }));
    // Without this the request from the first half would satisfy the last wait.
    m_main.clearRequests();
    platform::NotificationCenter::defaultCenter().post("APP_ENTER_FOREGROUND");
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/app/menu/index").empty(); }));
}

} // namespace
} // namespace test
