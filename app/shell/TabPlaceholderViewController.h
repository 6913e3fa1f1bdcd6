#pragma once

#include "platform/ui/ViewController.h"

#include <string>

// A tab root that shows its title until the tab's own screen is built; like every tab root it
// puts the main tab strip at the bottom of its view.
class TabPlaceholderViewController final : public platform::ViewController {
public:
    explicit TabPlaceholderViewController(const std::string& title);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
