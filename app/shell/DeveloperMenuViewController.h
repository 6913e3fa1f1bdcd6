#pragma once

#include "app/base/QZBaseViewController.h"

// The developer's entry (launch option --developer): opens a paged list, the web page screen
// and the recent chats before any screen of the app does.
class DeveloperMenuViewController final : public QZBaseViewController {
public:
    static bool isEnabled();
    static void setEnabled(bool enabled);

protected:
    void viewDidLoad() override;

private:
    void openList();
    void openPage();
    void openMessages();
};
