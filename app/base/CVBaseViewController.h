#pragma once

#include "PXLibrary/NetworkProtocol.h"
#include "platform/ui/ViewController.h"

#include <memory>

class Dialog;

// A lighter base screen: a progress dialog, an opaque bar and empty request callbacks; no
// background or back item of its own. No reply reaches it after it is gone.
class CVBaseViewController : public platform::ViewController, public NetworkProtocol {
public:
    CVBaseViewController();
    ~CVBaseViewController() override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    const std::shared_ptr<Dialog>& wait() const { return m_wait; }
    void setWait(std::shared_ptr<Dialog> dialog) { m_wait = std::move(dialog); }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<Dialog> m_wait;
};
