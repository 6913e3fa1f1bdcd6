#pragma once

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The one window: the phone's screen, 320 × 568 points. Holds the root screen, the screens
// presented over it and, above all, the overlays (alerts, toasts).
class Window final : public View {
public:
    explicit Window(const Rect& frame = {0, 0, 320, 568});
    ~Window() override;

    static Window* keyWindow();
    void makeKeyAndVisible();
    bool isVisible() const;

    void setRootViewController(std::shared_ptr<ViewController> controller);
    const std::shared_ptr<ViewController>& rootViewController() const { return m_root; }
    // The screen on top: the last one presented over the root, else the root.
    ViewController* topScreen() const;

    // A presented screen's view goes above the screens and below the overlays.
    void addPresentedView(std::shared_ptr<View> view);
    // Overlays stay above everything else.
    void addOverlay(std::shared_ptr<View> view);

    // The phone turned: the long side across in landscape, back upright in portrait.
    void setLandscape(bool landscape);

    // The window as a picture at twice its size in points.
    Image screenshot() const;

    // Runs fn on a later turn of the run loop once the window has drawn its first frame: work the
    // first frame does not show waits for it. At the next turn when that frame is drawn already.
    // The log says kFirstFrameDrawn before the first of them runs.
    static constexpr const char* kFirstFrameDrawn = "first frame drawn";
    void afterFirstFrame(std::function<void()> fn);
    // The same for the window a view is in; at the next turn for a view in no window.
    static void afterFirstFrame(const View& view, std::function<void()> fn);

private:
    class FirstFrameWatch;

    std::shared_ptr<ViewController> m_root;
    std::unique_ptr<FirstFrameWatch> m_firstFrame;
    std::vector<std::weak_ptr<View>> m_overlays;
};

} // namespace platform
