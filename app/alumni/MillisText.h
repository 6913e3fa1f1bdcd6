#pragma once

#include <string>

// Times that the main service sends as milliseconds since 1970 in decimal text.
class MillisText final {
public:
    MillisText() = delete;

    // The text read as a 64-bit integer, in whole seconds (integer division); 0 for a text that
    // is no number.
    static double seconds(const std::string& millis);
};
