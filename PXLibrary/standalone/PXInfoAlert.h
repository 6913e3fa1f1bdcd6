#pragma once

#include "platform/RunLoop.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

// A rounded bubble with a short text that fades in over a view, stays 1.5 s and fades away.
class PXInfoAlert final : public platform::View {
public:
    static constexpr double kFontSize = 14;

    // frame's size is the text block's; the bubble is 1.2 times as large.
    PXInfoAlert(const platform::Rect& frame, const platform::Color& bgColor,
                const std::string& info);

    // The bubble centred across the host, its middle at vertical (0 to 1) of the host's height.
    static void showInfo(const std::string& info, const platform::Color& bgColor,
                         platform::View& inView, double vertical);

    void fadeAway();
    void remove();

    const std::string& info() const { return m_info; }
    const platform::Color& bgColor() const { return m_bgColor; }
    platform::Size fontSize() const { return m_fontSize; }

protected:
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    platform::Color m_bgColor;
    std::string m_info;
    platform::Size m_fontSize;
    std::unique_ptr<platform::Timer> m_timer;
};
