#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

enum class ProgressViewStyle { Default, Bar };

// A bar filled from the left by the progress (0 to 1), 2 points high. Indeterminate, it shows
// no progress: a third of its width sweeps across it, once per animation duration.
class ProgressView : public View {
public:
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
    ~ProgressView() override;

    ProgressViewStyle progressViewStyle() const { return m_style; }
    double progress() const { return m_progress; }
    // Clamped to 0…1; animated over 0.25 s.
    void setProgress(double progress, bool animated = false);
    const Color& progressTintColor() const { return m_tint; }
    void setProgressTintColor(const Color& color);
    const Color& trackTintColor() const { return m_track; }
    void setTrackTintColor(const Color& color);

    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    // Seconds of one sweep (times the run loop's time scale).
    double animationDuration() const { return m_sweepSeconds; }
    void setAnimationDuration(double seconds);
    // Where the sweeping part lies, as a fraction of the width from its left (0 to 1).
    double sweepPhase() const;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    enum AnimationKey { KeyProgress = 120 };
    struct Sweep;
    ProgressViewStyle m_style;
    double m_progress = 0;
    double m_shown = 0;
    Color m_tint = Color::fromRGB(0, 122, 255);
    Color m_track;
    bool m_indeterminate = false;
    double m_sweepSeconds = 1;
    std::unique_ptr<Sweep> m_sweep;
};

} // namespace platform
