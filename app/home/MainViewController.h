#pragma once

#include "app/account/CardSession.h"
#include "app/base/CVBaseViewController.h"
#include "app/home/PictureViewerDelegate.h"

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ui/LayoutFactory.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

class Advert;
class User;
struct HomeFeature;

namespace platform {
class ImageView;
class Label;
class PageControl;
} // namespace platform

// The root of the home tab: the anniversary countdown or the advert carousel above the feature
// buttons, each button behind its guards; at load the automatic sign-in and the crash upload,
// and the server menu asked for on every return to the foreground.
class MainViewController final : public CVBaseViewController,
                                 public platform::LayoutOwner,
                                 public platform::ScrollViewDelegate,
                                 public PictureViewerDelegate {
public:
    MainViewController();
    ~MainViewController() override;

    // Days before 2014-10-10 (0 on the day), or -1 after it, for the moment now (seconds since
    // 1970) in the device's time zone.
    static int countdown(double now);
    int countdown() const;

    // Header.
    void showTop();
    void loadAds();
    void addImage();
    void noTop();
    void hidenAds();
    void hidenTop(bool hide);
    void initView();

    // Carousel.
    void scrollTimer();
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void pageTurn();
    long timeCount() const { return m_timeCount; }

    // Advert taps: the advert of that index in the carousel.
    void eventAction(long index);
    void loadWebView(const std::string& url, const std::string& title);
    void showImages(long index);
    void willDismissWithSelectedView(PictureViewer& viewer, platform::View* selectedView) override;

    // Feature buttons tagged 1000 to 1007; the named buttons open their feature through the layout.
    void menuAction(int tag);
    void needLogin();
    void loginAction();
    void enterIM();

    bool isCardSignInPending() const { return m_cardSession.isPending(); }

    // Requests.
    void checkingAds();
    void crashReport();
    void foreGroundAction();
    void autoLogin();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    void connectOutlet(const std::string& name,
                       const std::shared_ptr<platform::View>& view) override;

    const std::vector<std::shared_ptr<Advert>>& adsArr() const { return m_adsArr; }
    const std::shared_ptr<platform::ScrollView>& container() const { return m_container; }
    const std::shared_ptr<platform::ScrollView>& noAdsContenter() const { return m_noAdsContenter; }
    const std::shared_ptr<platform::ScrollView>& topScrollView() const { return m_topScrollView; }
    const std::shared_ptr<platform::PageControl>& pageControl() const { return m_pageControl; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // What the first frame does not need: the rest of the layout and the requests of the load.
    void finishLoad();
    // Runs the feature when its guards let it.
    void open(const HomeFeature* feature);
    bool passesGuards(const HomeFeature& feature);
    void push(std::shared_ptr<platform::ViewController> screen);
    // forSignedInUser: the address carries the user's data (SignedInScreen).
    void openWebPage(const std::string& title, const std::string& address,
                     bool forSignedInUser = false);
    // The toast of needLogin and the user centre, its account field filled when given.
    void pushSignIn(const std::string& account);
    // The campus-card module over the home screen, signed in with token.
    void openCard(const std::string& token);
    void setNavigationBarHidden(bool hidden);
    void startTimer();
    void setCountdownLabels(const std::string& remain, const std::string& days,
                            const std::string& day);
    void removeCarousel();
    void advertsArrived(const NetworkHeader& header);
    void markCrashPosted();

    std::shared_ptr<platform::ScrollView> m_container;
    std::shared_ptr<platform::ScrollView> m_noAdsContenter;
    std::shared_ptr<platform::ImageView> m_topImageView;
    std::shared_ptr<platform::Label> m_remainLabel;
    std::shared_ptr<platform::Label> m_countdownLabel;
    std::shared_ptr<platform::Label> m_dayLabel;
    std::shared_ptr<platform::ScrollView> m_topScrollView;
    std::shared_ptr<platform::PageControl> m_pageControl;
    std::vector<std::shared_ptr<Advert>> m_adsArr;
    std::vector<std::shared_ptr<platform::ImageView>> m_imageViews;
    std::unique_ptr<platform::Timer> m_adsTimer;
    long m_timeCount = 0;
    platform::Observation m_foreground;
    CardSession m_cardSession;
    bool m_loadPending = false; // finishLoad has yet to run
};
