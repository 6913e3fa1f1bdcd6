#pragma once

#include "app/base/QZBaseViewController.h"

#include <string>

// Stands in for a feature's screen that is not built yet: a pushed screen with the feature's
// title and a back button.
class FeaturePlaceholderViewController final : public QZBaseViewController {
public:
    FeaturePlaceholderViewController(std::string featureClass, const std::string& title);

    // The class of the screen this one stands in for.
    const std::string& featureClass() const { return m_featureClass; }

protected:
    void viewDidLoad() override;

private:
    std::string m_featureClass;
};
