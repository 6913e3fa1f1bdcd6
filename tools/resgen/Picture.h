#pragma once

#include <QPainter>

#include <filesystem>
#include <functional>
#include <string>

namespace resgen {

using Painter = std::function<void(QPainter&, double w, double h)>;

// Draws a picture of w x h points at twice that in pixels into "<name>@2x.png" under folder
// (name with or without ".png"), antialiased, on a clear ground.
void drawPicture(const std::filesystem::path& folder, std::string name, int w, int h,
                 const Painter& paint);

} // namespace resgen
