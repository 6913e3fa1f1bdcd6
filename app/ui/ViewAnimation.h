#pragma once

#include "app/ui/ViewInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ApplicationDelegate;
class View;
class ViewController;
} // namespace platform

// The pop-up presenter: shows a view over a dark mask on a screen, opening like a TV (type 0) or
// popping (type 1), keeps a stack of what it shows and hides the topmost by a tap on its mask or
// on request.
class ViewAnimation final {
public:
    enum Type : std::int32_t { TV = 0, Popping = 1 };

    ViewAnimation() = delete;

    static platform::ApplicationDelegate* getAppDelegate();
    static platform::View* getTopView(platform::ViewController& currentVC);
    static void setTopMaskViewCanTouch(bool canTouch);
    // A type other than TV and Popping shows nothing and leaves no mask.
    static void showView(const std::shared_ptr<platform::View>& view, std::int32_t animateType,
                         const platform::Rect& finalRect, platform::ViewController& currentVC,
                         std::function<void(bool)> completion);
    static void showView(const std::shared_ptr<platform::View>& view, std::int32_t animateType,
                         const platform::Rect& finalRect, platform::ViewController& currentVC);
    static void hideViewByCompletion(std::function<void(bool)> completion);
    // Hides the topmost with the animation of type; a type other than TV and Popping keeps the
    // animation it was shown with.
    static void hideViewByType(std::int32_t type, std::function<void(bool)> completion);
    static void hideView();
    static void hideViewByType(std::int32_t type);
    static void maskViewTouch();
    static void removeMaskViewAndDisplay(const std::shared_ptr<ViewInfo>& info);

    static void showTV(platform::ViewController& currentVC);
    static void hideTV();
    static void showPopping(platform::ViewController& currentVC);
    static void hidePopping();

    // The shown pop-ups, the topmost last.
    static const std::vector<std::shared_ptr<ViewInfo>>& stack();

private:
    static std::vector<std::shared_ptr<ViewInfo>>& infoStack();
    static std::shared_ptr<ViewInfo> top();
    // Places the top pop-up on the screen, shrunk to a dot; nothing without one or a host.
    static std::shared_ptr<ViewInfo> placeTopForShow(platform::ViewController& currentVC);
};
