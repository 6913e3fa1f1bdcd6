#pragma once

#include "app/base/QZBaseViewController.h"

#include <string>
#include <vector>

namespace test {

// Stands in for the screen of a feature folder the home tests do not link: a pushed screen
// with the feature's title and a back button.
class FeatureStandIn final : public QZBaseViewController {
public:
    explicit FeatureStandIn(std::string featureClass);

    // The class of the screen this one stands in for.
    const std::string& featureClass() const { return m_featureClass; }

    // Registers a stand-in under each class the home buttons open that no folder registered;
    // forgets them again when it goes.
    class Registration final {
    public:
        Registration();
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::vector<std::string> m_classes;
    };

private:
    std::string m_featureClass;
};

} // namespace test
