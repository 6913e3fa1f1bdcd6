#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// A base of the module's screens: the title in the navigation bar, the "bgrepeat" background on
// white and a running black spinner; no back button.
class InfoViewController : public platform::ViewController {
public:
    nlohmann::json& dataDict() { return m_dataDict; }

protected:
    void viewDidLoad() override;
    const std::shared_ptr<platform::ActivityIndicatorView>& aiv() const { return m_aiv; }

private:
    std::shared_ptr<platform::ActivityIndicatorView> m_aiv;
    nlohmann::json m_dataDict = nlohmann::json::object();
};

} // namespace oscava
