#pragma once

#include "PXLibrary/PXFadeImageView.h"
#include "PXLibrary/PXFadeImageViewDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ScrollView.h"

#include <memory>

// A fading image view in a scroll view that zooms it by pinch and double tap, between 0.5 and
// 2.5 unless the picture allows more.
class PXZoomScrollView final : public platform::ScrollView,
                               public platform::ScrollViewDelegate,
                               public PXFadeImageViewDelegate {
public:
    explicit PXZoomScrollView(const platform::Rect& frame = {});

    // Creation from a layout: the image view also grows with the scroll view.
    void awakeFromNib();

    const std::shared_ptr<PXFadeImageView>& imgview() const { return m_imgview; }
    const std::shared_ptr<platform::ActivityIndicatorView>& imgLoadActivity() const {
        return m_imgLoadActivity;
    }

    // Fits the largest zoom to the picture, centres the image view and fades the picture in.
    void setImage(const platform::Image& image);
    // True: a spinner in the middle until the image view's fetch ends.
    void setShowLoadActivity(bool show);
    // Double tap: above 1 back to 1, else to 2.5.
    void handleDoubleTap();
    void resetPostion();

    std::shared_ptr<platform::View>
    viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(platform::ScrollView& scrollView, platform::View* withView,
                                 double atScale) override;
    void fetchPXImageFinished(bool finished) override;

private:
    std::shared_ptr<PXFadeImageView> m_imgview;
    std::shared_ptr<platform::ActivityIndicatorView> m_imgLoadActivity;
};
