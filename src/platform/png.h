// PNG pictures of the display: the raster in a graphics mode (16-colour PC palette, two-
// colour rasters in black and white), or the text screen rendered with the 8x8 font.
#pragma once
#include <string>

#include "platform/video.h"

namespace platform {

// The standard 16-colour PC palette as 0xRRGGBB.
extern const uint32_t kPcPalette[16];

bool write_png(const Video& video, const std::string& path);

}  // namespace platform
