/*
 * Gives the pull-up band its texts and layout, on top of the state handling of PullRefreshView.
 */
#include "PXLibrary/LoadMoreTableFooterView.h"

using namespace platform;

LoadMoreTableFooterView::LoadMoreTableFooterView(const Rect& frame)
    : PullRefreshView(frame, Edge::Bottom, PullLoads::More, Image::named("blueArrow.png")) {
    // While the base constructor runs, virtual calls do not reach this class's overrides, so the
    // first state and layout are set here.
    setState(PullRefreshState::Normal);
    placeContent();
}

std::string LoadMoreTableFooterView::statusText(PullRefreshState state) const {
    switch (state) {
    case PullRefreshState::Pulling:
        return "松开载入更多...";
    case PullRefreshState::Loading:
        return "正在载入...";
    case PullRefreshState::Normal:
        break;
    }
    return "上拉载入更多...";
}

void LoadMoreTableFooterView::placeContent() {
    // Only the labels follow the band's width; the arrow and the activity indicator keep fixed
    // places.
    const double w = frame().width;
    m_statusLabel->setFrame({0, 18, w, 20});
    m_lastUpdatedLabel->setFrame({0, 38, w, 20});
    m_arrow->setFrame({25, 5, 30, 55});
    m_activity->setFrame({25, 18, 20, 20});
}

void LoadMoreTableFooterView::layoutSubviews() {
    placeContent();
}
