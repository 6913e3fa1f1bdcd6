#pragma once

#include "app/QZBaseViewController.h"

// The developer's entry (launch option --developer): opens a paged list and the web page
// screen before any screen of the app does.
class DeveloperMenuViewController final : public QZBaseViewController {
public:
    static bool isEnabled();
    static void setEnabled(bool enabled);

protected:
    void viewDidLoad() override;

private:
    void openList();
    void openPage();
};
