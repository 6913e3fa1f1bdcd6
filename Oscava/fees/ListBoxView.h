#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Oscava/net/CardClients.h"
#include "Oscava/net/CardRequest.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/FeeRow.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The base of the fee pickers that load their rows from the card server: a list in a panel of
// the fee form, a spinner while it loads and a retry button when it fails. The pickers tell the
// form what happened only through notifications; they hold no reference to it.
class ListBoxView : public platform::ViewController,
                    public HttpDownLoadDataDelegate,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
public:
    // Starts loading; the base does nothing.
    virtual void downLoad() {}
    // Sends the request with tag; the base does nothing.
    virtual void startDownLoad(int tag);
    // Appends the rows of the reply's "obj" array, then lets the picker take them.
    void downLoadComplete(HttpDownLoadData& client) override;
    // Shows the retry button.
    void downLoadFaild(HttpDownLoadData& client) override;
    // Posts a selection; the base posts a name that nothing observes.
    virtual void postNotification(const HttpDataItem& item);
    // Called when a loaded list has exactly one row; the base does nothing.
    virtual void toDetermineWhetherTheDataIsOnly() {}

    // The retry button: empties the rows and loads again.
    void downLoadFailedClicked();
    // Shows the retry button, made on first need: "数据为空" for a reply that was a JSON object,
    // "加载失败,点击重试" for any other reply (null) or a failure.
    void downLoadFailedButton(const nlohmann::json& reply);
    void downLoadFailedButton();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    const FeeRows& dataArray() const { return m_dataArray; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::Button>& failedButton() const { return m_failedButton; }
    const std::shared_ptr<platform::ActivityIndicatorView>& aiv() const { return m_aiv; }

protected:
    void viewDidLoad() override;
    // Hides the retry button, starts the spinner and posts form to path with tag.
    void send(int tag, const std::string& path, const CardForm& form);
    // The rows of a reply have been appended; reply is null when it was not JSON.
    virtual void listArrived(const nlohmann::json& reply) = 0;
    virtual bool isTicked(std::size_t row) const = 0;
    // Shows the table over the rows.
    void showList();
    // The rows found in a cache, shown as if they had arrived.
    void appendRows(const FeeRows& rows);
    // A toast with the reply's "msg".
    static void toastMessage(const nlohmann::json& reply);

    FeeRows m_dataArray;

private:
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::ActivityIndicatorView> m_aiv;
    std::shared_ptr<platform::Button> m_failedButton;
    CardClients m_dataDict;
};

} // namespace oscava
