#pragma once

#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class View;
} // namespace platform

// A text of a row that may hold faces: plain in its label, or, when it holds forum codes, as a
// face layout in the label's place (the label then shows nothing). A reused row drops the
// layout it showed before.
class ForumFaceText final {
public:
    ForumFaceText(std::shared_ptr<platform::Label> label, platform::View& container);

    // text as written (face names or codes); plain: what the label shows without faces.
    void show(const std::string& text, const std::string& plain, const platform::Rect& frame);
    // The height text takes: plainHeight, or its face layout's when that is taller.
    static double height(const std::string& text, double plainHeight);
    const std::shared_ptr<platform::View>& faceLayout() const { return m_faceLayout; }

private:
    std::shared_ptr<platform::Label> m_label;
    platform::View& m_container;
    std::shared_ptr<platform::View> m_faceLayout;
};
