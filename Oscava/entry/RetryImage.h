#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"

namespace oscava {

// A screen's tap-to-retry picture (FaildImage), made on its first failure and kept in front.
class RetryImage final {
public:
    // Makes the picture for width x height the first time, calling retry on a tap, and brings
    // it to the front of view; shown only when show is true.
    void place(platform::View& view, double width, double height, std::function<void()> retry,
               bool show);
    void hide();
    bool isShown() const;

private:
    std::shared_ptr<platform::ImageView> m_image;
};

} // namespace oscava
