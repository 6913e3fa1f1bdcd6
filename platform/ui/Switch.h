#pragma once

#include "platform/ui/Control.h"

namespace platform {

// An on/off switch (51 × 31 points); a tap flips it and sends ValueChanged.
class Switch : public Control {
public:
    explicit Switch(const Rect& frame = {});

    bool isOn() const { return m_on; }
    // Sends nothing.
    void setOn(bool on, bool animated = false);
    const Color& onTintColor() const { return m_onTint; }
    void setOnTintColor(const Color& color);

protected:
    void touchEnded(Point point) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    enum AnimationKey { KeyKnob = 110 };
    bool m_on = false;
    double m_knob = 0; // 0 off … 1 on, as drawn
    Color m_onTint = Color::fromRGB(76, 217, 100);
};

} // namespace platform
