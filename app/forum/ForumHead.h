#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class View;
} // namespace platform

// The head over a topic's comments or a comment's replies: avatar, name and date in grey,
// then the texts under them.
class ForumHead final {
public:
    static constexpr double kGrey = 0.439;

    // A white head as wide as width with the author's avatar (path on the main service), name
    // and date.
    ForumHead(double width, const std::string& avatarPath, const std::string& name,
              const std::string& date);

    // A grey or black text at (x, y) wrapped within width, its height measured in the 14-point
    // font and at least 22, plus 10.
    std::shared_ptr<platform::Label> addText(const std::string& name, const std::string& text,
                                             platform::Point origin, double width, double fontSize,
                                             bool black);
    // The separator line.
    void addLine(const platform::Rect& frame);
    // Sets the head to 320 points wide and height high.
    const std::shared_ptr<platform::View>& finish(double height);
    const std::shared_ptr<platform::View>& view() const { return m_view; }

    static platform::Color grey();

private:
    std::shared_ptr<platform::View> m_view;
};
