// The figure markers' shapes, the one place they are defined: each one or two lines
// about the marker's point, as the PostScript page's marker procedures draw them. The
// cairo devices stroke them, SVG writes them as path pieces and the stacks of a dense
// curve take their outlines from them.
#pragma once
#include <array>
#include <cstdint>
#include <numbers>

namespace device {

inline constexpr int32_t kMarkerPlus = 1, kMarkerTriangle = 2, kMarkerCross = 3, kMarkerBox = 4,
                         kMarkerDiamond = 5;

// Points at size 1 (3 points from the centre to a box's side), y pointing down as the
// page is drawn.
struct MarkerPoint {
  double x, y;
};
struct MarkerLine {
  int count;  // points used
  bool closed;
  std::array<MarkerPoint, 4> at;
};
struct MarkerShape {
  int lines;
  std::array<MarkerLine, 2> line;
};

// Shape 1 plus, 2 triangle (apex up), 3 X, 4 box, 5 diamond (the box turned by 45
// degrees); any other number is the plus.
inline const MarkerShape& marker_shape(int32_t shape) {
  static constexpr double r = 3 * std::numbers::sqrt2;
  static constexpr MarkerShape kShapes[] = {
      {2, {{{2, false, {{{-3, 0}, {3, 0}}}}, {2, false, {{{0, -3}, {0, 3}}}}}}},
      {1, {{{3, true, {{{-3, 2}, {3, 2}, {0, -4}}}}}}},
      {2, {{{2, false, {{{-3, 3}, {3, -3}}}}, {2, false, {{{-3, -3}, {3, 3}}}}}}},
      {1, {{{4, true, {{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}}}}}},
      {1, {{{4, true, {{{0, r}, {r, 0}, {0, -r}, {-r, 0}}}}}}},
  };
  return kShapes[shape >= kMarkerPlus && shape <= kMarkerDiamond ? shape - 1 : 0];
}

}  // namespace device
