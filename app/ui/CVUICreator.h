#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class BarButtonItem;
class Button;
} // namespace platform

class PXRichSegment;

// Navigation bar buttons that look alike on every screen, and the main tab strip. Each button
// calls its action once when a touch ends inside it.
class CVUICreator final {
public:
    using Action = std::function<void()>;
    CVUICreator() = delete;

    // The value is ignored: every back button looks the same.
    static std::shared_ptr<platform::Button>
    createBackButton(const std::optional<std::string>& value, Action Selector);
    static std::shared_ptr<platform::BarButtonItem>
    createBackButtonItem(const std::optional<std::string>& value, Action Selector);
    // A title with a small picture beside it.
    static std::shared_ptr<platform::BarButtonItem>
    createRightButtonItem(const std::string& title, const std::string& imageName, Action Selector);
    static std::shared_ptr<platform::BarButtonItem>
    createRightItemWithTitle(const std::string& title, Action Selector);
    static std::shared_ptr<platform::BarButtonItem>
    createRightItemWithNormalImage(const std::string& imageName, const std::string& highlightImage,
                                   Action Selector);
    static std::shared_ptr<platform::Button> createBackButtonTarget(Action Selector);
    static std::shared_ptr<platform::BarButtonItem> createBackButtonItemTarget(Action Selector);
    // The main tab strip from the layout "MainTabView"; none (and a log line) when the layout
    // holds no strip.
    static std::shared_ptr<PXRichSegment> createMainTabSegment();
    static std::shared_ptr<platform::BarButtonItem>
    createRightItemWithImage(const std::string& imageName, const std::string& backgroundImage,
                             Action Selector);
};
