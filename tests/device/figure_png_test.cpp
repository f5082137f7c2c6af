// The PNG encoder: every pixel read back by libpng as drawn, in the smallest form the
// image's colours allow (1, 2, 4 or 8-bit palette, grey levels, RGB), with its resolution.
#include "device/figure_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/png_pixels.h"
#include "support/test_support.h"

namespace device {
namespace {

struct Case {
  const char* what;
  int colours;    // distinct colours drawn
  bool grey;      // all of them grey levels
  int colour_type, bit_depth;  // as the header says
};

// An image of `colours` colours in stripes and specks, as a figure's edges scatter them.
std::vector<uint32_t> image(int width, int height, const Case& c) {
  std::vector<uint32_t> px(static_cast<size_t>(width) * height, 0xFFFFFF);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t k = static_cast<uint32_t>((y * width + x * 7) % c.colours);
      px[static_cast<size_t>(y) * width + x] = c.grey ? k * 0x010101u : (k * 2654435761u) & 0xFFFFFF;
    }
  return px;
}

TEST(FigurePng, EveryPixelReadsBackInTheSmallestForm) {
  const Case cases[] = {
      {"two colours", 2, false, 3, 1},   {"four", 4, false, 3, 2},         {"sixteen greys", 16, true, 3, 4},
      {"seventeen greys", 17, true, 0, 8}, {"all 256 greys", 256, true, 0, 8}, {"256 colours", 256, false, 3, 8},
      {"257 colours", 257, false, 2, 8},   {"many colours", 5000, false, 2, 8},
  };
  testing_support::TempDir dir;
  const int width = 97, height = 61;  // rows of odd length: packed bits end mid-byte
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> px = image(width, height, c);
    std::string png, error;
    ASSERT_TRUE(encode_png(reinterpret_cast<const unsigned char*>(px.data()), width, height, 4 * width, 150, png,
                           error))
        << error;
    EXPECT_EQ(static_cast<uint8_t>(png[24]), c.bit_depth);
    EXPECT_EQ(static_cast<uint8_t>(png[25]), c.colour_type);
    const size_t at = png.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(at, png.find("IDAT"));
    const std::string path = dir.file("p.png");
    testing_support::write_file(path, png);
    const testing_support::PngPixels back = testing_support::read_png_pixels(path);
    ASSERT_EQ(back.width, width);
    ASSERT_EQ(back.height, height);
    EXPECT_EQ(back.px, px);
  }
}

// Images of many colours, where each of PNG's row filters wins somewhere: shades along
// the row (Sub), down the column (Up), a grainy shade (Average), both ways (Paeth),
// and an image past the size deflated at the strongest level.
TEST(FigurePng, ManyColouredImagesReadBackUnderEveryFilter) {
  struct Shading {
    const char* what;
    int width, height;
    uint32_t (*colour)(int x, int y);
  };
  const Shading shadings[] = {
      {"along rows", 300, 40, [](int x, int) { return static_cast<uint32_t>(x * 0x010203u) & 0xFFFFFF; }},
      {"down columns", 40, 300, [](int, int y) { return static_cast<uint32_t>(y * 0x030201u) & 0xFFFFFF; }},
      {"a grainy shade", 200, 100,
       [](int x, int y) {
         const uint32_t hash = ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u)) *
                               2654435761u;
         const int grain = static_cast<int>((hash >> 13) % 17) - 8;
         const auto shade = [&](int base, int ramp) { return static_cast<uint32_t>(base + ramp + grain); };
         return shade(100, (x + y) / 2) << 16 | shade(50, x / 2) << 8 | shade(80, y);
       }},
      {"both ways", 200, 200,
       [](int x, int y) { return static_cast<uint32_t>(((x + y) << 16) | ((x * y) & 0xFF00) | (x ^ y)) & 0xFFFFFF; }},
      {"past the strongest level's size", 1000, 800,
       [](int x, int y) { return static_cast<uint32_t>((x << 12) ^ (y * 0x0101u)) & 0xFFFFFF; }},
  };
  testing_support::TempDir dir;
  for (const Shading& s : shadings) {
    SCOPED_TRACE(s.what);
    std::vector<uint32_t> px(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) px[static_cast<size_t>(y) * s.width + x] = s.colour(x, y);
    std::string png, error;
    ASSERT_TRUE(encode_png(reinterpret_cast<const unsigned char*>(px.data()), s.width, s.height, 4 * s.width, 0,
                           png, error))
        << error;
    EXPECT_EQ(static_cast<uint8_t>(png[25]), 2);
    EXPECT_EQ(png.find("pHYs"), std::string::npos);
    const std::string path = dir.file("p.png");
    testing_support::write_file(path, png);
    const testing_support::PngPixels back = testing_support::read_png_pixels(path);
    ASSERT_EQ(back.width, s.width);
    ASSERT_EQ(back.height, s.height);
    EXPECT_EQ(back.px, px);
  }
}

}  // namespace
}  // namespace device
