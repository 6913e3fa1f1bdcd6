/*
 * Shows a passing text bubble over a host view. showInfo measures the text, adds a transparent
 * bubble to the host and fades it in; m_timer then leads to fadeAway and from there to remove.
 * After showInfo returns, the host's hold on its subview is what keeps the bubble alive.
 */
#include "PXLibrary/standalone/PXInfoAlert.h"

#include "platform/ui/Font.h"

#include <algorithm>

namespace {
constexpr double kStaySeconds = 1.5;
constexpr double kFadeOutSeconds = 1.5;
constexpr double kFadeInSeconds = 0.3;
} // namespace

// Only the size of frame is used: a text block of 100 by 20 gives a bubble of 120 by 24 at the
// origin, which showInfo then centres.
PXInfoAlert::PXInfoAlert(const platform::Rect& frame, const platform::Color& bgColor,
                         const std::string& info)
    : platform::View({0, 0, frame.width * 1.2, frame.height * 1.2}), m_bgColor(bgColor),
      m_info(info), m_fontSize(frame.size()) {
    // The view itself stays clear so that the corners outside the rounded fill show the host.
    setBackgroundColor(platform::Color::clearColor());
    setUserInteractionEnabled(false);
}

void PXInfoAlert::showInfo(const std::string& info, const platform::Color& bgColor,
                           platform::View& inView, double vertical) {
    // Values out of range land on an edge: 1.4 becomes 1.0, which centres the bubble on the host's
    // bottom edge.
    vertical = std::clamp(vertical, 0.0, 1.0);
    const platform::Font font = platform::Font::systemFont(kFontSize);
    platform::Size text = font.sizeOfText(info, 200);
    // With the text held to 200 by 100, the bubble is at most 240 by 120.
    text = {std::min(text.width, 200.0), std::min(text.height, 100.0)};
    auto bubble =
        std::make_shared<PXInfoAlert>(platform::Rect{0, 0, text.width, text.height}, bgColor, info);
    const platform::Rect host = inView.bounds();
    bubble->setCenter({host.x + host.width / 2, host.y + host.height * vertical});
    bubble->setAlpha(0);
    inView.addSubview(bubble);
    PXInfoAlert* raw = bubble.get();
    platform::View::animate(kFadeInSeconds, [raw] { raw->setAlpha(1); });
    // This time starts together with the fade-in, so about 1.2 of the 1.5 seconds are at full
    // opacity.
    bubble->m_timer = platform::Timer::scheduled(kStaySeconds, false, [raw] { raw->fadeAway(); });
}

void PXInfoAlert::fadeAway() {
    platform::View::animate(kFadeOutSeconds, [this] { setAlpha(0); });
    // Removal waits for a timer as long as the fade, so the two durations must stay equal.
    m_timer = platform::Timer::scheduled(kFadeOutSeconds, false, [this] { remove(); });
}

void PXInfoAlert::remove() {
    // Leaving the host may release the last reference, so the bubble holds itself until the call
    // is done.
    auto keep = shared_from_this();
    removeFromSuperview();
}

void PXInfoAlert::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    const platform::Rect b = bounds();
    // The fill is weakened to four fifths of the colour's own alpha: 0.5 becomes 0.4.
    context.fillRoundedRect(b, 4, m_bgColor.withAlpha(m_bgColor.alpha() * 0.8));
    const platform::Font font = platform::Font::systemFont(kFontSize);
    const platform::Rect box{(b.width - m_fontSize.width) / 2, (b.height - m_fontSize.height) / 2,
                             m_fontSize.width, m_fontSize.height};
    // A white shadow one point up under black text.
    context.drawText(m_info, {box.x, box.y - 1, box.width, box.height}, font,
                     platform::Color::whiteColor(), platform::TextAlignment::Center);
    context.drawText(m_info, box, font, platform::Color::blackColor(),
                     platform::TextAlignment::Center);
}
