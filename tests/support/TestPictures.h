#pragma once

#include "platform/ui/Image.h"
#include "tools/standin/StandinServer.h"

#include <string>

namespace test {

// A PNG of one colour, width x height pixels.
std::string pngBytes(int width, int height);
// A 200 reply carrying such a PNG.
standin::Reply pngReply(int width, int height);
// An animated GIF whose frames of one pixel each stand on a canvas of width x height: a few
// bytes a frame that decode to the whole canvas each.
std::string gifBytes(int width, int height, int frames);
// Such a PNG as an image.
platform::Image picture(int width, int height);

} // namespace test
