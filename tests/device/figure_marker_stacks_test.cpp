// Stacks of markers: which markers stack, and that a stack's pieces ink what its markers
// ink, to within a dot at the edges.
#include "device/figure_marker_stacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "device/figure_reduce.h"
#include "figure_files.h"
#include "support/png_pixels.h"
#include "support/test_support.h"

namespace device {
namespace {

constexpr int32_t kPlus = 1, kTriangle = 2, kBox = 4;

Markers markers_of(int32_t shape, float width, std::vector<float> xy) {
  Markers m;
  m.shape = shape;
  m.width = width;
  m.xy = std::move(xy);
  return m;
}

TEST(StackMarkers, MarkersCloseUpOneColumnStackAndTheRestKeepTheirOrder) {
  const double dot = 0.1;
  struct Case {
    const char* what;
    int32_t shape;
    float width;
    std::vector<float> in, alone, stacks;
  } cases[] = {
      {"three up a column, one beside", kBox, 0.5f, {1.01f, 2.0f, 1.05f, 2.4f, 1.5f, 7.0f, 1.02f, 2.2f},
       {1.5f, 7.0f}, {1.01f, 2.0f, 1.05f, 2.4f}},
      {"a gap of just the line width still closes", kPlus, 0.5f, {1.01f, 2.0f, 1.02f, 2.5f}, {}, {1.01f, 2.0f, 1.02f, 2.5f}},
      {"a gap wider than the line splits", kBox, 0.5f, {1.01f, 2.0f, 1.02f, 2.6f}, {1.01f, 2.0f, 1.02f, 2.6f}, {}},
      {"neighbouring columns do not stack", kBox, 0.5f, {1.01f, 2.0f, 1.11f, 2.1f}, {1.01f, 2.0f, 1.11f, 2.1f}, {}},
      {"the curve comes back to a column", kBox, 0.5f, {1.01f, 2.0f, 5.0f, 5.0f, 1.03f, 2.3f, 9.0f, 1.0f},
       {5.0f, 5.0f, 9.0f, 1.0f}, {1.01f, 2.0f, 1.03f, 2.3f}},
      {"two stacks in one column", kBox, 0.5f, {1.01f, 2.0f, 1.02f, 2.2f, 1.03f, 4.0f, 1.04f, 4.1f}, {},
       {1.01f, 2.0f, 1.02f, 2.2f, 1.03f, 4.0f, 1.04f, 4.1f}},
      {"slanted sides close up within two dots", kTriangle, 0.5f, {1.01f, 2.0f, 1.02f, 2.15f}, {},
       {1.01f, 2.0f, 1.02f, 2.15f}},
      {"but not a line width apart", kTriangle, 0.5f, {1.01f, 2.0f, 1.02f, 2.4f}, {1.01f, 2.0f, 1.02f, 2.4f}, {}},
      {"a marker of no size", kBox, 0.5f, {1.01f, 2.0f, 1.02f, 2.1f}, {1.01f, 2.0f, 1.02f, 2.1f}, {}},
      {"a line thinner than a dot leaves gaps", kBox, 0.05f, {1.01f, 2.0f, 1.02f, 2.04f},
       {1.01f, 2.0f, 1.02f, 2.04f}, {}},
      {"one marker", kBox, 0.5f, {1.0f, 2.0f}, {1.0f, 2.0f}, {}},
      {"none", kBox, 0.5f, {}, {}, {}},
  };
  for (const Case& c : cases) {
    Figure f;
    f.items.emplace_back(markers_of(c.shape, c.width, c.in));
    if (std::string(c.what) == "a marker of no size") std::get<Markers>(f.items[0]).size = 0;
    stack_markers(f, dot);
    const Markers& m = std::get<Markers>(f.items[0]);
    EXPECT_EQ(m.xy, c.alone) << c.what;
    EXPECT_EQ(m.stacks, c.stacks) << c.what;
  }
}

// The figure drawn on an image of `dpi`, as ink (at least half covered) or not.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> on;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<size_t>(y) * width + x]; }
  // Whether `other` has ink within `reach` pixels of (x, y).
  bool near(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (at(x + dx, y + dy)) return true;
    return false;
  }
};
Ink drawn(const Figure& f, int dpi, const std::string& path) {
  std::string error;
  EXPECT_TRUE(write_png(f, path, dpi, error)) << error;
  const testing_support::PngPixels img = testing_support::read_png_pixels(path);
  Ink ink{img.width, img.height, std::vector<bool>(img.px.size())};
  for (size_t i = 0; i < img.px.size(); ++i) ink.on[i] = (img.px[i] & 0xFF) < 128;
  return ink;
}

// A column's worth of markers a logger's noise scatters up and down (the points within a
// dot across), drawn one by one and as their stack at 2400 dpi (two pixels a dot): each
// pixel the markers ink the stack inks (but for the pixel the edge rounds to), and each
// pixel the stack inks has one the markers ink within a dot. Every shape, on stacks short
// enough to leave the inside of a closed shape open and tall enough to close it.
TEST(StackMarkers, AStackInksWhatItsMarkersInkToWithinADot) {
  testing_support::TempDir dir;
  const double dot = kPrintDot;
  constexpr int kDpi = 2400;  // two pixels a dot
  std::mt19937 random(7);
  for (int32_t shape : {1, 2, 3, 4, 5}) {
    for (double spread : {0.4, 2.0, 9.0}) {
      // Inside one column of dots, which are counted from x = 0.
      const double left = (std::floor(10.0 / dot) + 0.01) * dot;
      std::uniform_real_distribution<float> across(static_cast<float>(left), static_cast<float>(left + 0.98 * dot));
      std::uniform_real_distribution<float> up(10.0f, static_cast<float>(10.0 + spread));
      Markers m = markers_of(shape, 0.8f, {});
      m.size = 0.8f;
      // Close enough everywhere to stack: the ends, then a point every 0.1 up the spread,
      // and more in between.
      m.xy = {across(random), 10.0f, across(random), static_cast<float>(10.0 + spread)};
      for (double y = 10.1; y < 10.0 + spread; y += 0.1) m.xy.insert(m.xy.end(), {across(random), static_cast<float>(y)});
      for (int i = 0; i < 20; ++i) m.xy.insert(m.xy.end(), {across(random), up(random)});
      Figure one_by_one;
      one_by_one.page = {4, 4, 16, 26};
      one_by_one.items.emplace_back(m);
      Figure stacked = one_by_one;
      stack_markers(stacked, dot);
      const Markers& s = std::get<Markers>(stacked.items[0]);
      ASSERT_EQ(s.stacks.size(), 4u) << shape << " " << spread;
      ASSERT_TRUE(s.xy.empty());
      const std::string name = dir.file(std::to_string(shape) + "_" + std::to_string(spread));
      const Ink markers = drawn(one_by_one, kDpi, name + "_markers.png");
      const Ink stack = drawn(stacked, kDpi, name + "_stack.png");
      ASSERT_EQ(markers.width, stack.width);
      int lost = 0, added = 0, inked = 0;
      for (int y = 0; y < markers.height; ++y)
        for (int x = 0; x < markers.width; ++x) {
          if (markers.at(x, y) && !stack.near(x, y, 1)) ++lost;
          if (stack.at(x, y) && !markers.near(x, y, 3)) ++added;
          inked += stack.at(x, y);
        }
      EXPECT_EQ(lost, 0) << "shape " << shape << ", stack " << spread << " high";
      EXPECT_EQ(added, 0) << "shape " << shape << ", stack " << spread << " high";
      EXPECT_GT(inked, 1000);
    }
  }
}

}  // namespace
}  // namespace device
