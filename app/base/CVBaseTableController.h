#pragma once

#include "PXLibrary/PXTableController.h"

#include <memory>
#include <mutex>

// The base of the app's bean-driven lists: 20 rows a page, dark pull views, a toast for each
// failure, and no reply after it is gone.
class CVBaseTableController : public PXTableController {
public:
    CVBaseTableController();
    ~CVBaseTableController() override;

    // Cancels the pending request, if any, and ends its loading state.
    void cancel(bool animated);

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    const std::shared_ptr<NetworkHeader>& reqHeader() const { return m_reqHeader; }
    void setReqHeader(std::shared_ptr<NetworkHeader> header) { m_reqHeader = std::move(header); }

    // The failure toast's text: nothing for a picture download, whose data is a file name or an
    // image option, and for data that is no text.
    static std::optional<std::string> failureText(const NetworkHeader& header);

protected:
    void viewDidLoad() override;

private:
    std::mutex m_lock;
    std::shared_ptr<NetworkHeader> m_reqHeader;
};
