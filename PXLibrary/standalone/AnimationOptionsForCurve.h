#pragma once

// The animation option of an animation curve number.
class AnimationOptionsForCurve final {
public:
    AnimationOptionsForCurve() = delete;
    // Curve 0 to 3 (ease in and out, ease in, ease out, linear) times 0x10000; else 0.
    static unsigned animationOptionsForCurve(int curve);
};
