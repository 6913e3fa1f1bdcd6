/*
 * Declares a reusable cell that builds its two subviews once, in the constructor, and takes new
 * content through reloadContent.
 */
#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class Video;

namespace platform {
class ImageView;
class Label;
} // namespace platform

// A video of the grid: its still picture over its title.
class VideoCell final : public platform::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "VideoCell";
    // The grid's layout takes its item size from here, and the constructor derives both subview
    // frames from it.
    static constexpr platform::Size kSize{145, 112};

    VideoCell();

    void reloadContent(const Video& video);

    const std::shared_ptr<platform::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<platform::ImageView> m_imageView;
    std::shared_ptr<platform::Label> m_titleLabel;
};
