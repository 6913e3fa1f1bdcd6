#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NavigationController;
class TabBarController;

struct TabBarItem {
    std::string title;
    Image image;
    Image selectedImage;
};

// A screen: owns its view (made on first use), gets the appearance callbacks, sits in a
// container (navigation stack, tabs) and presents screens modally.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // Loads the view on first use (loadView, then viewDidLoad).
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(std::shared_ptr<View> view);

    const std::string& title() const { return m_title; }
    // Also the navigation item's title and the tab item's title.
    void setTitle(const std::string& title);
    NavigationItem& navigationItem() { return m_navigationItem; }
    TabBarItem& tabBarItem() { return m_tabBarItem; }

    ViewController* parentViewController() const { return m_parent; }
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return m_children;
    }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();

    // Full-screen modal screens; completion after the transition.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the screen this one presented, or this one when it presents none.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return m_presented.get(); }
    ViewController* presentingViewController() const { return m_presenting; }

    // Appearance, as containers drive it.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return m_appearance == Appearance::Appeared; }
    bool isVisibleState() const;
    // How many times, in this process, a screen began to appear (it opened, or the user came
    // back to it): what the user asks anew from then on. Any thread.
    static std::uint64_t appearancesBegun();

protected:
    // Makes the view; the default is a plain view of the window's size.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // The screen joined a container (parent) or left it (nullptr: it goes).
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didReceiveMemoryWarning() {}
    // Containers pass appearance to the children on screen.
    virtual std::vector<ViewController*> childrenOnScreen() const { return {}; }

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class Window;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    void setParent(ViewController* parent);
    ViewController* rootAncestor();

    std::shared_ptr<View> m_view;
    std::string m_title;
    NavigationItem m_navigationItem;
    TabBarItem m_tabBarItem;
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    ViewController* m_presenting = nullptr;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_pendingAnimated = false;
};

} // namespace platform
