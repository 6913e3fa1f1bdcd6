#pragma once

#include "app/base/QZBaseViewController.h"

// A card entry screen that no screen opens: its button pushes the card module with the stored
// card session token, without checking or obtaining one first.
class OneCardNewViewController final : public QZBaseViewController {
public:
    OneCardNewViewController();

    void doAction();

protected:
    void viewDidLoad() override;
};
