#pragma once

#include "platform/LifetimeGuard.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace detail {
class ViewWidget;
class Animator;
} // namespace detail

class Window;

enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
};

// A shadow cast by what a view draws (with its subviews), outside its frame too.
struct Shadow {
    Color color = Color::blackColor();
    Size offset{0, -3};
    double opacity = 0; // none
    double radius = 3;  // blur
    bool operator==(const Shadow&) const = default;
};

// A rectangle on screen with ordered subviews. Views are always made with std::make_shared; a
// superview holds its subviews. Frames are in points in the superview's coordinates.
class View : public std::enable_shared_from_this<View> {
public:
    explicit View(const Rect& frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect frame() const { return m_frame; }
    void setFrame(const Rect& frame);
    // Origin is the scroll position for scroll views, else (0, 0).
    virtual Rect bounds() const { return {0, 0, m_frame.width, m_frame.height}; }
    Point center() const { return m_frame.center(); }
    void setCenter(Point center);

    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    bool isDescendantOf(const View* view) const;
    // This view or the first descendant (depth first) with the tag.
    View* viewWithTag(int tag);
    std::shared_ptr<View> subviewWithTag(int tag) const;
    Window* window() const;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The object name by which tests and the UI driver find the view (an outlet's name).
    const std::string& name() const { return m_name; }
    void setName(const std::string& name);

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return m_clipsToBounds; }
    // Unclipped, subviews that reach past the right or bottom edge are drawn and touched there
    // too; a subview's part above or left of the view is always clipped.
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return m_userInteraction; }
    void setUserInteractionEnabled(bool enabled);
    unsigned autoresizingMask() const { return m_autoresizing; }
    void setAutoresizingMask(unsigned mask) { m_autoresizing = mask; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    void setBorder(double width, const Color& color);
    const Shadow& shadow() const { return m_shadow; }
    void setShadow(const Shadow& shadow);

    // Scale transform about the centre (drawing only; touches keep the frame).
    Size transformScale() const { return m_scale; }
    void setTransformScale(double sx, double sy);
    void resetTransform() { setTransformScale(1, 1); }

    Point convertPoint(Point point, const View* to) const; // to == nullptr: the window
    Rect convertRect(const Rect& rect, const View* to) const;
    Point convertToWindow(Point point) const;
    Point convertFromWindow(Point point) const;

    // Tap recognisers: the handler runs when the given number of taps ends inside the view.
    void addTapHandler(std::function<void()> handler, int taps = 1);
    void removeTapHandlers();

    void setNeedsDisplay();
    // Lays the subviews out now; while a DeferredLayouts is held, once when the last one ends.
    void setNeedsLayout();
    // The layout asked for and deferred, now.
    void layoutIfNeeded();
    Image snapshot() const;

    // While one is held (main thread), setNeedsLayout only marks the view: a table configuring a
    // cell lays it out once, at its row's size, instead of at every setter.
    class DeferredLayouts final {
    public:
        DeferredLayouts();
        ~DeferredLayouts();
        DeferredLayouts(const DeferredLayouts&) = delete;
        DeferredLayouts& operator=(const DeferredLayouts&) = delete;
    };

    // The text the view shows (for the UI driver); none for views that show no text.
    virtual std::optional<std::string> displayedText() const { return std::nullopt; }
    // Text input views take typed text (the UI driver's `type`); others answer false.
    virtual bool replaceTypedText(const std::string& /*text*/) { return false; }
    // The C++ class name without namespaces.
    std::string className() const;

    // Animations: changes made by `changes` to frame, alpha, transform (and a scroll view's
    // offset and insets) move there over duration seconds times the run loop's time scale.
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {},
                        const AnimationOptions& options = {});
    // Ends every running animation of this view where it would end; completions get false.
    void removeAllAnimations();
    // An animation curve number 0..3 as the options' curve (anything else: ease in and out).
    static AnimationCurve curveFromNumber(int curve);

    detail::ViewWidget* widget() const { return m_widget; }

protected:
    virtual void drawRect(GraphicsContext& context, const Rect& rect);
    virtual void layoutSubviews() {}
    // Touches in this view's coordinates. touchBegan answers whether the view takes the touch
    // (else it goes to the superview).
    virtual bool touchBegan(Point point);
    virtual void touchMoved(Point point);
    virtual void touchEnded(Point point);
    virtual void touchCancelled();
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // Subclasses that scroll: the widget that holds the subviews and where (0, 0) lies in it.
    virtual detail::ViewWidget* containerWidget() const { return m_widget; }
    virtual Point containerOrigin() const { return {}; }
    void placeSubviewWidgets();

    // Runs step(progress) from 0 to 1 with the current animation, keyed by key on this view;
    // without an animation (or when the view is not in one) answers false and does nothing.
    bool addAnimationStep(int key, std::function<void(double)> step);
    void cancelAnimation(int key);
    static bool isAnimating();

    void applyPresentationFrame(const Rect& frame);

private:
    friend class detail::ViewWidget;
    friend class detail::Animator;
    enum AnimationKey { KeyFrame = 1, KeyAlpha, KeyScale };

    void paint(void* painter);
    void attachWidget(View* superview);
    void updateVisibility();
    void placeWidget();
    void superviewToCover();
    void updateEffect();
    bool paintsEveryPixel() const;
    void updateOpaquePaint();
    void autoresizeSubviews(const Size& oldSize);
    void notifyMovedToWindow();
    bool handlePress(Point point);
    void handleRelease(Point point);

    detail::ViewWidget* m_widget = nullptr;
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
    LifetimeGuard m_lifetime;

    Rect m_frame;
    Rect m_presentedFrame;
    double m_alpha = 1;
    double m_presentedAlpha = 1;
    Size m_scale{1, 1};
    Size m_presentedScale{1, 1};
    int m_tag = 0;
    std::string m_name;
    bool m_hidden = false;
    Color m_backgroundColor;
    bool m_clipsToBounds = false;
    bool m_widgetOverflows = false; // the widget is larger than the frame, for its subviews
    bool m_needsLayout = false;     // a layout deferred by DeferredLayouts
    bool m_userInteraction = true;
    unsigned m_autoresizing = AutoresizingNone;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    Color m_borderColor;
    Shadow m_shadow;

    struct TapHandler {
        std::function<void()> handler;
        int taps;
    };
    std::vector<TapHandler> m_tapHandlers;
    int m_tapCount = 0;
    double m_lastTapTime = -1;
};

} // namespace platform
