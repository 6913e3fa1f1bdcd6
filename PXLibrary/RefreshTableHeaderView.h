#pragma once

#include "PXLibrary/PullRefreshView.h"

// The pull-to-refresh band above a table's content, with its last-updated line. It loads the list
// anew unless told that it loads more (older rows).
class RefreshTableHeaderView final : public PullRefreshView {
public:
    explicit RefreshTableHeaderView(const platform::Rect& frame, PullLoads loads = PullLoads::Anew);

    void refreshLastUpdatedDate() override;
    // "%ld 分钟前更新", "%ld 小时前更新" or "%ld 天前更新" for a date seconds ago.
    static std::string lastUpdatedText(double secondsAgo);

protected:
    std::string statusText(PullRefreshState state) const override;
    void placeContent() override;
    void layoutSubviews() override;
};
