#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace oscava {

// The pieces that the module's cells are drawn from, each added to its parent.
class CellParts final {
public:
    // A clear label in Futura-Medium of fontSize.
    static std::shared_ptr<platform::Label> label(platform::View& parent,
                                                  const platform::Rect& frame, double fontSize);
    static std::shared_ptr<platform::ImageView>
    picture(platform::View& parent, const platform::Rect& frame, const std::string& name);
    // The caption icon "SeizedCell_<index>", 12 x 12.
    static void icon(platform::View& parent, int index, double x, double y);
    // A light grey rule.
    static void rule(platform::View& parent, const platform::Rect& frame);
};

} // namespace oscava
