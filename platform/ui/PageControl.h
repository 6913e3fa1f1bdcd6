#pragma once

#include "platform/ui/Control.h"

namespace platform {

// A row of dots, one a page, the current one brighter. The dots are the control's subviews
// (7 × 7 points, 9 apart, shrunk alike when the row is wider than the control), so a subclass
// may give them pictures after the base colours them.
// A tap left or right of the middle turns one page and sends ValueChanged.
class PageControl : public Control {
public:
    explicit PageControl(const Rect& frame = {});

    int numberOfPages() const { return m_pages; }
    virtual void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    // Clamped to the pages; sends nothing.
    virtual void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    const Color& pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(const Color& color);
    const Color& currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const Color& color);

protected:
    void layoutSubviews() override;
    void touchEnded(Point point) override;

private:
    void updateDots();

    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    Color m_tint = Color::withWhite(1, 0.5);
    Color m_currentTint = Color::whiteColor();
};

} // namespace platform
