#include "tests/support/ScreenTest.h"

#include "PXLibrary/PXFadeImageView.h"
#include "PXLibrary/PXFileManager.h"
#include "PXLibrary/PXImageManager.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/standalone/PXFadeButton.h"
#include "PXLibrary/standalone/PXZoomScrollView.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/TestPictures.h"

#include <atomic>
#include <vector>

using namespace platform;

namespace {

std::shared_ptr<PXImageOption> optionFor(const std::string& url) {
    auto option = std::make_shared<PXImageOption>();
    option->setUrl(url);
    option->setKey(PXUtil::hashString(url));
    return option;
}

// Puts the results of both delegate interfaces into one list, so heardFrom can wait for an image
// view or a button. The sender is not kept, so a test that must tell two views apart gives each
// its own Heard.
class Heard final : public PXFadeImageViewDelegate, public PXFadeButtonDelegate {
public:
    void fetchPXImageFinished(bool finished) override { results.push_back(finished); }
    void fetchPXImageFinished(PXFadeButton&, bool finished) override {
        results.push_back(finished);
    }
    std::vector<bool> results;
};

class FadeImageViewTest : public ScreenTest {
protected:
    // The base class runs first because window is used at the end. Both the files and the shared
    // manager are renewed: a picture left in either would be served without a request and spoil
    // the request counts.
    void SetUp() override {
        ScreenTest::SetUp();
        PXFileManager().clearCachedImages();
        PXImageManager::setSharedInstance(std::make_unique<PXImageManager>());
        standin.on("/wide.png", [](const auto&) { return test::pngReply(60, 30); });
        standin.on("/square.png", [](const auto&) { return test::pngReply(24, 24); });
        standin.on("/slow.png", [this](const auto&) {
            // Counted before the handler blocks, so the number already includes requests that are
            // still being held.
            ++slowAsked;
            standin.holdUntilReleased();
            return test::pngReply(50, 10);
        });
        standin.on("/page.html", [](const auto&) { return test::Reply::text("<html></html>"); });
        screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
    }
    void TearDown() override {
        standin.stop();
        views.clear();
        screen.reset();
        ScreenTest::TearDown();
        PXImageManager::setSharedInstance(nullptr);
    }
    std::shared_ptr<PXFadeImageView> makeView(Heard& heard) {
        auto view = std::make_shared<PXFadeImageView>(Rect{10, 10, 100, 80});
        view->setPxImgDelegate(&heard);
        screen->view()->addSubview(view);
        // Keeps the view alive until TearDown, whatever the test does with its own pointer.
        views.push_back(view);
        return view;
    }
    // Waits for at least count results and gives up with false after 10 seconds. One result too
    // many passes here, which is why the tests compare the whole list afterwards.
    static bool heardFrom(const Heard& heard, std::size_t count) {
        return RunLoop::runUntil([&] { return heard.results.size() >= count; }, 10);
    }

    test::HttpStandin standin;
    // Atomic because the handler raises it on another thread than the test's: the test goes on
    // while the handler is blocked.
    std::atomic<int> slowAsked{0};
    std::shared_ptr<ViewController> screen;
    std::vector<std::shared_ptr<View>> views;
};

TEST_F(FadeImageViewTest, ADownloadFadesInAndTheCachedPictureShowsAtOnce) {
    Heard first;
    auto view = makeView(first);
    view->fetchPXImage(optionFor(standin.url("/wide.png")));
    ASSERT_TRUE(heardFrom(first, 1));
    EXPECT_EQ(first.results, std::vector<bool>{true});
    EXPECT_TRUE(view->loadFinished());
    EXPECT_EQ(view->image().size(), (Size{60, 30}));
    // The result may be heard while the picture is still fading in, so the final alpha is read
    // only after settling.
    UIDriver::settle();
    EXPECT_EQ(view->alpha(), 1);

    // From memory now: no second request, shown without waiting for a delivery.
    Heard second;
    auto again = makeView(second);
    again->fetchPXImage(optionFor(standin.url("/wide.png")));
    ASSERT_TRUE(heardFrom(second, 1));
    EXPECT_EQ(second.results, std::vector<bool>{true});
    EXPECT_EQ(again->image().size(), (Size{60, 30}));
    EXPECT_FALSE(again->option()) << "the option is dropped once the fetch has asked";
    EXPECT_EQ(standin.requests().size(), 1u);
}

TEST_F(FadeImageViewTest, RefusedAddressesEndTheFetchWithNoAndNoDownload) {
    for (const std::string url : {"", "http", "ftp://127.0.0.1/a.png"}) {
        SCOPED_TRACE(url);
        Heard heard;
        auto view = makeView(heard);
        view->fetchPXImage(optionFor(url));
        ASSERT_TRUE(heardFrom(heard, 1));
        EXPECT_EQ(heard.results, std::vector<bool>{false});
        // For the image view a refused address counts as a finished load. A failed download does
        // not, and neither does a refused address on the button.
        EXPECT_TRUE(view->loadFinished());
        EXPECT_TRUE(view->image().isNull());
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(FadeImageViewTest, AFailedDownloadReportsNoAndKeepsThePicture) {
    Heard heard;
    auto view = makeView(heard);
    // No route serves an 8 x 8 picture, so this size after a failure shows that the old picture
    // was neither replaced nor cleared.
    view->setImage(test::picture(8, 8));
    // One path answers with a page that is no picture, the other has no route at all; both must
    // end the same way.
    for (const char* path : {"/page.html", "/missing.png"}) {
        SCOPED_TRACE(path);
        // Without this the second round's wait would be satisfied at once by the first round's
        // result.
        heard.results.clear();
        view->fetchPXImage(optionFor(standin.url(path)));
        ASSERT_TRUE(heardFrom(heard, 1));
        EXPECT_EQ(heard.results, std::vector<bool>{false});
        EXPECT_FALSE(view->loadFinished());
        EXPECT_EQ(view->image().size(), (Size{8, 8}));
    }
}

TEST_F(FadeImageViewTest, AReusedViewShowsOnlyTheLastPictureItAskedFor) {
    Heard reused;
    Heard other;
    auto view = makeView(reused);
    auto waiting = makeView(other);
    view->fetchPXImage(optionFor(standin.url("/slow.png")));
    waiting->fetchPXImage(optionFor(standin.url("/slow.png")));
    // Two views have asked, but one held request is all there is to wait for, since they share the
    // download.
    ASSERT_TRUE(standin.waitForHeld(1));

    // The new ask must take this view off the list for /slow.png, while that download goes on for
    // the other view.
    view->fetchPXImage(optionFor(standin.url("/square.png")));
    ASSERT_TRUE(heardFrom(reused, 1));
    EXPECT_EQ(view->image().size(), (Size{24, 24}));

    standin.release();
    // The other view hearing its picture proves that the slow download has landed. Only then does
    // the silence of the reused view mean anything.
    ASSERT_TRUE(heardFrom(other, 1));
    UIDriver::settle();
    EXPECT_EQ(other.results, std::vector<bool>{true});
    EXPECT_EQ(waiting->image().size(), (Size{50, 10})) << "the earlier download still serves";
    EXPECT_EQ(reused.results, std::vector<bool>{true}) << "the late picture is not heard";
    EXPECT_EQ(view->image().size(), (Size{24, 24}));
    EXPECT_EQ(slowAsked, 1);
}

TEST_F(FadeImageViewTest, CancelStopsWaitingWithoutCancellingTheSharedDownload) {
    Heard cancelled;
    Heard other;
    auto view = makeView(cancelled);
    auto waiting = makeView(other);
    view->fetchPXImage(optionFor(standin.url("/slow.png")));
    waiting->fetchPXImage(optionFor(standin.url("/slow.png")));
    ASSERT_TRUE(standin.waitForHeld(1));
    UIDriver::settle();
    view->cancel();
    // Cancelling also lets go of the delegate, so a view used again after cancel needs its
    // delegate set again to be heard.
    EXPECT_FALSE(view->pxImgDelegate());

    standin.release();
    // As the other view has been served by now, the empty result list below cannot just be a
    // download that is still under way.
    ASSERT_TRUE(heardFrom(other, 1));
    UIDriver::settle();
    EXPECT_EQ(waiting->image().size(), (Size{50, 10}));
    EXPECT_TRUE(view->image().isNull());
    EXPECT_TRUE(cancelled.results.empty());
}

TEST_F(FadeImageViewTest, PicturesChangeByFadingOutAndIn) {
    struct Step {
        Image image;
        bool animate;
        Size shownAtOnce; // (0, 0): none
        Size shownAfter;
    };
    const Image a = test::picture(10, 10);
    const Image b = test::picture(20, 20);
    const Image c = test::picture(30, 30);
    // The steps build on each other, so their order matters. In the second one the 10 x 10 picture
    // left by the first still shows right after the call, and 20 x 20 appears once the fade out is
    // over; in the third 30 x 30 replaces it within the call.
    const std::vector<Step> steps{
        {a, false, {10, 10}, {10, 10}}, // the first picture is set and fades in whatever
        {b, true, {10, 10}, {20, 20}},  // fades out first, then the new one fades in
        {c, false, {30, 30}, {30, 30}}, // without animation: at once
    };

    auto view = std::make_shared<PXFadeImageView>(Rect{0, 0, 50, 50});
    auto button = std::make_shared<PXFadeButton>(Rect{0, 60, 50, 50});
    // A foreground picture that is there only to be cleared when the first background picture is
    // set; the check after the loop looks for that.
    button->setImage(test::picture(4, 4), StateNormal);
    screen->view()->addSubview(view);
    screen->view()->addSubview(button);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        view->setImage(step.image, step.animate);
        button->setImage(step.image, step.animate);
        EXPECT_EQ(view->image().size(), step.shownAtOnce);
        EXPECT_EQ(button->backgroundImageForState(StateNormal).size(), step.shownAtOnce);
        UIDriver::settle();
        EXPECT_EQ(view->image().size(), step.shownAfter);
        EXPECT_EQ(button->backgroundImageForState(StateNormal).size(), step.shownAfter);
        EXPECT_EQ(view->alpha(), 1);
        EXPECT_EQ(button->alpha(), 1);
    }
    EXPECT_TRUE(button->imageForState(StateNormal).isNull())
        << "the first background picture clears the foreground one";

    // Switching the view's animation off outweighs the argument of the call: asked to animate, it
    // shows 10 x 10 at once instead of keeping 30 x 30 until a fade out ends.
    view->setAnimateShow(false);
    view->setImage(a, true);
    EXPECT_EQ(view->image().size(), (Size{10, 10}));
}

// What a reused cell does: the view of a row with a picture on its way is given the next row's
// picture, or none. The picture given shows (none at once, even while fading) and the late
// download of the row before never does; for the image view and the button alike.
TEST_F(FadeImageViewTest, APictureGivenReplacesTheFetchUnderWayAndNoneClearsAtOnce) {
    Heard viewHeard;
    Heard buttonHeard;
    Heard otherHeard;
    auto view = makeView(viewHeard);
    auto other = makeView(otherHeard); // waits for the same download, so its landing shows
    auto button = std::make_shared<PXFadeButton>(Rect{0, 100, 80, 40});
    button->setPxImgDelegate(&buttonHeard);
    screen->view()->addSubview(button);
    views.push_back(button);
    const auto shown = [&] {
        return std::pair{view->image().size(), button->backgroundImageForState(StateNormal).size()};
    };
    const Image placeholder = test::picture(6, 6);
    // The empty picture is given with animation on, to show that clearing does not wait for a fade
    // out as a change of pictures does.
    const struct {
        const char* name;
        Image next;
        bool animate;
    } cases[] = {{"no picture", Image(), true}, {"a placeholder", placeholder, false}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a settled 8 x 8 picture, so what is left of the round before
        // cannot pass for the expected result.
        view->setImage(test::picture(8, 8), false);
        button->setImage(test::picture(8, 8), false);
        UIDriver::settle();
        // The round number makes a new address and so a new key. With one address for both rounds,
        // the second would find 50 x 10 in memory, no request would be held and the wait below
        // would fail.
        const std::string url = standin.url("/slow.png?round=" + std::to_string(++round));
        otherHeard.results.clear();
        view->fetchPXImage(optionFor(url));
        button->fetchPXImage(optionFor(url));
        other->fetchPXImage(optionFor(url));
        ASSERT_TRUE(standin.waitForHeld(1));
        view->setImage(c.next, c.animate);
        button->setImage(c.next, c.animate);
        // Checked while the download is still held, so this is the effect of setImage alone.
        EXPECT_EQ(shown(), std::pair(c.next.size(), c.next.size()));
        standin.release();
        ASSERT_TRUE(heardFrom(otherHeard, 1));
        UIDriver::settle();
        EXPECT_EQ(other->image().size(), (Size{50, 10}));
        EXPECT_EQ(shown(), std::pair(c.next.size(), c.next.size())) << "the late download";
        // These lists are not cleared between the rounds: being replaced by a given picture must
        // report nothing, neither success nor failure, in either of them.
        EXPECT_TRUE(viewHeard.results.empty());
        EXPECT_TRUE(buttonHeard.results.empty());
    }

    // Overlapping changes end with the last picture, and an empty one during a fade clears.
    view->setImage(test::picture(10, 10), true);
    view->setImage(test::picture(20, 20), true);
    view->setImage(test::picture(30, 30), true);
    UIDriver::settle();
    EXPECT_EQ(view->image().size(), (Size{30, 30}));
    EXPECT_EQ(view->alpha(), 1);
    view->setImage(test::picture(40, 40), true);
    view->setImage(Image(), true);
    EXPECT_TRUE(view->image().isNull());
    UIDriver::settle();
    EXPECT_TRUE(view->image().isNull()) << "the fade's end sets no older picture";
    EXPECT_EQ(view->alpha(), 1);
}

TEST_F(FadeImageViewTest, AFadingButtonShowsTheDownloadAsItsBackground) {
    Heard heard;
    auto button = std::make_shared<PXFadeButton>(Rect{0, 0, 80, 40});
    button->setPxImgDelegate(&heard);
    screen->view()->addSubview(button);
    button->fetchPXImage(optionFor(standin.url("/wide.png")));
    ASSERT_TRUE(heardFrom(heard, 1));
    EXPECT_EQ(heard.results, std::vector<bool>{true});
    EXPECT_EQ(button->backgroundImageForState(StateNormal).size(), (Size{60, 30}));
    EXPECT_TRUE(button->option()) << "the button keeps its option";

    // Cleared so that the next wait is for the refusal and not satisfied by the download above.
    heard.results.clear();
    button->fetchPXImage(optionFor("ftp://127.0.0.1/x.png"));
    ASSERT_TRUE(heardFrom(heard, 1));
    EXPECT_EQ(heard.results, std::vector<bool>{false});
    EXPECT_FALSE(button->loadFinished()) << "a refused address leaves it unfinished";
}

TEST_F(FadeImageViewTest, ZoomViewZoomsByDoubleTapAndFitsTheLargestZoomToThePicture) {
    auto zoom = std::make_shared<PXZoomScrollView>(Rect{0, 0, 320, 400});
    zoom->setName("zoom");
    screen->view()->addSubview(zoom);
    EXPECT_EQ(zoom->viewForZoomingInScrollView(*zoom), zoom->imgview());
    EXPECT_EQ(zoom->minimumZoomScale(), 0.5);
    EXPECT_EQ(zoom->maximumZoomScale(), 2.5);

    // Two taps with no settling between them make up the double tap, which goes from scale 1 to
    // the largest zoom; called again below, the same handler goes back to 1.
    EXPECT_TRUE(run("tap @zoom\ntap @zoom").ok);
    UIDriver::settle();
    EXPECT_EQ(zoom->zoomScale(), 2.5);
    zoom->handleDoubleTap();
    UIDriver::settle();
    EXPECT_EQ(zoom->zoomScale(), 1.0);

    // Zoomed out, the picture is centred again.
    zoom->setZoomScale(0.5, true);
    UIDriver::settle();
    const Rect f = zoom->imgview()->frame();
    // Half of the room left over goes on each side: a picture view 160 wide in the 320 wide scroll
    // view would start at x = 80.
    EXPECT_DOUBLE_EQ(f.x, (320 - f.width) / 2);
    EXPECT_DOUBLE_EQ(f.y, (400 - f.height) / 2);

    // A 200 x 200 picture leaves the initial limit of 2.5, 300 x 200 raises it to 300 / 280 * 2.5,
    // about 2.68, and the tall 100 x 420 one gets 5.
    const struct {
        int width;
        int height;
        double largest;
    } cases[] = {{200, 200, 2.5}, {300, 200, 300.0 / 280 * 2.5}, {100, 420, 5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // A new view for each case, so that a limit raised by one picture does not carry over to
        // the next.
        auto fresh = std::make_shared<PXZoomScrollView>(Rect{0, 0, 320, 400});
        fresh->setImage(test::picture(c.width, c.height));
        EXPECT_DOUBLE_EQ(fresh->maximumZoomScale(), c.largest);
    }
    zoom->setImage(Image());
    EXPECT_EQ(zoom->maximumZoomScale(), 2.5) << "no picture changes nothing";
}

TEST_F(FadeImageViewTest, ZoomViewSpinsUntilItsFetchEnds) {
    auto zoom = std::make_shared<PXZoomScrollView>(Rect{0, 0, 320, 400});
    screen->view()->addSubview(zoom);
    zoom->setShowLoadActivity(true);
    ASSERT_TRUE(zoom->imgLoadActivity());
    EXPECT_TRUE(zoom->imgLoadActivity()->isAnimating());
    // The middle of the 320 x 400 view.
    EXPECT_EQ(zoom->imgLoadActivity()->center(), (Point{160, 200}));
    // The fetch is started on the inner image view and no delegate is set here, so the spinner
    // stopping is the only sign that the zoom view noticed the end.
    zoom->imgview()->fetchPXImage(optionFor(standin.url("/square.png")));
    EXPECT_TRUE(RunLoop::runUntil([&] { return !zoom->imgLoadActivity()->isAnimating(); }, 10));
    EXPECT_EQ(zoom->imgview()->image().size(), (Size{24, 24}));
}

} // namespace
