/*
 * Lays out one grid item in code, a picture above a title, and refills both views from a video
 * each time the cell is used.
 */
#include "app/anniversary/VideoCell.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/Video.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

VideoCell::VideoCell() : platform::CollectionViewCell({0, 0, kSize.width, kSize.height}) {
    m_imageView = std::make_shared<platform::ImageView>(platform::Rect{0, 0, kSize.width, 90});
    m_imageView->setName("imageView");
    m_imageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Aspect fill lets the picture overflow its frame, so without clipping it would run into the
    // title.
    m_imageView->setClipsToBounds(true);
    // The title starts 2 below the 90-high picture and gets the 20 that remain of 112.
    m_titleLabel =
        std::make_shared<platform::Label>(platform::Rect{0, 92, kSize.width, kSize.height - 92});
    m_titleLabel->setName("titleLabel");
    m_titleLabel->setFont(platform::Font::systemFont(13));
    m_titleLabel->setTextAlignment(platform::TextAlignment::Center);
    contentView()->addSubview(m_imageView);
    contentView()->addSubview(m_titleLabel);
}

void VideoCell::reloadContent(const Video& video) {
    m_titleLabel->setText(video.title());
    ImageViewHttpFetch::fetchImageFromURLScaleSize(
        m_imageView, gNetworkManager().serviceBases().main + video.thumbnail(), true, {110, 68},
        platform::Image::named("image_loading@2x"));
}
