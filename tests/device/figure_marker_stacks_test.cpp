// Stacks of markers: which markers stack, and that a stack's rectangles ink what its
// markers ink, to within a dot at the edges.
#include "device/figure_marker_stacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "device/figure_reduce.h"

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
      {"a triangle's slanted sides do not stack", kTriangle, 0.5f, {1.01f, 2.0f, 1.02f, 2.2f},
       {1.01f, 2.0f, 1.02f, 2.2f}, {}},
      {"a line thinner than a dot leaves gaps", kBox, 0.05f, {1.01f, 2.0f, 1.02f, 2.04f},
       {1.01f, 2.0f, 1.02f, 2.04f}, {}},
      {"one marker", kBox, 0.5f, {1.0f, 2.0f}, {1.0f, 2.0f}, {}},
      {"none", kBox, 0.5f, {}, {}, {}},
  };
  for (const Case& c : cases) {
    Figure f;
    f.items.emplace_back(markers_of(c.shape, c.width, c.in));
    stack_markers(f, dot);
    const Markers& m = std::get<Markers>(f.items[0]);
    EXPECT_EQ(m.xy, c.alone) << c.what;
    EXPECT_EQ(m.stacks, c.stacks) << c.what;
  }
}

// Whether the stroke of marker (x, y) of `m` inks the point (px, py): the box's four
// sides and the plus's two strokes, each as wide as the line, with square corners.
bool marker_inks(const Markers& m, double x, double y, double px, double py) {
  const double arm = 3 * std::fabs(m.size), half = m.width / 2.0;
  const double dx = std::fabs(px - x), dy = std::fabs(py - y);
  if (m.shape == kBox)
    return dx <= arm + half && dy <= arm + half && (dx >= arm - half || dy >= arm - half);
  return (dx <= arm && dy <= half) || (dx <= half && dy <= arm);
}

// The winding of a stack's rectangles at a point: a hole takes one back.
bool stack_inks(const Markers& m, size_t k, double px, double py) {
  InkRect ink[2];
  int winding = 0;
  for (int i = 0, n = stack_ink(m, k, ink); i < n; ++i)
    if (px >= ink[i].x0 && px <= ink[i].x1 && py >= ink[i].y0 && py <= ink[i].y1) winding += ink[i].hole ? -1 : 1;
  return winding != 0;
}

// A column's worth of markers a logger's noise scatters up and down (the points a dot
// apart at most across), stacked: each point the markers ink the stack inks, and each
// point the stack inks has a point the markers ink within a dot of it. Tried on stacks
// short enough to keep the box's inside open and tall enough to close it.
TEST(StackMarkers, AStackInksWhatItsMarkersInkToWithinADot) {
  const double dot = kPrintDot;
  std::mt19937 random(7);
  for (int32_t shape : {kBox, kPlus}) {
    for (double spread : {0.4, 2.0, 9.0}) {
      // Inside one column of dots, which are counted from x = 0.
      const double left = (std::floor(10.0 / dot) + 0.01) * dot;
      std::uniform_real_distribution<float> across(static_cast<float>(left), static_cast<float>(left + 0.98 * dot));
      std::uniform_real_distribution<float> up(20.0f, static_cast<float>(20.0 + spread));
      Markers m = markers_of(shape, 0.5f, {});
      m.size = 0.8f;
      // Close enough everywhere to stack: the ends, then points every 0.3 up the spread.
      m.xy = {across(random), 20.0f, across(random), static_cast<float>(20.0 + spread)};
      for (double y = 20.3; y < 20.0 + spread; y += 0.3) m.xy.insert(m.xy.end(), {across(random), static_cast<float>(y)});
      for (int i = 0; i < 20; ++i) m.xy.insert(m.xy.end(), {across(random), up(random)});
      const std::vector<float> points = m.xy;
      Figure f;
      f.items.emplace_back(m);
      stack_markers(f, dot);
      const Markers& stacked = std::get<Markers>(f.items[0]);
      ASSERT_EQ(stacked.stacks.size(), 4u) << shape << " " << spread;
      ASSERT_TRUE(stacked.xy.empty());
      auto markers_ink = [&](double px, double py) {
        for (size_t k = 0; k + 1 < points.size(); k += 2)
          if (marker_inks(m, points[k], points[k + 1], px, py)) return true;
        return false;
      };
      int inked = 0;
      for (double px = 5.0; px <= 16.0; px += dot / 3)
        for (double py = 14.0; py <= 20.0 + spread + 6.0; py += dot / 3) {
          const bool by_stack = stack_inks(stacked, 0, px, py);
          if (markers_ink(px, py)) {
            ASSERT_TRUE(by_stack) << "lost ink at " << px << ", " << py;
          } else if (by_stack) {
            bool near = false;
            for (double ox : {-dot, 0.0, dot})
              for (double oy : {-dot, 0.0, dot}) near = near || markers_ink(px + ox, py + oy);
            ASSERT_TRUE(near) << "ink more than a dot from any marker at " << px << ", " << py;
          }
          inked += by_stack;
        }
      EXPECT_GT(inked, 0);
    }
  }
}

}  // namespace
}  // namespace device
