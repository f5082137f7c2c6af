// Level and upright lines of a PNG figure lie on its pixels: a dotted grid line one pixel
// wide with dots a pixel long, a frame line whose width rounds to two pixels on two whole
// pixels, while a slanted curve keeps its soft edges.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/figure.h"
#include "figure_files.h"
#include "support/png_pixels.h"
#include "support/test_support.h"

namespace device {
namespace {

constexpr int kDpi = 150;
constexpr uint32_t kWhite = 0xFFFFFF;

Stroke line(std::vector<float> xy, int32_t style, float width) {
  Stroke s;
  s.xy = std::move(xy);
  s.style = style;
  s.width = width;
  return s;
}

// The rows (or columns) of the image holding ink between two bounds across the other way.
std::set<int> inked_rows(const testing_support::PngPixels& img, int x0, int x1) {
  std::set<int> rows;
  for (int y = 0; y < img.height; ++y)
    for (int x = x0; x < x1; ++x)
      if ((img.at(x, y) & 0xFFFFFF) != kWhite) rows.insert(y);
  return rows;
}
std::set<int> inked_columns(const testing_support::PngPixels& img, int y0, int y1) {
  std::set<int> columns;
  for (int x = 0; x < img.width; ++x)
    for (int y = y0; y < y1; ++y)
      if ((img.at(x, y) & 0xFFFFFF) != kWhite) columns.insert(x);
  return columns;
}

TEST(FigurePngLines, LevelAndUprightLinesLieOnThePixels) {
  testing_support::TempDir dir;
  Figure f;
  f.page = {0, 0, 100, 100};
  // Placed a fraction of a pixel off (a pixel is 0.48 points): a dotted 0.4-point grid
  // line across the left half, a 0.8-point frame line up the right half.
  f.items.emplace_back(line({4.1f, 60.3f, 45.9f, 60.3f}, 2, 0.4f));
  f.items.emplace_back(line({75.17f, 4.0f, 75.17f, 96.0f}, 1, 0.8f));
  // A slanted line in the lower left keeps its antialiased edges.
  f.items.emplace_back(line({5.0f, 5.0f, 40.0f, 30.0f}, 1, 1.0f));
  std::string error;
  ASSERT_TRUE(write_png(f, dir.file("lines.png"), kDpi, error)) << error;
  const testing_support::PngPixels img = testing_support::read_png_pixels(dir.file("lines.png"));
  ASSERT_EQ(img.width, 209);

  const int half = img.width / 2;
  const std::set<int> grid_rows = inked_rows(img, 0, half);
  // The grid line's row, then the slanted line's rows further down.
  const int row = *grid_rows.begin();
  EXPECT_FALSE(grid_rows.count(row + 1)) << "the grid line is one pixel high";
  int dots = 0, gaps = 0;
  for (int x = 12; x < 90; ++x) {
    const bool ink = (img.at(x, row) & 0xFFFFFF) != kWhite, next = (img.at(x + 1, row) & 0xFFFFFF) != kWhite;
    EXPECT_NE(ink, next) << "dots and gaps a pixel each, at " << x;
    dots += ink;
    gaps += !ink;
  }
  EXPECT_EQ(dots, gaps);

  const std::set<int> frame_columns = inked_columns(img, 0, img.height / 3);
  ASSERT_EQ(frame_columns.size(), 2u) << "the frame line is two whole pixels wide";
  const int left = *frame_columns.begin();
  EXPECT_EQ(*frame_columns.rbegin(), left + 1);
  EXPECT_EQ(img.at(left, 40), img.at(left + 1, 40));

  std::set<uint32_t> slanted_greys;
  for (int y = img.height * 2 / 3; y < img.height; ++y)
    for (int x = 0; x < half; ++x) slanted_greys.insert(img.at(x, y) & 0xFFFFFF);
  EXPECT_GT(slanted_greys.size(), 8u) << "the slanted line keeps its soft edges";
}

}  // namespace
}  // namespace device
