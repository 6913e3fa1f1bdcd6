#pragma once

#include "platform/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

// A tips panel that appears (at once, fading, or sliding in from a side), stays delayTime
// seconds and goes the way it came.
class PXTipsController final : public platform::ViewController {
public:
    enum Mode : std::uint32_t {
        NoAnimation = 0,
        Fade = 1,
        FromAbove = 2,
        FromBelow = 3,
        FromLeft = 4,
        FromRight = 5
    };

    PXTipsController();
    ~PXTipsController() override;

    static const std::shared_ptr<PXTipsController>& sharedInstance();

    // Puts the panel where it appears from; hides the view for no animation, shows it otherwise.
    void setTipsMode(std::uint32_t mode, double Delay);
    void show();
    void disappear();
    // Stops the animations and hides the view.
    void cancel();
    // Moves the view into the host.
    void attachToView(platform::View& host);

    std::uint32_t mode() const { return m_mode; }
    double delayTime() const { return m_delayTime; }
    bool isTimerRunning() const { return m_timer != nullptr; }
    const std::shared_ptr<platform::Label>& titleView() const { return m_titleView; }
    const std::shared_ptr<platform::TextView>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::View>& trueView() const { return m_trueView; }

protected:
    // The panel of the "PXAlertView" layout: a title over a text.
    void loadView() override;

private:
    void animationStopped(const std::string& animationID);
    void timerFired();
    platform::Rect outsideFrame() const;

    std::uint32_t m_mode = NoAnimation;
    double m_delayTime = 5.0;
    std::shared_ptr<platform::Label> m_titleView;
    std::shared_ptr<platform::TextView> m_contentView;
    std::shared_ptr<platform::View> m_trueView;
    std::unique_ptr<platform::Timer> m_timer;
};
