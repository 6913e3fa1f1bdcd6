#pragma once

#include "PXLibrary/PullRefreshView.h"

// The load-more band below a table's content.
class LoadMoreTableFooterView final : public PullRefreshView {
public:
    explicit LoadMoreTableFooterView(const platform::Rect& frame);

protected:
    std::string statusText(PullRefreshState state) const override;
    void placeContent() override;
    void layoutSubviews() override;
};
