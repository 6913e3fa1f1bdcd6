#pragma once

#include <cstdint>

class PXRichSegment;

// Told of every selection of a rich segment.
class PXRichSegmentDelegate {
public:
    virtual ~PXRichSegmentDelegate() = default;
    virtual void didSelectedAtIndex(PXRichSegment& segment, std::uint32_t index) = 0;
};
