#pragma once

#include <memory>
#include <optional>

#include "Oscava/net/HttpDownLoadData.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The module's home menu "校园一卡通": loads the card owner's numbers and opens the card
// services by tile. A tile whose screen sends or shows those numbers opens only once they are
// known: touched before, it shows a spinner and opens when they arrive; touched after the
// look-up failed, it asks again, and says so when they still cannot be had.
class OscMainViewController final : public platform::ViewController,
                                    public HttpDownLoadDataDelegate,
                                    public SignedInScreen {
public:
    // The card data request (tag 1).
    void startDownLoad();
    // Opens the screen of the tile with this tag (1001 to 1011), or waits on the tile for the
    // card owner's numbers.
    void btnClick(int tag);
    // Leaves the module.
    void backAction();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    // Told when a tile cannot open for want of the card owner's numbers.
    static constexpr const char* kOwnerUnknown = "未能获取您的校园卡信息，请稍后重试";

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    // Where the card owner's numbers stand: asked for, stored, or not to be had.
    enum class Owner { Asking, Known, Unknown };

    void addTiles(platform::View& scrollView);
    void open(int tag);
    void waitOnTile(int tag);
    void stopTileWait();
    void ownerAnswered(Owner owner);

    std::unique_ptr<HttpDownLoadData> m_hd;
    std::shared_ptr<platform::ActivityIndicatorView> m_aiv;
    std::shared_ptr<platform::View> m_scroll;
    Owner m_owner = Owner::Asking;
    std::optional<int> m_waitingTag;
    std::shared_ptr<platform::ActivityIndicatorView> m_tileWait;
};

} // namespace oscava
