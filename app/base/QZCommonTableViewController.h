#pragma once

#include "app/base/QZBaseViewController.h"

// The base of screens that own and drive their own table view, paging included.
class QZCommonTableViewController : public QZBaseViewController {
public:
    QZCommonTableViewController();
    ~QZCommonTableViewController() override;
};
