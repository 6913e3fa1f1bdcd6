/*
 * Turns touches into control events and keeps the enabled, selected and highlighted flags that
 * make up the state. A touch runs from touchBegan through touchMoved to touchEnded or
 * touchCancelled, and m_tracking ties these together, so a touch refused at the start sends
 * nothing later. Events run their actions through sendActions inside a user action scope, whose
 * busy state feeds back into state and the touch checks.
 */
#include "platform/ui/Control.h"

namespace platform {

Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

// The flags combine as bits: highlighted (1) and selected (4) give 5. Busy shows as disabled
// without touching m_enabled.
unsigned Control::state() const {
    unsigned s = StateNormal;
    if (m_highlighted)
        s |= StateHighlighted;
    if (!m_enabled || isBusy())
        s |= StateDisabled;
    if (m_selected)
        s |= StateSelected;
    return s;
}

void Control::addAction(ControlEvent event, std::function<void()> action) {
    m_actions.emplace_back(event, std::move(action));
}

void Control::removeActions(ControlEvent event) {
    std::erase_if(m_actions, [event](const auto& a) { return a.first == event; });
}

void Control::sendActions(ControlEvent event) {
    // An action may release this control; the lock keeps it alive until the loop and the scope
    // below have ended. It is null, not an error, when no shared_ptr owns the control.
    auto keep = weak_from_this().lock();
    const auto actions = m_actions; // an action may change the list
    if (!m_userAction)
        m_userAction = std::make_shared<UserAction::Source>([this](bool) { stateDidChange(); });
    const UserAction::Scope acting(m_userAction);
    for (const auto& [e, action] : actions)
        if (e == event && action)
            action();
}

bool Control::touchBegan(Point) {
    if (!m_enabled || isBusy())
        return true; // a disabled or busy control swallows the touch
    m_tracking = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
    return true;
}

void Control::touchMoved(Point point) {
    // The point counts from the view's corner, so the bounds origin is added: with bounds starting
    // at y 100, a touch at y 10 is tested as 110.
    if (m_tracking)
        setHighlighted(bounds().contains({point.x + bounds().x, point.y + bounds().y}));
}

void Control::touchEnded(Point point) {
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    // The control may have become disabled or busy since the touch began; then neither touch-up
    // event is sent.
    if (!m_enabled || isBusy())
        return;
    sendActions(bounds().contains({point.x + bounds().x, point.y + bounds().y})
                    ? ControlEvent::TouchUpInside
                    : ControlEvent::TouchUpOutside);
}

void Control::touchCancelled() {
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

} // namespace platform
