#pragma once

#include "platform/ui/View.h"

namespace platform {

enum class ProgressViewStyle { Default, Bar };

// A bar filled from the left by the progress (0 to 1), 2 points high.
class ProgressView : public View {
public:
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);

    ProgressViewStyle progressViewStyle() const { return m_style; }
    double progress() const { return m_progress; }
    // Clamped to 0…1; animated over 0.25 s.
    void setProgress(double progress, bool animated = false);
    const Color& progressTintColor() const { return m_tint; }
    void setProgressTintColor(const Color& color);
    const Color& trackTintColor() const { return m_track; }
    void setTrackTintColor(const Color& color);

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    enum AnimationKey { KeyProgress = 120 };
    ProgressViewStyle m_style;
    double m_progress = 0;
    double m_shown = 0;
    Color m_tint = Color::fromRGB(0, 122, 255);
    Color m_track;
};

} // namespace platform
