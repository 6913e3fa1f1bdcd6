#pragma once

#include <memory>
#include <string>

#include "Oscava/net/HttpDownLoadData.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The card module's settings "设置": about, switch account and feedback rows, the version check
// with its new-version badge, and quitting, which closes the module.
class MoreView final : public platform::ViewController,
                       public HttpDownLoadDataDelegate,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
public:
    static constexpr int kVersionTag = 42;
    static constexpr int kQuitAlertTag = 9;
    // "1" while the last answered check found another version, "0" when it found none.
    static constexpr const char* kNewKey = "new";
    // "1" adds a blank row before the update row; only read.
    static constexpr const char* kKXXKey = "KXX";

    void startDownLoad();
    void popButtonClicked();
    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::string& mString() const { return m_mString; }
    void setMString(std::string text) { m_mString = std::move(text); }
    bool mIsCellButton() const { return m_mIsCellButton; }
    void setMIsCellButton(bool on) { m_mIsCellButton = on; }
    const std::string& mAppIdUrl() const { return m_mAppIdUrl; }
    void setMAppIdUrl(std::string url) { m_mAppIdUrl = std::move(url); }
    bool isChecking() const;

protected:
    void viewDidLoad() override;

private:
    int updateRow() const;
    void checkVersion();
    void quit();
    void endOfCheck();

    std::string m_mString;
    bool m_mIsCellButton = false;
    std::string m_mAppIdUrl;
    std::unique_ptr<HttpDownLoadData> m_hd;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::ProgressView> m_progress;
};

} // namespace oscava
