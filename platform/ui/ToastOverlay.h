#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Timer;

// The one text toast of the process: a rounded box with a status text in the middle of the key
// window, which fades out by itself. A new status replaces the one shown.
class ToastOverlay final : public View {
public:
    static constexpr double kFadeDuration = 0.15;

    ToastOverlay();
    ~ToastOverlay() override;

    static void setToastBackgroundColor(const Color& color);
    static void setToastForegroundColor(const Color& color);
    // Shows the text alone for the given seconds, then fades out.
    static void showStatus(const std::string& text, double seconds);
    // Fades the shown toast out after the delay.
    static void dismissAfterDelay(double seconds);
    // The toast on screen, or nothing.
    static std::shared_ptr<ToastOverlay> current();
    // The last statuses shown since the last clear, oldest first: what tests read, since a toast
    // may be gone before a loaded machine looks.
    static const std::vector<std::string>& shownStatuses();
    static void clearShownStatuses();
    // Turns the run loop until a status with that text is among those shown (one already gone
    // counts) or the seconds ran out. The status found goes from them with those shown before
    // it; those shown after it stay for the next wait.
    static bool waitForShownStatus(const std::string& text, double seconds);

    const std::string& status() const { return m_status; }
    const Color& foregroundColor() const { return m_foreground; }
    const Color& boxColor() const { return m_box; }
    Rect boxFrame() const;

    std::optional<std::string> displayedText() const override;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    void present(const std::string& text);
    void scheduleDismiss(double seconds);
    void fadeOut();

    std::string m_status;
    Color m_box;
    Color m_foreground;
    Font m_font = Font::boldSystemFont(16);
    std::unique_ptr<Timer> m_dismissTimer;
    int m_generation = 0;
};

} // namespace platform
