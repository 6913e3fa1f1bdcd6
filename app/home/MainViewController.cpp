/*
 * Runs the home screen: a header with countdown or advert carousel, a plain layout without it, the
 * feature buttons and the requests tied to the screen. Each appearance clears the adverts and,
 * after the first frame, asks for them again; the first one also finishes the loading. The advert
 * reply then decides through showTop which of the two scroll containers is seen. A button tap
 * finds its HomeFeature, passes the guards and ends in open. Replies are sorted by request type,
 * and those about the card go on to the card session.
 */
#include "app/home/MainViewController.h"

#include "app/account/LoginSession.h"
#include "app/account/MsgViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/base/HtmlViewerController.h"
#include "app/home/AdvertImageView.h"
#include "app/home/HomeFeature.h"
#include "app/home/MainViewLayout.h"
#include "app/home/PictureViewer.h"
#include "app/model/Advert.h"
#include "app/shell/AppDelegate.h"
#include "app/state/CrashRecorder.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"

#include "Oscava/entry/OscavaViewController.h"
#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/PXRichSegment.h"

#include "platform/Clock.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/HttpForm.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <utility>

namespace {

// Carousel positions are multiples of this width, so the page is the offset divided by it.
constexpr double kPageWidth = 320;
constexpr double kCarouselHeight = MainViewLayout::kHeaderHeight;
constexpr double kAdvertInterval = 5.0;
// Both parsed and compared as text in countdown, so it has to keep the form yyyy-MM-dd.
constexpr const char* kAnniversary = "2014-10-10";
constexpr const char* kTitle = "爱·岚医";

platform::Preferences& store() {
    return platform::Preferences::standard();
}

std::string encoded(const std::string& value) {
    return platform::HttpForm::encodeComponent(value);
}

// The crash record's fields as form values: texts as they are, anything else as JSON text.
PostDatas crashFields(const nlohmann::json& record) {
    // Stays empty for anything but an object, such as the null that crashReport passes when no
    // record is stored.
    PostDatas fields;
    if (!record.is_object())
        return fields;
    // Numbers are turned into text the same way as strings, while booleans, nulls, arrays and
    // objects are dumped as JSON. The replace handler puts a substitute character in place of
    // invalid UTF-8, where the default would throw.
    for (const auto& [key, value] : record.items())
        fields[key] = value.is_string() || value.is_number()
                          ? PXRecordRule::text(value)
                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return fields;
}

// The feature's screen, made by its class name (the app registers every class a button names);
// nothing when no folder registers it.
std::shared_ptr<platform::ViewController> featureScreen(const HomeFeature& feature) {
    // A null result is only logged; open then pushes nothing.
    auto screen = platform::ScreenFactory::make(feature.className);
    if (!screen) {
        platform::Log::debug("home: no screen of class " + feature.className);
        return nullptr;
    }
    // Title and settings are given before the caller pushes the screen, so they are there when it
    // loads its view.
    screen->setTitle(feature.title);
    ScreenSettings::apply(*screen, feature.settings);
    return screen;
}

} // namespace

// The card session is given this screen's actions as callbacks, so it needs no knowledge of how
// progress, sign-in or the card module are shown. They capture this, and the session is a member
// of the same screen.
MainViewController::MainViewController()
    : m_cardSession(
          *this, {.wait = [this](const char* label) { wait()->showCenterProgressWithLabel(label); },
                  .signInAgain = [this](const std::string& account) { pushSignIn(account); },
                  .open = [this](const std::string& token) { openCard(token); }}) {
    setTitle(kTitle);
}

MainViewController::~MainViewController() {
    m_adsTimer.reset();
    // The animation in pageTurn holds its own pointer to the carousel, which may therefore outlive
    // this screen. Clearing the delegate keeps it from calling a destroyed object.
    if (m_topScrollView)
        m_topScrollView->setDelegate(nullptr);
}

// Gives the days left before the anniversary, 0 on the day itself and -1 afterwards. Part of a day
// counts as a whole one: 90000 seconds are one day and 3600 seconds, so the result is 2.
int MainViewController::countdown(double now) {
    const platform::DateFormatter day("yyyy-MM-dd");
    // If the date could not be parsed, start would be 0, and a present-day now would count as
    // after the anniversary.
    const double start = day.dateFromString(kAnniversary).value_or(0);
    long long days = 0;
    // The day itself is recognised by its text, not by seconds. At noon it is 43200 seconds past
    // start, which would round up to 1 and then count as over.
    if (day.stringFromDate(now) != kAnniversary) {
        const auto seconds = static_cast<long long>(std::fabs(std::trunc(now - start)));
        days = seconds / 86400 + (seconds % 86400 != 0 ? 1 : 0);
    }
    // days is a distance without a sign, so comparing now with start tells which side of the
    // anniversary it is on.
    if (days != 0 && now > start)
        return -1;
    return static_cast<int>(days);
}

int MainViewController::countdown() const {
    return countdown(platform::Clock::now());
}

// Sorts the views of the layout by name: six go into members, and any other control that has a
// feature is wired as a button. A view of the wrong type leaves its member null, which is why the
// rest of the class tests these members before use.
void MainViewController::connectOutlet(const std::string& name,
                                       const std::shared_ptr<platform::View>& view) {
    if (name == "container")
        m_container = std::dynamic_pointer_cast<platform::ScrollView>(view);
    else if (name == "noAdsContenter")
        m_noAdsContenter = std::dynamic_pointer_cast<platform::ScrollView>(view);
    else if (name == "topImageView")
        m_topImageView = std::dynamic_pointer_cast<platform::ImageView>(view);
    else if (name == "remainLabel")
        m_remainLabel = std::dynamic_pointer_cast<platform::Label>(view);
    else if (name == "countdownLabel")
        m_countdownLabel = std::dynamic_pointer_cast<platform::Label>(view);
    else if (name == "dayLabel")
        m_dayLabel = std::dynamic_pointer_cast<platform::Label>(view);
    else if (auto button = std::dynamic_pointer_cast<platform::Control>(view)) {
        // A tag other than zero decides alone, and the name counts only for buttons without one. A
        // control that matches no feature gets no action.
        const HomeFeature* feature =
            button->tag() != 0 ? HomeFeature::tagged(button->tag()) : HomeFeature::named(name);
        if (!feature)
            return;
        // Copied for the handler, which looks the feature up again on each tap. One of the two is
        // always unset, and that selects the path.
        const int tag = feature->tag;
        const std::string action = feature->action;
        button->addAction(platform::ControlEvent::TouchUpInside, [this, tag, action] {
            if (tag != 0)
                menuAction(tag);
            else
                open(HomeFeature::named(action));
        });
    }
}

void MainViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    const platform::Rect bounds = view()->bounds();
    for (const auto& page : MainViewLayout::load(this)) {
        page->setFrame(bounds);
        view()->addSubview(page);
    }
    // The plain layout starts hidden; noTop or an advert reply brings it up.
    if (m_noAdsContenter)
        m_noAdsContenter->setHidden(true);
    m_foreground = platform::NotificationCenter::defaultCenter().addObserver(
        AppDelegate::kEnterForeground,
        [this](const platform::Notification&) { foreGroundAction(); });
    // The buttons below the first screen, the crash upload and the automatic sign-in follow the
    // first frame (viewWillAppear).
    m_loadPending = true;
}

void MainViewController::finishLoad() {
    // Reads and clears the flag in one step. viewWillAppear queues this call at each appearance,
    // but only the first after loading goes further.
    if (!std::exchange(m_loadPending, false))
        return;
    if (m_container && m_noAdsContenter)
        MainViewLayout::loadRest(*this, *m_container, *m_noAdsContenter);
    crashReport();
    autoLogin();
}

void MainViewController::viewWillAppear(bool animated) {
    CVBaseViewController::viewWillAppear(animated);
    // Before the anniversary the countdown appears at once, without waiting for the adverts;
    // showTop sets it again when they arrive.
    const int days = countdown();
    if (days >= 1) {
        setCountdownLabels("还有", std::to_string(days), "天！");
        initView();
    }
    // The old carousel may still be on screen. While these lists are empty, timer ticks and taps
    // on its pictures do nothing.
    m_adsArr.clear();
    m_imageViews.clear();
    // The first frame goes out before the requests, in the order the screen sends them.
    platform::Window::afterFirstFrame(*view(),
                                      platform::whileAlive(this, [](MainViewController& home) {
                                          home.finishLoad();
                                          home.checkingAds();
                                      }));
    // Started at each appearance and dropped in viewDidDisappear, so the carousel does not turn
    // while hidden.
    startTimer();
    // Added before the call below, which places the strip only when it already lies in this view.
    if (const auto strip = gMainTabSegment())
        view()->addSubview(strip);
    // The navigation bar goes with the plain layout: it is hidden for as long as that layout is
    // hidden.
    setNavigationBarHidden(m_noAdsContenter && m_noAdsContenter->isHidden());
}

void MainViewController::viewDidDisappear(bool animated) {
    CVBaseViewController::viewDidDisappear(animated);
    // Other screens on the same navigation controller need the bar, so it is shown again when this
    // one leaves.
    setNavigationBarHidden(false);
    m_adsTimer.reset();
}

void MainViewController::startTimer() {
    // Fires at once, then every five seconds while the screen is shown.
    auto tick = platform::whileAlive(this, &MainViewController::scrollTimer);
    // Posted to the run loop and not called directly, so the first tick runs outside
    // viewWillAppear.
    platform::RunLoop::post(tick);
    m_adsTimer = platform::Timer::scheduled(kAdvertInterval, true, tick);
}

void MainViewController::setNavigationBarHidden(bool hidden) {
    // Replies arriving while another screen is on top never hide that screen's bar.
    auto* navigation = navigationController();
    if (navigation && (!hidden || navigation->topViewController() == this))
        navigation->setNavigationBarHidden(hidden, false);
    // The main tab strip stays at the bottom of the view, whose height follows the bar.
    const auto strip = gMainTabSegment();
    // The strip may be lying in another screen's view and is then left alone. The bounds are read
    // after the bar has changed: in a view 480 high, a strip 49 high goes to y 431.
    if (strip && strip->superview() == view().get()) {
        const platform::Rect frame = strip->frame();
        strip->setFrame(
            {frame.x, view()->bounds().height - frame.height, frame.width, frame.height});
    }
}

void MainViewController::setCountdownLabels(const std::string& remain, const std::string& days,
                                            const std::string& day) {
    if (m_remainLabel)
        m_remainLabel->setText(remain);
    if (m_countdownLabel)
        m_countdownLabel->setText(days);
    if (m_dayLabel)
        m_dayLabel->setText(day);
}

// Header.

void MainViewController::showTop() {
    // The header is chosen in this order: the countdown before the day, adverts, the day itself,
    // and last the plain layout. Adverts therefore replace 进行中 on the day but do not replace the
    // countdown. m_adsArr has to be up to date before the call.
    const bool plainShown = m_noAdsContenter && !m_noAdsContenter->isHidden();
    setNavigationBarHidden(!plainShown);
    if (m_container)
        m_container->setHidden(plainShown);

    const int days = countdown();
    if (days >= 1) {
        setCountdownLabels("还有", std::to_string(days), "天!");
        initView();
    } else if (!m_adsArr.empty()) {
        // The picture and labels of the countdown share the header area with the carousel, so they
        // are hidden first.
        hidenTop(true);
        loadAds();
    } else if (days == 0) {
        setCountdownLabels("进行中...", "", "");
        if (m_remainLabel)
            m_remainLabel->setFrame({158, 104, 154, 23});
        // Removes a carousel left from an earlier reply and shows the header views again that were
        // hidden for it.
        hidenAds();
        initView();
    } else {
        // Reached only after the anniversary and without adverts.
        noTop();
    }
}

// Changes to the layout without a header: the navigation bar carries the title, and the container
// with the header is hidden.
void MainViewController::noTop() {
    setNavigationBarHidden(false);
    setTitle(kTitle);
    if (m_container)
        m_container->setHidden(true);
    if (m_noAdsContenter) {
        m_noAdsContenter->setHidden(false);
        m_noAdsContenter->setDelegate(this);
        m_noAdsContenter->setScrollEnabled(true);
        m_noAdsContenter->setContentSize({kPageWidth, 1650});
    }
}

// The counterpart of noTop for the container with the header. It sets the same values each time,
// so viewWillAppear, showTop and a failed advert request can all call it.
void MainViewController::initView() {
    if (!m_container)
        return;
    m_container->setHidden(false);
    m_container->setDelegate(this);
    m_container->setScrollEnabled(true);
    m_container->setContentSize({kPageWidth, 1825});
}

void MainViewController::hidenTop(bool hide) {
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             m_topImageView, m_remainLabel, m_countdownLabel, m_dayLabel})
        if (view)
            view->setHidden(hide);
}

void MainViewController::removeCarousel() {
    if (m_topScrollView) {
        // Cleared before the pointer is dropped, because a running pageTurn animation may still
        // hold the view and scroll it.
        m_topScrollView->setDelegate(nullptr);
        m_topScrollView->removeFromSuperview();
        m_topScrollView.reset();
    }
    if (m_pageControl) {
        m_pageControl->removeFromSuperview();
        m_pageControl.reset();
    }
}

void MainViewController::hidenAds() {
    removeCarousel();
    hidenTop(false);
}

void MainViewController::loadAds() {
    if (m_adsArr.empty()) {
        noTop();
        return;
    }
    // Each reply builds a new carousel, so the old one goes first or they would pile up in the
    // container.
    removeCarousel();
    if (!m_container)
        return;
    // The content is one page wide per advert: three adverts make 960 points.
    const double count = static_cast<double>(m_adsArr.size());
    m_topScrollView =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, kPageWidth, kCarouselHeight});
    m_topScrollView->setName("topScrollView");
    m_topScrollView->setPagingEnabled(true);
    m_topScrollView->setShowsHorizontalScrollIndicator(false);
    m_topScrollView->setDelegate(this);
    m_topScrollView->setContentSize({count * kPageWidth, kCarouselHeight});
    m_container->addSubview(m_topScrollView);

    // A single advert has nothing to page through. m_pageControl then stays null, which the scroll
    // methods test for.
    if (m_adsArr.size() >= 2) {
        m_pageControl = std::make_shared<platform::PageControl>(platform::Rect{141, 180, 38, 36});
        m_pageControl->setName("pageControl");
        m_pageControl->setNumberOfPages(static_cast<int>(m_adsArr.size()));
        m_pageControl->setCurrentPage(0);
        m_pageControl->setPageIndicatorTintColor(platform::Color::whiteColor());
        m_pageControl->setCurrentPageIndicatorTintColor(platform::Color::fromRGB(253, 118, 49));
        m_pageControl->addAction(platform::ControlEvent::ValueChanged, [this] { pageTurn(); });
        m_container->addSubview(m_pageControl);
    }
    // Puts the pictures into m_topScrollView, so the scroll view must exist by now.
    addImage();
    // The new carousel starts at page 0, and the counter has to agree so that the next tick moves
    // to page 1.
    m_timeCount = 0;
    initView();
}

void MainViewController::addImage() {
    if (!m_topScrollView)
        return;
    // Goes through a copy, since removing a view changes the list of subviews.
    for (const auto& sub : std::vector(m_topScrollView->subviews()))
        if (dynamic_cast<platform::ImageView*>(sub.get()))
            sub->removeFromSuperview();
    m_imageViews.clear();
    const std::string base = gNetworkManager().serviceBases().main;
    const platform::Image placeholder = platform::Image::named("placeholder.jpeg");
    // Each picture sits at its index times the page width, so the third starts at x 640.
    for (std::size_t i = 0; i < m_adsArr.size(); ++i) {
        auto picture = std::make_shared<AdvertImageView>(
            platform::Rect{double(i) * kPageWidth, 0, kPageWidth, kCarouselHeight});
        picture->setName("advert" + std::to_string(i));
        picture->setContentMode(platform::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setUserInteractionEnabled(true);
        picture->setTag(static_cast<int>(i));
        // The handler keeps the index and not the advert; eventAction checks it against the list
        // as it is at the time of the tap.
        const long index = static_cast<long>(i);
        picture->addTapHandler([this, index] { eventAction(index); });
        m_topScrollView->addSubview(picture);
        // Image paths are relative to the main service base. An empty one stays empty, so that the
        // bare base address is not fetched as a picture.
        const std::string& path = m_adsArr[i]->adImage();
        picture->load(path.empty() ? std::string() : base + path, placeholder);
        // Kept in the same order as m_adsArr, so one index serves both lists.
        m_imageViews.push_back(picture);
    }
}

// Carousel.

void MainViewController::scrollTimer() {
    if (m_adsArr.empty() || !m_topScrollView)
        return;
    // With three adverts and the count at 0, the ticks show pages 1, 2 and 0: on reaching 3 the
    // count starts again.
    ++m_timeCount;
    if (m_timeCount >= static_cast<long>(m_adsArr.size()))
        m_timeCount = 0;
    m_topScrollView->scrollRectToVisible(
        {double(m_timeCount) * kPageWidth, 0, kPageWidth, kCarouselHeight}, true);
}

void MainViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // Both containers have this screen as their delegate too, so scrolling that is not the
    // carousel's is filtered out.
    if (&scrollView != m_topScrollView.get() || !m_pageControl)
        return;
    // The fraction is cut off, so the dot moves forward only when the next page is fully reached:
    // 500 / 320 gives 1, and 640 / 320 gives 2.
    m_pageControl->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / kPageWidth));
}

void MainViewController::pageTurn() {
    if (!m_topScrollView || !m_pageControl)
        return;
    const double x = double(m_pageControl->currentPage()) * kPageWidth;
    // A pointer of its own keeps the view alive for the animation even if removeCarousel drops the
    // member meanwhile.
    const auto carousel = m_topScrollView;
    platform::View::animate(0.3, [carousel, x] { carousel->setContentOffset({x, 0}); });
}

// Advert taps.

void MainViewController::eventAction(long index) {
    // The adverts may have been cleared or replaced since the picture was made, so its index may
    // no longer fit.
    if (index < 0 || index >= static_cast<long>(m_adsArr.size()))
        return;
    const auto advert = m_adsArr[static_cast<std::size_t>(index)];
    // "1" opens the advert's address and "2" its picture in the viewer; any other type does
    // nothing.
    if (advert->eventType() == "1")
        loadWebView(advert->redirectorUrl(), advert->name());
    else if (advert->eventType() == "2")
        showImages(index);
}

void MainViewController::loadWebView(const std::string& url, const std::string& title) {
    // The address carries the user's data, so without a user the tap leads to the sign-in instead.
    const auto user = gSetting().loginUser();
    if (!user) {
        needLogin();
        return;
    }
    // The time is written in UTC with its zone. It is encoded below because its spaces, and a plus
    // sign in the zone, would not survive in a query as they are.
    platform::DateFormatter time("yyyy-MM-dd HH:mm:ss Z");
    time.setTimeZone("UTC");
    const std::string address = url + "?userId=" + encoded(user->userId()) +
                                "&userAcc=" + encoded(user->account()) +
                                "&userName=" + encoded(user->name()) +
                                "&t=" + encoded(time.stringFromDate(platform::Clock::now()));
    auto page = std::make_shared<HtmlViewerController>();
    page->setForSignedInUser(true);
    push(page);
    page->loadUrlModuleName(address, title);
}

void MainViewController::showImages(long index) {
    if (index < 0 || index >= static_cast<long>(m_imageViews.size()))
        return;
    // Goes through shared_from_this, so the screen has to be owned by a shared pointer.
    const std::shared_ptr<PictureViewerDelegate> self =
        std::static_pointer_cast<MainViewController>(shared_from_this());
    PictureViewer::show(m_imageViews, static_cast<std::size_t>(index), self);
}

void MainViewController::willDismissWithSelectedView(PictureViewer&, platform::View* selectedView) {
    // A tag of -1 in the log means that no view was selected.
    platform::Log::debug("picture viewer closes at view tag " +
                         std::to_string(selectedView ? selectedView->tag() : -1));
}

// Feature buttons.

void MainViewController::menuAction(int tag) {
    // Only the range of the tagged buttons is let through.
    if (tag < 1000 || tag > 1007)
        return;
    open(HomeFeature::tagged(tag));
}

bool MainViewController::passesGuards(const HomeFeature& feature) {
    // Read once, so that all guards of one tap judge the same user.
    const auto user = gSetting().loginUser();
    for (const auto guard : feature.guards) {
        switch (guard) {
        case HomeFeature::Guard::Login:
            if (!user) {
                needLogin();
                return false;
            }
            break;
        // Both guards show the note to registerType "1", but only CampusAccount can stop the tap.
        // Such a user still gets on to the role check of 成绩查询, while 一卡通 ends here.
        case HomeFeature::Guard::CampusNote:
        case HomeFeature::Guard::CampusAccount:
            if (user && user->registerType() == "1")
                Dialog::simpleToast("您还不是数字化校园用户");
            if (guard == HomeFeature::Guard::CampusAccount &&
                (!user || user->registerType() != "2"))
                return false;
            break;
        case HomeFeature::Guard::Teacher:
        case HomeFeature::Guard::Student:
            // Teacher asks for roleType "1" and Student for "2". Having no user counts as the
            // wrong role.
            if (!user || user->roleType() != (guard == HomeFeature::Guard::Teacher ? "1" : "2")) {
                Dialog::simpleToast(feature.refusal);
                return false;
            }
            break;
        }
    }
    // A feature without guards comes straight here, so 空闲教室 opens without a sign-in.
    return true;
}

// Both lookups return nullptr for an unknown button, so null is accepted and ignored.
void MainViewController::open(const HomeFeature* feature) {
    if (!feature || !passesGuards(*feature))
        return;
    switch (feature->effect) {
    case HomeFeature::Effect::Screen:
        if (auto screen = featureScreen(*feature))
            push(std::move(screen));
        break;
    case HomeFeature::Effect::Mail: {
        // passesGuards answers only yes or no, so the user is read again for the values in the
        // address.
        const auto user = gSetting().loginUser();
        if (!user)
            return;
        openWebPage(feature->title,
                    platform::Configuration::shared().mailBridgeBase + "/mail.jsp?userid=" +
                        encoded(user->account()) + "&mailUserId=" + encoded(user->mailuserid()) +
                        "&domain=" + encoded(user->domain()),
                    true);
        break;
    }
    case HomeFeature::Effect::Panorama:
        openWebPage(feature->title, platform::Configuration::shared().panoramaPage);
        break;
    case HomeFeature::Effect::UnderConstruction:
        Dialog::simpleToast("正在建设中，敬请期待~");
        break;
    case HomeFeature::Effect::CampusCard:
        m_cardSession.cardEntry();
        break;
    }
}

void MainViewController::push(std::shared_ptr<platform::ViewController> screen) {
    // Without a navigation controller the screen is released and nothing is shown.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(screen), true);
}

void MainViewController::openWebPage(const std::string& title, const std::string& address,
                                     bool forSignedInUser) {
    auto page = std::make_shared<HtmlViewerController>();
    page->setForSignedInUser(forSignedInUser);
    page->setTitleStr(title);
    page->loadUrlBulletinChildenName(address, title);
    push(page);
}

void MainViewController::needLogin() {
    // No account is known at this point; the card session passes one when it asks for a new
    // sign-in.
    pushSignIn({});
}

void MainViewController::pushSignIn(const std::string& account) {
    Dialog::simpleToast("需要登录后才能查看哦~");
    auto centre = std::make_shared<MsgViewController>();
    centre->setFlag("1");
    centre->setAccount(account);
    push(centre);
}

void MainViewController::openCard(const std::string& token) {
    auto entry = std::make_shared<oscava::OscavaViewController>(
        "OscMain", token, gNetworkManager().serviceBases().card);
    // Presented with a navigation controller of its own, so the card module's screens do not mix
    // with the stack of the home tab.
    presentViewController(std::make_shared<platform::NavigationController>(entry), true);
}

void MainViewController::loginAction() {
    if (const auto strip = gMainTabSegment())
        strip->setSelectedIndex(1);
}

void MainViewController::enterIM() {
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
}

// Requests.

void MainViewController::checkingAds() {
    gNetworkManager().checkingAds(this);
}

void MainViewController::crashReport() {
    // Only the stored text "NO" leads to an upload. markCrashPosted writes "YES", which ends it.
    if (store().stringForKey(CrashRecorder::kPosted) != "NO")
        return;
    gNetworkManager().postCrashInfo(
        crashFields(store().objectForKey(CrashRecorder::kCrashRecord).value_or(nlohmann::json())),
        this);
}

// Called after success and after failure alike, so a crash record is sent once and not tried
// again.
void MainViewController::markCrashPosted() {
    store().setString(CrashRecorder::kPosted, "YES");
    store().synchronize();
}

void MainViewController::foreGroundAction() {
    gNetworkManager().getAllMenu(this);
}

void MainViewController::autoLogin() {
    // This screen is passed as the receiver, so the reply arrives in networkFinished as
    // ReqType::Login and goes back to the session there.
    LoginSession::shared().autoLogin(this);
}

void MainViewController::advertsArrived(const NetworkHeader& header) {
    // The list is rebuilt without null entries, which lets the carousel use each advert untested.
    // A reply without a list counts as having no adverts.
    m_adsArr.clear();
    if (const auto* adverts = header.dataList<Advert>())
        for (const auto& advert : *adverts)
            if (advert)
                m_adsArr.push_back(advert);
    // After the anniversary the plain layout is shown exactly when there are no adverts. This has
    // to come before showTop, which reads that state to set the navigation bar and the other
    // container.
    if (countdown() < 0 && m_noAdsContenter)
        m_noAdsContenter->setHidden(!m_adsArr.empty());
    showTop();
}

void MainViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Comes before the null test, so the progress display ends even when there is no header.
    wait()->hideProgress();
    if (!header)
        return;
    switch (reqTypeOf(*header)) {
    case ReqType::Login:
        LoginSession::shared().didAutoSignIn(*header);
        break;
    case ReqType::CheckingAds:
        advertsArrived(*header);
        break;
    case ReqType::CrashInfo:
        markCrashPosted();
        break;
    case ReqType::CardLogin:
    case ReqType::CardCheckToken:
        // The flag tells the session whether the request succeeded; networkFailed passes false for
        // the same two types.
        m_cardSession.cardReply(*header, true);
        break;
    default:
        break;
    }
}

void MainViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    wait()->hideProgress();
    if (!header)
        return;
    // Applies to each failed request that has a message, those sent without a tap included.
    if (!header->msg().empty())
        Dialog::simpleToast(header->msg());
    switch (reqTypeOf(*header)) {
    case ReqType::CheckingAds:
        // Without a reply about adverts, the container with the header is shown with whatever the
        // header holds.
        initView();
        break;
    case ReqType::CrashInfo:
        markCrashPosted();
        break;
    case ReqType::CardLogin:
    case ReqType::CardCheckToken:
        m_cardSession.cardReply(*header, false);
        break;
    default:
        break;
    }
}
