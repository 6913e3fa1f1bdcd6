/*
 * Drives a pull band through its states: Normal turns to Pulling once the drag passes the trigger
 * distance, letting go makes it Loading, and finishLoading brings it back to Normal. The owner
 * passes on the table's scroll events and answers whether a load is running; this view has no flag
 * for that beyond its own state. Both ends of the table share the code, since pullDistance and the
 * band helpers turn the edge into one positive measure.
 */
#include "PXLibrary/PullRefreshView.h"

#include "PXLibrary/PictureFailures.h"

#include <algorithm>

using namespace platform;

namespace {
const Color kTextColor = Color::fromRGB(87, 108, 137);
constexpr double kFlipSeconds = 0.18;
constexpr double kOpenSeconds = 0.2;
constexpr double kCloseSeconds = 0.3;

std::shared_ptr<Label> makeLabel(const Font& font) {
    auto label = std::make_shared<Label>();
    label->setFont(font);
    label->setTextColor(kTextColor);
    label->setShadow(kTextColor.withAlpha(0.1), {0, 1});
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clearColor());
    label->setAutoresizingMask(FlexibleWidth);
    return label;
}
} // namespace

// Sets no state and places nothing: statusText and placeContent are pure virtual here, so the
// derived constructor has to do both.
PullRefreshView::PullRefreshView(const Rect& frame, Edge edge, PullLoads loads, const Image& arrow)
    : View(frame), m_edge(edge), m_loads(loads) {
    setBackgroundColor(Color::fromRGB(226, 231, 237));
    setAutoresizingMask(FlexibleWidth);
    m_lastUpdatedLabel = makeLabel(Font::systemFont(12));
    m_statusLabel = makeLabel(Font::boldSystemFont(13));
    m_arrow = std::make_shared<ImageView>(arrow);
    m_arrow->setContentMode(ContentMode::ScaleAspectFit);
    m_activity = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    m_activity->setHidesWhenStopped(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{
             m_lastUpdatedLabel, m_statusLabel, m_arrow, m_activity})
        addSubview(view);
}

PullRefreshView::~PullRefreshView() = default;

void PullRefreshView::restyle(const Color& textColor, const Image& arrow,
                              ActivityIndicatorViewStyle style) {
    for (const auto& label : {m_statusLabel, m_lastUpdatedLabel}) {
        label->setTextColor(textColor);
        label->setShadow(textColor.withAlpha(0.1), {0, 1});
    }
    m_arrow->setImage(arrow);
    m_activity->setActivityIndicatorViewStyle(style);
}

// Without a delegate nothing counts as loading.
bool PullRefreshView::delegateIsLoading() {
    auto* delegate = m_delegate.get();
    return delegate && delegate->pullRefreshViewIsLoading(*this);
}

void PullRefreshView::setState(PullRefreshState state) {
    const PullRefreshState previous = m_state;
    m_state = state;
    m_statusLabel->setText(statusText(state));
    switch (state) {
    case PullRefreshState::Pulling:
        // A vertical scale of -1 turns the arrow upside down.
        View::animate(kFlipSeconds, [this] { m_arrow->setTransformScale(1, -1); });
        break;
    case PullRefreshState::Normal:
        // Only a pull taken back shows the arrow turning. After Loading it is still hidden, so it
        // is reset at once, before it is shown again.
        if (previous == PullRefreshState::Pulling)
            View::animate(kFlipSeconds, [this] { m_arrow->resetTransform(); });
        else
            m_arrow->resetTransform();
        m_activity->stopAnimating();
        m_arrow->setHidden(false);
        refreshLastUpdatedDate();
        break;
    case PullRefreshState::Loading:
        m_activity->startAnimating();
        m_arrow->setHidden(true);
        break;
    }
}

// At the top an offset of -70 is a pull of 70. At the bottom, offset 500 with height 480 and
// content 900 gives 80. Content shorter than the table counts as the table's height, so a resting
// short list gives 0 and not a false pull.
double PullRefreshView::pullDistance(const ScrollView& scrollView) const {
    const double offset = scrollView.contentOffset().y;
    if (m_edge == Edge::Top)
        return -offset;
    const double height = scrollView.frame().height;
    return offset + height - std::max(scrollView.contentSize().height, height);
}

double PullRefreshView::band(const ScrollView& scrollView) const {
    const auto inset = scrollView.contentInset();
    return m_edge == Edge::Top ? inset.top : inset.bottom;
}

// Reads the insets and writes them back with one edge changed, so the band at the other end keeps
// its own.
void PullRefreshView::setBand(ScrollView& scrollView, double band) const {
    auto inset = scrollView.contentInset();
    (m_edge == Edge::Top ? inset.top : inset.bottom) = band;
    scrollView.setContentInset(inset);
}

void PullRefreshView::scrollViewDidScroll(ScrollView& scrollView) {
    if (m_state == PullRefreshState::Loading) {
        // The band follows the content: a pull of 100 leaves 60, one of 30 leaves 30, and content
        // scrolled past the end leaves 0.
        setBand(scrollView, std::clamp(pullDistance(scrollView), 0.0, kLoadingBand));
        return;
    }
    // Only a finger changes the state; coasting and animated scrolls do not.
    if (!scrollView.isDragging())
        return;
    const double distance = pullDistance(scrollView);
    const bool loading = delegateIsLoading();
    // Exactly 65 points changes neither state, though letting go there does trigger, since the
    // release test refuses only less than 65.
    if (m_state == PullRefreshState::Pulling && distance > 0 && distance < kTriggerDistance &&
        !loading)
        setState(PullRefreshState::Normal);
    else if (m_state == PullRefreshState::Normal && distance > kTriggerDistance && !loading)
        setState(PullRefreshState::Pulling);
    if (band(scrollView) != 0)
        setBand(scrollView, 0);
}

void PullRefreshView::scrollViewDidEndDragging(ScrollView& scrollView) {
    if (pullDistance(scrollView) < kTriggerDistance || delegateIsLoading())
        return;
    // The delegate may release this view while handling the trigger; the reference keeps it alive
    // for the lines after that call.
    auto keep = shared_from_this();
    // Pulled to refresh, the list asks anew for the pictures that failed.
    if (m_loads == PullLoads::Anew)
        PictureFailures::shared().askAnew();
    // Failures are forgotten before this call, so picture downloads it starts belong to the new
    // round.
    if (auto* delegate = m_delegate.get())
        delegate->pullRefreshViewDidTrigger(*this);
    // Set after the trigger, so finishLoading has to come later: a Normal set within the call
    // would be replaced by Loading.
    setState(PullRefreshState::Loading);
    View::animate(kOpenSeconds, [&] { setBand(scrollView, kLoadingBand); });
}

// Does not tell the delegate, so the caller must have begun the load. An extra of 20 opens 80
// points.
void PullRefreshView::startLoading(ScrollView& scrollView, double extra) {
    setState(PullRefreshState::Loading);
    View::animate(kOpenSeconds, [&] { setBand(scrollView, kLoadingBand + extra); });
    // Zero means the content rests exactly at this end, and it is scrolled 65 points to show the
    // band; a table scrolled elsewhere stays put.
    if (pullDistance(scrollView) == 0) {
        const Point offset = scrollView.contentOffset();
        const double step = m_edge == Edge::Top ? -kTriggerDistance : kTriggerDistance;
        scrollView.setContentOffset({offset.x, offset.y + step}, true);
    }
}

void PullRefreshView::finishLoading(ScrollView& scrollView, bool animated) {
    // The scroll that opened the band may still be under way (a quick reply): it ends where the
    // closed band leaves the content, or it would pull the band back into sight.
    const auto close = [&] {
        setBand(scrollView, 0);
        // Content held by a finger is not moved from under it.
        if (!scrollView.isDragging())
            scrollView.setContentOffset(scrollView.clampedOffset(scrollView.contentOffset()));
    };
    if (animated)
        View::animate(kCloseSeconds, close);
    else
        close();
    setState(PullRefreshState::Normal);
}
