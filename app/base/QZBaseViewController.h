#pragma once

#include "PXLibrary/NetworkProtocol.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

class Dialog;

// The usual base of a pushed screen: opaque bar, light grey background, the app's back item, a
// progress dialog, empty request callbacks, and no reply after it is gone.
class QZBaseViewController : public platform::ViewController, public NetworkProtocol {
public:
    QZBaseViewController();
    ~QZBaseViewController() override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;
    // A hook for subclasses; yields true.
    virtual bool analyzeResult(const std::shared_ptr<NetworkHeader>& header);

    virtual void backAction();

    const std::shared_ptr<Dialog>& waitProgress() const { return m_waitProgress; }
    void setWaitProgress(std::shared_ptr<Dialog> dialog) { m_waitProgress = std::move(dialog); }
    // The screen's spinner around a request (nothing before the view loads).
    void showWaitProgress();
    void showWaitProgress(const std::string& label);
    void hideWaitProgress();

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<Dialog> m_waitProgress;
};
