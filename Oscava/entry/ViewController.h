#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "Oscava/net/HttpDownLoadData.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// A base of the module's screens: the title and a back button in the navigation bar, the
// "bgrepeat" background, a running black spinner and the toast "连接失败" on a failed request.
class ViewController : public platform::ViewController, public HttpDownLoadDataDelegate {
public:
    // Both pop the screen.
    void backAction();
    void barButtonItemClicked();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    nlohmann::json& dataDict() { return m_dataDict; }

protected:
    void viewDidLoad() override;
    const std::shared_ptr<platform::ActivityIndicatorView>& aiv() const { return m_aiv; }

private:
    std::shared_ptr<platform::ActivityIndicatorView> m_aiv;
    nlohmann::json m_dataDict = nlohmann::json::object();
};

} // namespace oscava
