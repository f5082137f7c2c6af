// PNG pictures of the display, read back with libpng: the raster at its own size in the
// PC palette (two-colour rasters black and white), the text screen drawn with the font.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "platform/font8x8.h"
#include "platform/png.h"
#include "platform/video.h"
#include "support/test_support.h"

namespace platform {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
};

Picture read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGB;
  Picture pic;
  pic.width = static_cast<int>(image.width);
  pic.height = static_cast<int>(image.height);
  pic.rgb.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr))
      << image.message;
  return pic;
}

TEST(Png, VgaRasterInThePcPalette) {
  testing_support::TempDir dir;
  Video video;
  video.set_graphics_mode(kModeVga, 640, 480, 16);
  video.raster().set(0, 0, 14);
  video.raster().set(639, 479, 6);
  for (int x = 10; x < 20; ++x) video.raster().set(x, 100, 9);
  ASSERT_TRUE(write_png(video, dir.file("vga.png")));
  Picture pic = read_png(dir.file("vga.png"));
  EXPECT_EQ(pic.width, 640);
  EXPECT_EQ(pic.height, 480);
  EXPECT_EQ(pic.at(0, 0), 0xFFFF55u);
  EXPECT_EQ(pic.at(639, 479), 0xAA5500u);
  EXPECT_EQ(pic.at(15, 100), 0x5555FFu);
  EXPECT_EQ(pic.at(15, 101), 0x000000u);
}

TEST(Png, TwoColourRasterIsBlackAndWhite) {
  testing_support::TempDir dir;
  Video video;
  video.set_graphics_mode(kModeHercules, 720, 348, 2);
  video.raster().set(700, 300, 1);
  ASSERT_TRUE(write_png(video, dir.file("herc.png")));
  Picture pic = read_png(dir.file("herc.png"));
  EXPECT_EQ(pic.width, 720);
  EXPECT_EQ(pic.height, 348);
  EXPECT_EQ(pic.at(700, 300), 0xFFFFFFu);  // colour 1 would be blue in the palette
  EXPECT_EQ(pic.at(699, 300), 0x000000u);
}

TEST(Png, TextScreenDrawsGlyphsInAttributeColours) {
  testing_support::TempDir dir;
  Video video;
  video.put(0, 0, 'A', 0x1E);    // yellow on blue
  video.put(24, 79, 219, 0x4F);  // full block, bright white on red
  ASSERT_TRUE(write_png(video, dir.file("text.png")));
  Picture pic = read_png(dir.file("text.png"));
  EXPECT_EQ(pic.width, 640);
  EXPECT_EQ(pic.height, 400);
  // Find a lit and an unlit pixel of the glyph 'A'; rows are drawn twice.
  const Glyph8& a = glyph8x8('A');
  int lit_x = -1, lit_y = -1;
  for (int y = 0; y < 8 && lit_x < 0; ++y)
    for (int x = 0; x < 8; ++x)
      if (a[y] & (0x80 >> x)) {
        lit_x = x;
        lit_y = y;
        break;
      }
  ASSERT_GE(lit_x, 0);
  EXPECT_EQ(pic.at(lit_x, lit_y * 2), 0xFFFF55u);
  EXPECT_EQ(pic.at(lit_x, lit_y * 2 + 1), 0xFFFF55u);
  EXPECT_EQ(pic.at(0, 15), 0x0000AAu);        // the cell's bottom row is background
  EXPECT_EQ(pic.at(639, 399), 0xFFFFFFu);     // the block fills its cell
  EXPECT_EQ(pic.at(100, 200), 0x000000u);    // a blank cell of attribute 7 is black
}

TEST(Png, MonochromeUnderlineAndReverse) {
  testing_support::TempDir dir;
  Video video(kModeMonoText);
  video.put(1, 0, ' ', 1);    // underlined blank
  video.put(1, 1, ' ', 112);  // reverse blank
  ASSERT_TRUE(write_png(video, dir.file("mono.png")));
  Picture pic = read_png(dir.file("mono.png"));
  EXPECT_EQ(pic.at(3, 31), 0xAAAAAAu);  // the underline on the cell's last row
  EXPECT_EQ(pic.at(3, 30), 0x000000u);
  EXPECT_EQ(pic.at(11, 20), 0xAAAAAAu);  // reverse: grey background
}

TEST(Png, UnwritablePathFails) {
  Video video;
  EXPECT_FALSE(write_png(video, "/nonexistent-dir/x/screen.png"));
}

}  // namespace
}  // namespace platform
