#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

class ProgressHUD;
class Timer;

class ProgressHUDDelegate : public DelegateAnchor {
public:
    // The indicator has been hidden (after its hide animation).
    virtual void hudWasHidden(ProgressHUD& hud) = 0;
};

// A progress indicator as large as its host view: a black rounded box at 80% opacity around
// the host's centre with a spinner, a determinate progress, a custom view or only its label.
// While shown it takes every touch on the host.
class ProgressHUD final : public View {
public:
    enum class Mode { Indeterminate, Determinate, AnnularDeterminate, CustomView, Text };
    enum class Animation { Fade, Zoom };
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kIndicatorSize = 37;

    explicit ProgressHUD(const Rect& frame = {});
    ~ProgressHUD() override;
    // An indicator with the host's bounds, not yet added to it.
    static std::shared_ptr<ProgressHUD> forView(const View& host);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const std::string& labelText() const { return m_labelText; }
    void setLabelText(const std::string& text);
    const Font& labelFont() const { return m_labelFont; }
    double margin() const { return m_margin; }
    void setMargin(double margin);
    double yOffset() const { return m_yOffset; }
    void setYOffset(double offset);
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    Animation animationType() const { return m_animation; }
    void setAnimationType(Animation type) { m_animation = type; }
    double progress() const { return m_progress; }
    void setProgress(double progress);
    const std::shared_ptr<View>& customView() const { return m_customView; }
    void setCustomView(std::shared_ptr<View> view);
    void setDelegate(ProgressHUDDelegate* delegate) { m_delegate = delegate; }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double delay);
    // Shows, runs work on a thread of its own and hides on the main thread once it returns.
    void showWhileExecuting(std::function<void()> work, bool animated);
    bool isShowing() const { return m_showing; }

    // The box in the indicator's coordinates.
    Rect boxFrame() const;
    double boxScale() const { return m_boxScale; }

    std::optional<std::string> displayedText() const override;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void layoutSubviews() override;
    bool touchBegan(Point point) override;

private:
    Size contentSize() const;
    Size labelSize() const;
    void drawIndicator(GraphicsContext& context, const Rect& area) const;
    void setBoxScale(double scale);
    void done();
    void startSpinning();

    Mode m_mode = Mode::Indeterminate;
    std::string m_labelText;
    Font m_labelFont = Font::boldSystemFont(16);
    double m_margin = 20;
    double m_yOffset = 0;
    bool m_removeOnHide = false;
    Animation m_animation = Animation::Fade;
    double m_progress = 0;
    std::shared_ptr<View> m_customView;
    DelegateRef<ProgressHUDDelegate> m_delegate;
    bool m_showing = false;
    double m_boxScale = 1;
    int m_spinPhase = 0;
    std::unique_ptr<Timer> m_spinTimer;
    std::unique_ptr<Timer> m_hideTimer;
    std::thread m_worker;
};

} // namespace platform
