#pragma once

#include <memory>

#include "Oscava/net/HttpDownLoadData.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The module's home menu "校园一卡通": loads the card owner's numbers and opens the card
// services by tile.
class OscMainViewController final : public platform::ViewController,
                                    public HttpDownLoadDataDelegate {
public:
    // The card data request (tag 1).
    void startDownLoad();
    // Opens the screen of the tile with this tag (1001 to 1011).
    void btnClick(int tag);
    // Leaves the module.
    void backAction();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

protected:
    void viewDidLoad() override;

private:
    void addTiles(platform::View& scrollView);

    std::unique_ptr<HttpDownLoadData> m_hd;
    std::shared_ptr<platform::ActivityIndicatorView> m_aiv;
};

} // namespace oscava
