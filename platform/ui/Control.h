#pragma once

#include "platform/UserAction.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum ControlState : unsigned {
    StateNormal = 0,
    StateHighlighted = 1 << 0,
    StateDisabled = 1 << 1,
    StateSelected = 1 << 2,
};

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    EditingDidEndOnExit,
    TouchUpOutside,
    TouchCancel,
};

// A view that tracks touches, has states and calls its actions on events.
class Control : public View {
public:
    explicit Control(const Rect& frame = {});

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // Work this control's action started (a write) is still under way: it shows as disabled and
    // takes no touches until that work ends (UserAction).
    bool isBusy() const { return m_userAction && m_userAction->isBusy(); }
    unsigned state() const;

    void addAction(ControlEvent event, std::function<void()> action);
    void removeActions(ControlEvent event);
    // Runs the event's actions as the user's action on this control.
    void sendActions(ControlEvent event);

protected:
    virtual void stateDidChange() { setNeedsDisplay(); }
    bool touchBegan(Point point) override;
    void touchMoved(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override;

private:
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    std::vector<std::pair<ControlEvent, std::function<void()>>> m_actions;
    std::shared_ptr<UserAction::Source> m_userAction; // made with the first action run
};

} // namespace platform
