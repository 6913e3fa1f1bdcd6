#pragma once

#include "platform/ui/Control.h"

namespace platform {

// A horizontal slider between a minimum and a maximum; dragging the thumb (or touching the track)
// moves the value and sends ValueChanged.
class Slider : public Control {
public:
    explicit Slider(const Rect& frame = {});

    double value() const { return m_value; }
    // Kept between the minimum and the maximum; sends nothing.
    void setValue(double value);
    double minimumValue() const { return m_minimum; }
    double maximumValue() const { return m_maximum; }
    void setMinimumValue(double value);
    void setMaximumValue(double value);

protected:
    bool touchBegan(Point point) override;
    void touchMoved(Point point) override;
    void touchEnded(Point point) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    static constexpr double kThumb = 18;
    void follow(Point point);

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
};

} // namespace platform
