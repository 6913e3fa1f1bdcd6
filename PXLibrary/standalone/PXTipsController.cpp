/*
 * Runs a tips panel through appearing, waiting and leaving. setTipsMode stores the mode and delay
 * and puts the panel at its start, then show brings it in. animationStopped starts m_timer, whose
 * firing calls disappear, and a second animationStopped hides the view. The moving part is
 * m_trueView, inside an outer view that stays in place and clips it.
 */
#include "PXLibrary/standalone/PXTipsController.h"

#include "platform/WhileAlive.h"
#include "platform/ui/Font.h"

namespace {
// Used for both directions, so with the default delay of 5 seconds an animated tip takes about 7
// seconds in all.
constexpr double kAnimationSeconds = 1.0;
constexpr double kPanelWidth = 320;
constexpr double kPanelHeight = 120;
} // namespace

PXTipsController::PXTipsController() = default;

PXTipsController::~PXTipsController() {
    // cancel() asks for the view, which would build one merely to hide it if none had been loaded.
    if (isViewLoaded())
        cancel();
    m_timer.reset();
}

const std::shared_ptr<PXTipsController>& PXTipsController::sharedInstance() {
    // Made at the first call and kept until the program ends; the language makes this
    // initialisation thread-safe.
    static const std::shared_ptr<PXTipsController> instance = std::make_shared<PXTipsController>();
    return instance;
}

void PXTipsController::loadView() {
    auto view = std::make_shared<platform::View>(platform::Rect{0, 0, kPanelWidth, kPanelHeight});
    view->setName("tipsView");
    // Clipping is what makes sliding work: a panel moved beyond these bounds is out of sight.
    view->setClipsToBounds(true);
    m_trueView = std::make_shared<platform::View>(platform::Rect{0, 0, kPanelWidth, kPanelHeight});
    m_trueView->setName("trueView");
    m_trueView->setBackgroundColor(platform::Color::fromRGB(38, 46, 56, 0.92));
    m_titleView = std::make_shared<platform::Label>(platform::Rect{12, 8, kPanelWidth - 24, 24});
    m_titleView->setName("titleView");
    m_titleView->setFont(platform::Font::boldSystemFont(16));
    m_titleView->setTextColor(platform::Color::whiteColor());
    m_contentView =
        std::make_shared<platform::TextView>(platform::Rect{8, 34, kPanelWidth - 16, 80});
    m_contentView->setName("contentView");
    m_contentView->setEditable(false);
    m_contentView->setBackgroundColor(platform::Color::clearColor());
    m_contentView->setTextColor(platform::Color::withWhite(0.92));
    m_contentView->setFont(platform::Font::systemFont(14));
    m_trueView->addSubview(m_titleView);
    m_trueView->addSubview(m_contentView);
    view->addSubview(m_trueView);
    setView(view);
}

platform::Rect PXTipsController::outsideFrame() const {
    // Starts from the present frame and replaces one coordinate: FromAbove gives y -120, FromRight
    // gives x 320. Other modes get the frame unchanged.
    platform::Rect f = m_trueView->frame();
    switch (m_mode) {
    case FromAbove:
        f.y = -f.height;
        break;
    case FromBelow:
        f.y = f.height;
        break;
    case FromLeft:
        f.x = -f.width;
        break;
    case FromRight:
        f.x = f.width;
        break;
    default:
        break;
    }
    return f;
}

void PXTipsController::setTipsMode(std::uint32_t mode, double Delay) {
    m_mode = mode;
    m_delayTime = Delay;
    // Asking for the view first makes sure loadView has created m_trueView before it is used
    // below.
    const auto& panel = view();
    if (m_mode == Fade)
        m_trueView->setAlpha(0);
    else
        m_trueView->setFrame(outsideFrame());
    // In the other modes the outer view can be visible already, because the panel inside is
    // transparent or outside the clip.
    panel->setHidden(m_mode == NoAnimation);
}

void PXTipsController::show() {
    const auto& panel = view();
    if (m_mode == NoAnimation) {
        panel->setHidden(false);
        // No animation will end here, so the step that starts the display timer is called
        // directly.
        animationStopped("nAppear");
        return;
    }
    platform::View* moving = m_trueView.get();
    // The view pointer and mode are captured by value, so the block keeps the mode show() began
    // with even if setTipsMode changes it.
    const std::uint32_t mode = m_mode;
    platform::View::animate(
        kAnimationSeconds,
        [moving, mode] {
            if (mode == Fade) {
                moving->setAlpha(1);
            } else {
                const platform::Rect f = moving->frame();
                moving->setFrame({0, 0, f.width, f.height});
            }
        },
        platform::whileAlive(
            this, [](PXTipsController& self, bool) { self.animationStopped("aAppear"); }));
}

void PXTipsController::disappear() {
    const auto& panel = view();
    if (m_mode == NoAnimation) {
        panel->setHidden(true);
        animationStopped("nDisappear");
        return;
    }
    platform::View* moving = m_trueView.get();
    const std::uint32_t mode = m_mode;
    // Worked out before the animation from the current mode, so the panel leaves by the side it
    // came from.
    const platform::Rect outside = outsideFrame();
    platform::View::animate(
        kAnimationSeconds,
        [moving, mode, outside] {
            if (mode == Fade)
                moving->setAlpha(0);
            else
                moving->setFrame(outside);
        },
        platform::whileAlive(
            this, [](PXTipsController& self, bool) { self.animationStopped("aDisappear"); }));
}

// The prefix n marks a change made at once and a an animated one; both are handled alike. An
// appearance starts the wait, a disappearance hides the outer view, and other names do nothing.
void PXTipsController::animationStopped(const std::string& animationID) {
    if (animationID == "aAppear" || animationID == "nAppear") {
        m_timer = platform::Timer::scheduled(m_delayTime, false, [this] { timerFired(); });
    } else if (animationID == "aDisappear" || animationID == "nDisappear") {
        view()->setHidden(true);
    }
}

void PXTipsController::timerFired() {
    // Dropped first, so isTimerRunning() is already false while the panel leaves.
    m_timer.reset();
    disappear();
}

void PXTipsController::cancel() {
    // The completion handlers ignore their bool, so one run by this removal could still start the
    // timer; that is why the timer is reset last.
    view()->removeAllAnimations();
    m_trueView->removeAllAnimations();
    view()->setHidden(true);
    // An appearance cut short starts no display timer.
    m_timer.reset();
}

void PXTipsController::attachToView(platform::View& host) {
    // Detached from its former host first, so the same view can be moved between hosts.
    view()->removeFromSuperview();
    host.addSubview(view());
}
