#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"

namespace oscava {

// The title of the base screens' navigation item.
class TitleView final {
public:
    // 100 x 44, the text centred in the system font of 22, white on clear.
    static std::shared_ptr<platform::Label> make(const std::string& title);
};

} // namespace oscava
