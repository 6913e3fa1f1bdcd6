#pragma once

#include "platform/ui/Geometry.h"

#include <string>
#include <string_view>

// Random sample values for trying out list layouts; each choice is uniform over its list.
class PXTestData final {
public:
    PXTestData() = delete;

    // One of 31 small-picture addresses, or the empty text.
    static std::string thumbImageUrl();
    // One of 27 large-picture addresses, or the empty text.
    static std::string lagetImageUrl();
    // The size in points of one of the large pictures; a zero size for any other address.
    static platform::Size sizeForUrl(std::string_view url);
    static std::string name();
    static std::string address();
};
