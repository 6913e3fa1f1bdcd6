#pragma once

#include "app/base/QZBaseViewController.h"
#include "app/home/PictureViewerDelegate.h"
#include "platform/ui/ScrollView.h"

#include <map>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ImageView;
class ScrollView;
} // namespace platform

// "宣传画册": the anniversary pictures as a grid of thumbnails, three to a row; a thumbnail opens
// the full-screen viewer on it (paging through the thumbnails built). Only the rows within a
// screen of what shows are built, so an album of any length costs what shows.
class PatyImageViewController final : public QZBaseViewController,
                                      public PictureViewerDelegate,
                                      public platform::ScrollViewDelegate {
public:
    static constexpr double kThumb = 90;
    static constexpr double kPitch = 105;

    PatyImageViewController();
    ~PatyImageViewController() override;

    void loadPic();
    void tapImage(const platform::ImageView& imageView);

    const std::vector<std::string>& urls() const { return m_urls; }
    // The thumbnails built, in the album's order.
    const std::vector<std::shared_ptr<platform::ImageView>>& imageViews() const {
        return m_imageViews;
    }
    const std::shared_ptr<platform::ScrollView>& scView() const { return m_scView; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;
    void willDismissWithSelectedView(PictureViewer& viewer, platform::View* selectedView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void showVisibleThumbnails();
    std::shared_ptr<platform::ImageView> makeThumbnail(std::size_t index);

    std::shared_ptr<platform::ScrollView> m_scView;
    std::map<std::size_t, std::shared_ptr<platform::ImageView>> m_thumbnails;
    std::vector<std::string> m_urls;
    std::vector<std::shared_ptr<platform::ImageView>> m_imageViews;
};
