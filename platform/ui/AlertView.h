#pragma once

#include "platform/UserAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AlertOverlay;

class AlertViewDelegate : public DelegateAnchor {
public:
    virtual void clickedButtonAtIndex(AlertOverlay& alert, int buttonIndex) = 0;
    virtual void didDismissWithButtonIndex(AlertOverlay& /*alert*/, int /*buttonIndex*/) {}
};

// A modal box of buttons over the window (alerts and action sheets). Shown, it keeps itself
// alive until a button dismisses it.
class AlertOverlay : public View {
public:
    void setDelegate(AlertViewDelegate* delegate) { m_delegate = delegate; }
    void setClickHandler(std::function<void(int)> handler) { m_onClick = std::move(handler); }

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return int(m_titles.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return m_buttons; }

    void show();
    bool isVisible() const { return m_visible; }
    // As if the button was tapped: tells the delegate, then goes.
    void clickButtonAtIndex(int index);
    void dismissWithClickedButtonIndex(int index, bool animated);

    // Alerts and sheets on screen, the topmost last.
    static std::vector<std::shared_ptr<AlertOverlay>> visibleOverlays();

protected:
    AlertOverlay();
    void setCancelButtonTitle(const std::optional<std::string>& title);
    std::vector<std::string> m_titles;
    std::vector<std::shared_ptr<Button>> m_buttons;
    int m_cancelIndex = -1;
    // Builds the box inside the dimmed window-sized view.
    virtual void build() = 0;
    virtual void animateIn() {}

private:
    DelegateRef<AlertViewDelegate> m_delegate;
    std::function<void(int)> m_onClick;
    bool m_visible = false;
    // The control whose action showed the alert: a button's answer acts for it (UserAction).
    std::weak_ptr<UserAction::Source> m_askedBy;
};

// A centred alert: title, message and buttons (index 0 is the cancel button when there is one).
class AlertView final : public AlertOverlay {
public:
    AlertView(const std::string& title, const std::string& message,
              AlertViewDelegate* delegate = nullptr,
              const std::optional<std::string>& cancelButtonTitle = std::nullopt,
              const std::vector<std::string>& otherButtonTitles = {});

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }

private:
    void build() override;
    void animateIn() override;
    std::string m_title;
    std::string m_message;
    std::shared_ptr<View> m_box;
};

} // namespace platform
