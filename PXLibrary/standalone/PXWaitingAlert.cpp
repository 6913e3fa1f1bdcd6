/*
 * Shows a message, a spinner or both inside a platform alert whose own views are hidden. Both ways
 * of showing end in showAlertWithMessage, which stores the request, puts the alert up and has
 * adjustAlertView size and stack the custom views from m_message and m_type. A tap and
 * m_dismissTimer both lead to dismessAlert, which lets the delegate go before didDismiss runs. The
 * layout needs an alert that is already visible, so showing comes first.
 */
#include "PXLibrary/standalone/PXWaitingAlert.h"

#include <algorithm>
#include <cmath>

PXWaitingAlert::PXWaitingAlert(double autoDismissSeconds)
    : m_autoDismissSeconds(autoDismissSeconds),
      // The line breaks make the platform alert tall enough for the content.
      m_alert(std::make_shared<platform::AlertView>(std::string(34, '\n'), "")),
      m_cancelButton(std::make_shared<platform::Button>()),
      m_messageLb(std::make_shared<platform::Label>()),
      m_activity(std::make_shared<platform::ActivityIndicatorView>(
          platform::ActivityIndicatorViewStyle::White)),
      m_bgImgView(std::make_shared<platform::ImageView>()) {
    m_cancelButton->setTag(kCancelButtonTag);
    m_cancelButton->setName("cancelBtn");
    m_cancelButton->setBackgroundColor(platform::Color::clearColor());
    m_cancelButton->addAction(platform::ControlEvent::TouchUpInside, [this] { cancelBtnAction(); });
    m_messageLb->setName("cMessageLb");
    m_messageLb->setBackgroundColor(platform::Color::clearColor());
    m_messageLb->setTextAlignment(platform::TextAlignment::Center);
    m_messageLb->setFont(platform::Font::boldSystemFont(14));
    m_messageLb->setTextColor(platform::Color::whiteColor());
    m_activity->setName("cActivity");
    // Whether the spinner is seen depends on setHidden in adjustAlertView alone; it is started
    // once here and keeps turning between shows.
    m_activity->setHidesWhenStopped(false);
    m_activity->startAnimating();
    m_bgImgView->setName("cBgImgView");
}

// Goes straight to the platform alert instead of through dismessAlert, so didDismiss is not
// called; the derived part of the object is already destroyed at this point.
PXWaitingAlert::~PXWaitingAlert() {
    // An alert that outlives its owner would cover the window for good.
    m_alert->dismissWithClickedButtonIndex(0, false);
}

void PXWaitingAlert::showAlertWithMessage(const std::string& message, std::uint32_t type,
                                          std::shared_ptr<PXAlertViewDelegate> delegate) {
    m_message = message;
    m_type = type;
    m_delegate = std::move(delegate);
    // The timer of an earlier show must not end this one. Because of this reset, a caller that
    // wants a timed dismissal has to set it after this call, as show does.
    m_dismissTimer.reset();
    m_alert->show();
    adjustAlertView();
    if (m_alert->isVisible())
        didShow();
}

void PXWaitingAlert::show(const std::string& message,
                          std::shared_ptr<PXAlertViewDelegate> delegate) {
    if (message.empty()) {
        // No timer is set on this path, so the spinner stays until a tap with a delegate, dismiss
        // or dismessAlert ends it.
        showAlertWithMessage("", IndicatorOnly, std::move(delegate));
        return;
    }
    showAlertWithMessage(message, MessageOnly, std::move(delegate));
    autoDismessAlertAfterDelays(m_autoDismissSeconds);
}

void PXWaitingAlert::autoDismessAlertAfterDelays(double seconds) {
    m_dismissTimer = platform::Timer::scheduled(seconds, false, [this] { dismessAlert(); });
}

// The zero delay leaves the dismissal to the timer instead of doing it inside this call, and
// replaces an automatic dismissal that was still waiting.
void PXWaitingAlert::dismiss() {
    autoDismessAlertAfterDelays(0);
}

void PXWaitingAlert::cancelBtnAction() {
    if (!m_delegate)
        return;
    // The local copy keeps the delegate alive through its own callback, which may itself call
    // dismessAlert and so clear m_delegate.
    auto delegate = m_delegate;
    delegate->cancelRequestWhenManualDismissAlert();
    dismessAlert();
}

void PXWaitingAlert::dismessAlert() {
    // Released even when the alert is not visible, and before didDismiss, so delegate() is already
    // empty inside that hook.
    m_delegate.reset();
    if (!m_alert->isVisible())
        return;
    m_alert->dismissWithClickedButtonIndex(0, true);
    didDismiss();
}

platform::Rect PXWaitingAlert::alertBounds() const {
    // The platform's own box, as far as it lies on the screen.
    const platform::Rect screen = m_alert->bounds();
    platform::Rect box = screen;
    for (const auto& view : m_alert->subviews()) {
        // From the second show on, the custom views are already subviews too, so they are passed
        // over. The first other view counts as the platform's box; without one the whole alert
        // bounds are used.
        if (view == m_cancelButton || view == m_messageLb || view == m_activity ||
            view == m_bgImgView)
            continue;
        box = view->frame();
        break;
    }
    const double x = std::max(box.x, screen.x);
    const double y = std::max(box.y, screen.y);
    // Right and bottom edges are clipped before the size is taken: a box from -10 to 290 on a
    // screen from 0 to 320 gives x 0 and width 290.
    return {x, y, std::min(box.maxX(), screen.maxX()) - x, std::min(box.maxY(), screen.maxY()) - y};
}

void PXWaitingAlert::adjustAlertView() {
    if (!m_alert->isVisible())
        return;
    // Only the custom content shows.
    for (const auto& view : m_alert->subviews())
        view->setHidden(true);
    const platform::Rect alert = alertBounds();
    const platform::Point centre = alert.center();

    // An empty message overrides the requested type, and cType() reports the changed value
    // afterwards.
    if (m_message.empty())
        m_type = IndicatorOnly;

    // Measured on one line first, because the natural width decides whether and how far the text
    // wraps.
    m_messageLb->setNumberOfLines(1);
    m_messageLb->setText(m_message);
    m_messageLb->sizeToFit();
    platform::Rect label = m_messageLb->frame();
    if (label.width > kWrapWidth) {
        // Allows a spare line for words that break early: a label 400 wide gives 400 / 180 + 2 =
        // 4.2, so 4 lines where 3 would hold the bare width.
        const int lines = static_cast<int>(label.width / kWrapWidth + 2);
        m_messageLb->setNumberOfLines(lines);
        label = {label.x, label.y, kWrapWidth, lines * label.height};
    }
    label.x = centre.x - label.width / 2;
    label.y = centre.y - label.height / 2;
    m_messageLb->setFrame(label);
    // The style is chosen before the spinner's frame is read for the content size below.
    m_activity->setActivityIndicatorViewStyle(m_type == IndicatorOnly
                                                  ? platform::ActivityIndicatorViewStyle::WhiteLarge
                                                  : platform::ActivityIndicatorViewStyle::White);
    m_activity->setCenter(centre);

    platform::Rect content = label;
    switch (m_type) {
    case IndicatorOnly:
        m_messageLb->setHidden(true);
        m_activity->setHidden(false);
        content = m_activity->frame();
        break;
    case MessageOnly:
        m_messageLb->setHidden(false);
        m_activity->setHidden(true);
        break;
    // Takes IndicatorAndMessage and any value outside the enum, since m_type is a plain integer.
    default: {
        m_messageLb->setHidden(false);
        m_activity->setHidden(false);
        const double indicatorWidth = m_activity->frame().width;
        // The pair is centred together. With centre 160, a label 100 wide and a spinner 20 wide,
        // the label moves to 122.5 to 222.5. The spinner is placed from the label's old left edge,
        // 110, and covers 98 to 118.
        m_messageLb->setCenter({centre.x + (indicatorWidth + 5) / 2, centre.y});
        m_activity->setCenter({label.x - 2, centre.y});
        content.width += indicatorWidth;
        break;
    }
    }

    // Leaves a margin of 20 on each side of the content.
    const double width = content.width + 40;
    const double height = content.height + 40;
    m_bgImgView->setFrame({centre.x - width / 2, centre.y - height / 2, width, height});
    const platform::Size picture = m_backgroundImage.size();
    // The caps are half the picture, rounded down (41 wide gives 20), so the stretching happens in
    // the middle and the corners keep their shape.
    m_bgImgView->setImage(m_backgroundImage.stretchableImage(static_cast<int>(picture.width / 2),
                                                             static_cast<int>(picture.height / 2)));
    m_bgImgView->setHidden(false);

    m_cancelButton->setFrame(alert);
    m_cancelButton->setHidden(false);
    // Later views lie above earlier ones, so the background has to go in first or it would cover
    // the text and the spinner.
    for (const auto& view : {std::static_pointer_cast<platform::View>(m_bgImgView),
                             std::static_pointer_cast<platform::View>(m_messageLb),
                             std::static_pointer_cast<platform::View>(m_activity),
                             std::static_pointer_cast<platform::View>(m_cancelButton)})
        m_alert->addSubview(view); // the transparent button on top takes every tap
}
