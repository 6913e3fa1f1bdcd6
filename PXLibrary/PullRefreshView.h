#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <optional>
#include <string>

class PullRefreshView;

// What a pull view asks of the screen that owns it.
class PullRefreshViewDelegate : public platform::DelegateAnchor {
public:
    // Pulled far enough and let go: the load starts.
    virtual void pullRefreshViewDidTrigger(PullRefreshView& view) = 0;
    virtual bool pullRefreshViewIsLoading(PullRefreshView& view) = 0;
    // Seconds since 1970 of the last update; nothing: no date.
    virtual std::optional<double> pullRefreshViewLastUpdated(PullRefreshView& view) = 0;
};

enum class PullRefreshState { Normal, Pulling, Loading };

// What letting go of a pull loads: the list anew, which asks again for the pictures that failed
// (PictureFailures), or more rows beside those shown, which asks nothing again.
enum class PullLoads { Anew, More };

// A band at one end of a table's content that follows the user's pull: past 65 points it is
// ready, let go it loads and keeps a 60-point band open in the table's insets until told done.
class PullRefreshView : public platform::View {
public:
    static constexpr double kTriggerDistance = 65;
    static constexpr double kLoadingBand = 60;

    ~PullRefreshView() override;

    void setDelegate(PullRefreshViewDelegate* delegate) { m_delegate = delegate; }
    PullRefreshState state() const { return m_state; }

    const std::shared_ptr<platform::Label>& statusLabel() const { return m_statusLabel; }
    const std::shared_ptr<platform::Label>& lastUpdatedLabel() const { return m_lastUpdatedLabel; }
    const std::shared_ptr<platform::ImageView>& arrowView() const { return m_arrow; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityView() const {
        return m_activity;
    }

    // The header shows how long ago its delegate last updated; the footer shows nothing.
    virtual void refreshLastUpdatedDate() {}
    void scrollViewDidScroll(platform::ScrollView& scrollView);
    void scrollViewDidEndDragging(platform::ScrollView& scrollView);
    // Loads at once: the band opens (extra points more) and an unscrolled table shows it.
    void startLoading(platform::ScrollView& scrollView, double extra = 0);
    void finishLoading(platform::ScrollView& scrollView, bool animated = true);
    void restyle(const platform::Color& textColor, const platform::Image& arrow,
                 platform::ActivityIndicatorViewStyle style);

protected:
    enum class Edge { Top, Bottom };
    PullRefreshView(const platform::Rect& frame, Edge edge, PullLoads loads,
                    const platform::Image& arrow);

    virtual std::string statusText(PullRefreshState state) const = 0;
    // Places the labels, arrow and spinner for the view's height.
    virtual void placeContent() = 0;
    void setState(PullRefreshState state);
    bool delegateIsLoading();

    std::shared_ptr<platform::Label> m_statusLabel;
    std::shared_ptr<platform::Label> m_lastUpdatedLabel;
    std::shared_ptr<platform::ImageView> m_arrow;
    std::shared_ptr<platform::ActivityIndicatorView> m_activity;
    platform::DelegateRef<PullRefreshViewDelegate> m_delegate;

private:
    // How far the content is pulled past this view's end of it.
    double pullDistance(const platform::ScrollView& scrollView) const;
    void setBand(platform::ScrollView& scrollView, double band) const;
    double band(const platform::ScrollView& scrollView) const;

    Edge m_edge;
    PullLoads m_loads;
    PullRefreshState m_state = PullRefreshState::Normal;
};
