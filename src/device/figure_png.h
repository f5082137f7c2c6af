// The PNG figure's encoder (figure_png.cpp): an image as cairo draws it written as PNG
// bytes, every pixel kept, in the smallest of the forms a reader takes (palette, grey
// levels or RGB), with its resolution recorded.
#pragma once
#include <string>

namespace device {

// `data`: `height` rows of `width` pixels, each a native 32-bit 0x00RRGGBB (cairo's RGB24),
// rows `stride` bytes apart. `dpi` > 0 is recorded in a pHYs chunk. The bytes go to `png`;
// false when they could not be made, `error` saying why.
bool encode_png(const unsigned char* data, int width, int height, int stride, int dpi, std::string& png,
                std::string& error);

}  // namespace device
