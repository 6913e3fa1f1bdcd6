#pragma once

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"

namespace oscava {

// A screen's loading spinner "aiv": hidden whenever it is stopped.
class Spinner final {
public:
    // A running black spinner centred on view, added to it.
    static std::shared_ptr<platform::ActivityIndicatorView> addBlack(platform::View& view);

    // Makes a grey spinner at view's centre the first time, brings it to the front of view and
    // starts it.
    void start(platform::View& view);
    void stop();
    // Moves the spinner's centre (nothing before the first start).
    void moveTo(platform::Point center);
    bool isAnimating() const;

private:
    std::shared_ptr<platform::ActivityIndicatorView> m_aiv;
};

} // namespace oscava
