#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

// A page control whose dots are pictures: one for the current page, one for the others.
class GrayPageControl final : public platform::PageControl {
public:
    explicit GrayPageControl(const platform::Rect& frame = {});

    void setNumberOfPages(int pages) override;
    void setCurrentPage(int page) override;

    const platform::Image& activeImage() const { return m_activeImage; }
    void setActiveImage(const platform::Image& image) { m_activeImage = image; }
    const platform::Image& inactiveImage() const { return m_inactiveImage; }
    void setInactiveImage(const platform::Image& image) { m_inactiveImage = image; }

    // Gives every dot its picture: a picture view shows it, any other view is patterned with it.
    void updateDots();

protected:
    void layoutSubviews() override;

private:
    platform::Image m_activeImage;
    platform::Image m_inactiveImage;
};
