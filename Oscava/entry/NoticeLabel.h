#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"

namespace oscava {

// The centred text that a screen shows over its list area when there is nothing to list.
class NoticeLabel final {
public:
    static std::shared_ptr<platform::Label> make(const platform::Rect& frame,
                                                 const std::string& text);
    // Shows label over parent from top down when shown, made on first need; hides it otherwise.
    static void showIf(bool shown, platform::View& parent, std::shared_ptr<platform::Label>& label,
                       double top, const std::string& text);
};

} // namespace oscava
