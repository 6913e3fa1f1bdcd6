#pragma once

#include <optional>
#include <string>

// Chat times as the chat service and the store write them: "yyyy-MM-dd HH:mm:ss" in the
// device's time zone. Moments are seconds since 1970.
class ChatTime final {
public:
    static std::string text(double secondsSince1970);
    // Nothing when the text is not such a time.
    static std::optional<double> fromText(const std::string& text);
};
