#pragma once

#include "platform/ui/Button.h"

#include <memory>
#include <optional>
#include <string>

// Background pictures of button states by address, as ImageViewHttpFetch does for image views.
class ButtonHttpFetch final {
public:
    ButtonHttpFetch() = delete;

    // The normal state, cached.
    static void fetchImageFromURL(const std::shared_ptr<platform::Button>& button,
                                  const std::string& url);
    static void fetchImageFromURL(const std::shared_ptr<platform::Button>& button,
                                  const std::string& url, unsigned forStatus, bool cacheEnable,
                                  const std::optional<platform::Image>& defualtImg = {},
                                  platform::Size clipSize = {}, bool isAnimating = false);
};
