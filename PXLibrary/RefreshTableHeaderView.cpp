/*
 * Supplies the top band's wording and layout. The view is usually far taller than what a pull
 * reveals, so everything is placed from its bottom edge, and a change of the date line places it
 * all again.
 */
#include "PXLibrary/RefreshTableHeaderView.h"

#include "platform/Clock.h"

#include <cstdio>

using namespace platform;

RefreshTableHeaderView::RefreshTableHeaderView(const Rect& frame, PullLoads loads)
    : PullRefreshView(frame, Edge::Top, loads, Image::named("blueArrow.png")) {
    // Run here and not in the base constructor, because it needs this class's statusText; with no
    // delegate yet, the date line stays empty.
    setState(PullRefreshState::Normal);
    placeContent();
}

std::string RefreshTableHeaderView::lastUpdatedText(double secondsAgo) {
    // A date in the future counts as 0 seconds. Divisions round down: 3599 gives 59 minutes, 7300
    // gives 2 hours, 90000 gives 1 day.
    const long seconds = secondsAgo < 0 ? 0 : static_cast<long>(secondsAgo);
    char text[64];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%ld 分钟前更新", seconds / 60);
    else if (seconds < 86400)
        std::snprintf(text, sizeof text, "%ld 小时前更新", seconds / 3600);
    else
        std::snprintf(text, sizeof text, "%ld 天前更新", seconds / 86400);
    return text;
}

void RefreshTableHeaderView::refreshLastUpdatedDate() {
    auto* delegate = m_delegate.get();
    const auto date = delegate ? delegate->pullRefreshViewLastUpdated(*this) : std::nullopt;
    if (date) {
        m_lastUpdatedLabel->setText(lastUpdatedText(platform::Clock::now() - *date));
    } else {
        m_lastUpdatedLabel->setText("");
    }
    placeContent();
}

std::string RefreshTableHeaderView::statusText(PullRefreshState state) const {
    switch (state) {
    case PullRefreshState::Pulling:
        return "松开刷新...";
    case PullRefreshState::Loading:
        return "正在刷新...";
    case PullRefreshState::Normal:
        break;
    }
    return "下拉刷新...";
}

void RefreshTableHeaderView::placeContent() {
    const double w = frame().width;
    const double h = frame().height;
    const bool dated = !m_lastUpdatedLabel->text().empty();
    // With a date the status line moves up 10 points to make room: at height 480 it sits at 432
    // instead of 442.
    m_statusLabel->setFrame({0, h - (dated ? 48 : 38), w, 20});
    m_lastUpdatedLabel->setFrame({0, h - 30, w, 20});
    m_arrow->setFrame({25, h - 65, 30, 55});
    m_activity->setFrame({25, h - 38, 20, 20});
}

void RefreshTableHeaderView::layoutSubviews() {
    placeContent();
}
