#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <vector>

class PictureViewerDelegate;

// Pictures over the whole window, one a page, each zoomable; a tap closes the viewer.
class PictureViewer final : public platform::View, public platform::ScrollViewDelegate {
public:
    explicit PictureViewer(const platform::Rect& frame);

    // Shows copies of the pictures of views over the key window, starting at index.
    static std::shared_ptr<PictureViewer>
    show(const std::vector<std::shared_ptr<platform::ImageView>>& views, std::size_t index,
         std::weak_ptr<PictureViewerDelegate> delegate);

    // The same, starting at the view tapped; nothing when it is not among views.
    static std::shared_ptr<PictureViewer>
    showFrom(const std::vector<std::shared_ptr<platform::ImageView>>& views,
             const platform::View& tapped, std::weak_ptr<PictureViewerDelegate> delegate);

    std::size_t currentIndex() const;
    void dismiss();

    std::shared_ptr<platform::View>
    viewForZoomingInScrollView(platform::ScrollView& scrollView) override;

private:
    std::shared_ptr<platform::ScrollView> m_pages;
    std::vector<std::shared_ptr<platform::ImageView>> m_sources;
    std::weak_ptr<PictureViewerDelegate> m_delegate;
};
