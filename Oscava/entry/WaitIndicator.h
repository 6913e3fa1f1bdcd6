#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressHUD.h"

namespace oscava {

// The wait of a form while its request is on its way: the screen takes no touches and shows a
// dark box with a spinner and a text in its centre.
class WaitIndicator final {
public:
    void show(platform::View& screen, const std::string& text);
    // Hides the box and lets the screen take touches again.
    void hide();
    bool isShown() const;

private:
    std::shared_ptr<platform::ProgressHUD> m_hud;
    std::weak_ptr<platform::View> m_screen;
};

} // namespace oscava
