#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace platform {

// A stack of screens under a navigation bar; the top one is shown.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.35;

    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
    ~NavigationController() override;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // Takes controller off the stack, and only it: the screens above it stay. Nothing for the
    // root or a controller not on the stack.
    std::shared_ptr<ViewController> popViewController(const ViewController& controller,
                                                      bool animated);
    std::vector<std::shared_ptr<ViewController>>
    popToViewController(const ViewController* controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            bool animated);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    ViewController* topViewController() const;
    // The top screen, or what it presents.
    ViewController* visibleViewController() const;

    NavigationBar& navigationBar() { return *m_bar; }
    const std::shared_ptr<NavigationBar>& navigationBarView() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

protected:
    void loadView() override;
    std::vector<ViewController*> childrenOnScreen() const override;

private:
    Rect contentFrame() const;
    void layoutTop();
    void updateBar();
    void finishTransition();
    void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                    bool animated, bool forward,
                    std::vector<std::shared_ptr<ViewController>> released);

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    bool m_barHidden = false;
    std::vector<std::shared_ptr<View>> m_moving;
};

} // namespace platform
