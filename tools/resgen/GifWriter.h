#pragma once

#include <QImage>

#include <filesystem>
#include <vector>

namespace resgen {

// Writes frames of one size as a looping animated GIF89a: colours on a 6×6×6 cube, pixels under
// half alpha transparent, each frame shown for delayCs hundredths of a second.
bool writeAnimatedGif(const std::filesystem::path& file, const std::vector<QImage>& frames,
                      int delayCs);

} // namespace resgen
