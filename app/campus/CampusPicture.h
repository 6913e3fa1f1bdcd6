#pragma once

#include <string>

class PXFadeImageView;

// A list row's picture from the main service: the service base followed by path, fetched into
// the view at twice its size, cropped to fill it, and faded in.
class CampusPicture final {
public:
    CampusPicture() = delete;

    // The main service base and path joined with nothing between.
    static std::string serviceUrl(const std::string& path);
    static void fetch(PXFadeImageView& view, const std::string& path);
};
