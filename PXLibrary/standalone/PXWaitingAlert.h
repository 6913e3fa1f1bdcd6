#pragma once

#include "PXLibrary/standalone/PXAlertViewDelegate.h"
#include "platform/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <memory>
#include <string>

// A platform alert whose own box is hidden and which shows instead a spinner and/or a message
// over a stretched background picture; a tap anywhere on it dismisses it when there is a
// delegate. The base of the two waiting alerts.
class PXWaitingAlert {
public:
    static constexpr int kCancelButtonTag = 300;
    static constexpr double kWrapWidth = 180;

    enum Type : std::uint32_t { IndicatorAndMessage = 0, MessageOnly = 1, IndicatorOnly = 2 };

    virtual ~PXWaitingAlert();
    PXWaitingAlert(const PXWaitingAlert&) = delete;
    PXWaitingAlert& operator=(const PXWaitingAlert&) = delete;

    // Keeps the message, type and delegate (held while shown), shows the alert and lays it out.
    void showAlertWithMessage(const std::string& message, std::uint32_t type,
                              std::shared_ptr<PXAlertViewDelegate> delegate);
    // A message alone that goes by itself, or with an empty message the spinner alone that stays.
    void show(const std::string& message, std::shared_ptr<PXAlertViewDelegate> delegate);
    void autoDismessAlertAfterDelays(double seconds);
    void dismiss();
    // Lets the delegate go and takes the alert off the screen.
    void dismessAlert();
    // A tap on the alert: with a delegate, tells it and dismisses; without, nothing.
    void cancelBtnAction();

    const std::shared_ptr<platform::AlertView>& cAlert() const { return m_alert; }
    const std::shared_ptr<platform::Label>& cMessageLb() const { return m_messageLb; }
    const std::shared_ptr<platform::ActivityIndicatorView>& cActivity() const { return m_activity; }
    const std::shared_ptr<platform::ImageView>& cBgImgView() const { return m_bgImgView; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return m_cancelButton; }
    const platform::Image& cBackgroundImage() const { return m_backgroundImage; }
    void setCBackgroundImage(const platform::Image& image) { m_backgroundImage = image; }
    const std::string& cMessage() const { return m_message; }
    std::uint32_t cType() const { return m_type; }

protected:
    explicit PXWaitingAlert(double autoDismissSeconds);
    const std::shared_ptr<PXAlertViewDelegate>& delegate() const { return m_delegate; }
    // Once the alert is on the screen, and once it has left it through dismessAlert.
    virtual void didShow() {}
    virtual void didDismiss() {}

private:
    void adjustAlertView();
    platform::Rect alertBounds() const;

    double m_autoDismissSeconds;
    std::shared_ptr<PXAlertViewDelegate> m_delegate;
    std::shared_ptr<platform::AlertView> m_alert;
    std::shared_ptr<platform::Button> m_cancelButton;
    std::shared_ptr<platform::Label> m_messageLb;
    std::shared_ptr<platform::ActivityIndicatorView> m_activity;
    std::shared_ptr<platform::ImageView> m_bgImgView;
    platform::Image m_backgroundImage;
    std::string m_message;
    std::uint32_t m_type = IndicatorAndMessage;
    std::unique_ptr<platform::Timer> m_dismissTimer;
};
