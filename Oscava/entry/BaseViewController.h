#pragma once

#include "platform/ui/ViewController.h"

namespace oscava {

// The plain base of the module's detail screens: a white background.
class BaseViewController : public platform::ViewController {
protected:
    void viewDidLoad() override;
};

} // namespace oscava
