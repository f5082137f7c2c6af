// A PNG file read into memory as its pixels, 0xRRGGBB each, row by row, for the tests
// that look at what a figure shows. A file that cannot be read gives an empty image.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

inline PngPixels read_png_pixels(const std::string& path) {
  PngPixels img;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    img.px.reserve(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        img.px.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
  }
  cairo_surface_destroy(s);
  return img;
}

}  // namespace testing_support
