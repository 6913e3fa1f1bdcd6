#pragma once

#include <cstdint>

// Told of every selection of a custom segment.
class CustomSegmentDelegate {
public:
    virtual ~CustomSegmentDelegate() = default;
    virtual void didSelectedSegmentAtIndex(std::int32_t index) = 0;
};
