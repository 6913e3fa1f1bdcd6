#pragma once

#include <memory>

#include "platform/ApplicationDelegate.h"
#include "platform/ui/Window.h"

namespace oscava {

// The card module started as an app of its own: a window whose root is the module's home menu in
// a navigation controller.
class OSCAppDelegate final : public platform::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(platform::Application& application,
                                       const nlohmann::json& launchOptions) override;

    const std::shared_ptr<platform::Window>& window() const { return m_window; }
    void setWindow(std::shared_ptr<platform::Window> window) { m_window = std::move(window); }

private:
    std::shared_ptr<platform::Window> m_window;
};

} // namespace oscava
