/*
 * Shows one status box over the key window and takes it away after a delay. showStatus() reuses
 * the toast in that window or makes one, then present() resets its look and scheduleDismiss()
 * starts the timer that leads to fadeOut(). The window owns the toast as an overlay, and a weak
 * pointer finds it again. A generation count ties a fade to its status, and the history outlives
 * the toast for waitForShownStatus().
 */
#include "platform/ui/ToastOverlay.h"

#include "platform/RunLoop.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {
namespace {
struct Style {
    Color box = Color::blackColor().withAlpha(0.8);
    Color foreground = Color::whiteColor();
};

Style& style() {
    static Style s;
    return s;
}

std::weak_ptr<ToastOverlay>& shown() {
    static std::weak_ptr<ToastOverlay> toast;
    return toast;
}

std::vector<std::string>& history() {
    static std::vector<std::string> statuses;
    return statuses;
}

constexpr std::size_t kHistoryLength = 32;
constexpr double kPadding = 14;
constexpr double kMaxTextWidth = 200;
} // namespace

ToastOverlay::ToastOverlay() {
    setName("toast");
    // Toasts never take touches.
    setUserInteractionEnabled(false);
}

ToastOverlay::~ToastOverlay() = default;

void ToastOverlay::setToastBackgroundColor(const Color& color) {
    style().box = color;
}

void ToastOverlay::setToastForegroundColor(const Color& color) {
    style().foreground = color;
}

std::shared_ptr<ToastOverlay> ToastOverlay::current() {
    auto toast = shown().lock();
    // A toast that someone still holds after its removal does not count as shown.
    return toast && toast->superview() ? toast : nullptr;
}

const std::vector<std::string>& ToastOverlay::shownStatuses() {
    return history();
}

void ToastOverlay::clearShownStatuses() {
    history().clear();
}

bool ToastOverlay::waitForShownStatus(const std::string& text, double seconds) {
    bool taken = false;
    // The run loop asks the condition once more after it held: the status is taken once.
    RunLoop::runUntil(
        [&] {
            if (taken)
                return true;
            auto& shown = history();
            const auto found = std::find(shown.begin(), shown.end(), text);
            if (found == shown.end())
                return false;
            // Waiting for B among A, B, C erases A and B and leaves C.
            shown.erase(shown.begin(), found + 1);
            return taken = true;
        },
        seconds);
    return taken;
}

void ToastOverlay::showStatus(const std::string& text, double seconds) {
    Window* window = Window::keyWindow();
    // Without a key window the status is neither shown nor put in the history.
    if (!window)
        return;
    auto toast = current();
    if (!toast || toast->superview() != window) {
        if (toast)
            toast->removeFromSuperview();
        toast = std::make_shared<ToastOverlay>();
        shown() = toast;
        window->addOverlay(toast);
    }
    toast->setFrame(window->bounds());
    toast->present(text);
    toast->scheduleDismiss(seconds);
}

void ToastOverlay::dismissAfterDelay(double seconds) {
    if (auto toast = current())
        toast->scheduleDismiss(seconds);
}

void ToastOverlay::present(const std::string& text) {
    // Raised before the animations are removed, so a fade begun for the old status cannot take the
    // toast away when its completion runs.
    ++m_generation;
    m_status = text;
    auto& statuses = history();
    if (statuses.size() == kHistoryLength)
        statuses.erase(statuses.begin());
    statuses.push_back(text);
    // The colours are copied per status, so a later style change waits for the next one.
    m_box = style().box;
    m_foreground = style().foreground;
    removeAllAnimations();
    setAlpha(1);
    setNeedsDisplay();
}

void ToastOverlay::scheduleDismiss(double seconds) {
    // Assigning destroys the previous timer, so the newest delay replaces the old one.
    m_dismissTimer = Timer::scheduled(seconds, false, [this] { fadeOut(); });
}

void ToastOverlay::fadeOut() {
    const int generation = m_generation;
    std::weak_ptr<View> weak = weak_from_this();
    animate(
        kFadeDuration, [this] { setAlpha(0); },
        [weak, generation](bool) {
            auto self = std::static_pointer_cast<ToastOverlay>(weak.lock());
            // If a fade starts at generation 1 and a new status raises it to 2, the completion
            // leaves the toast in place.
            if (self && self->m_generation == generation)
                self->removeFromSuperview();
        });
}

Rect ToastOverlay::boxFrame() const {
    const Size text = m_font.sizeOfText(m_status, kMaxTextWidth);
    const double width = std::max(text.width, 1.0) + 2 * kPadding;
    const double height = std::max(text.height, m_font.lineHeight()) + 2 * kPadding;
    const Rect b = bounds();
    // In bounds of 320 by 480, a text of 100 by 20, at least a line high, gives a box of 128 by 48
    // at (96, 216).
    return {(b.width - width) / 2, (b.height - height) / 2, width, height};
}

std::optional<std::string> ToastOverlay::displayedText() const {
    return m_status;
}

void ToastOverlay::drawRect(GraphicsContext& context, const Rect&) {
    const Rect box = boxFrame();
    context.fillRoundedRect(box, 10, m_box);
    context.drawText(
        m_status,
        {box.x + kPadding, box.y + kPadding, box.width - 2 * kPadding, box.height - 2 * kPadding},
        m_font, m_foreground, TextAlignment::Center);
}

} // namespace platform
