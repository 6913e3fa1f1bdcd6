#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The characters of a UTF-8 text as a reader sees them (grapheme clusters), in order: an emoji
// with its skin tone or joined parts, a letter with its accents, "\r\n" each count as one. A byte
// that is not part of valid UTF-8 stands alone.
std::vector<std::string> graphemeClusters(std::string_view text);

} // namespace platform
