// Pieces shared by the linear and logarithmic axes: one line segment, the pen plotter's
// quit check, the page-percent conversion factors and the line types of the axis items.
#pragma once
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>

#include "device/device.h"
#include "plot/plot.h"

namespace plot::detail {

// A two-point PLINE without markers.
inline void segment(device::Library& lib, float x1, float y1, float x2, float y2, int32_t ltyp) {
  const std::array<float, 2> xs{x1, x2}, ys{y1, y2};
  device::PLINE(lib, xs, ys, 2, ltyp, 0);
}

inline bool on_plotter(const device::Library& lib) {
  return device::family_of(lib.IDEV) == device::Family::Plotter;
}

inline bool on_figure(const device::Library& lib) {
  return device::family_of(lib.IDEV) == device::Family::Figure;
}

// An axis number's text. A figure prints the fewest decimals that still place the number
// within a hundredth of the spacing, as AXITEM promises, where AXITEM starts from the
// decimals of the spacing: non-round divisions (0 .. 0.94 in 7) read ".134", not ".13429",
// set in points where the designed devices' numbers scale with the page.
inline void axis_number(const device::Library& lib, std::string& text, float x, float spacing,
                        int32_t& n) {
  if (on_figure(lib)) fewest_decimals_item(text, x, spacing, n);
  else AXITEM(text, x, spacing, n);
}

// On a pen plotter the user may quit between any two lines or numbers.
inline bool plotter_quit(const device::Library& lib) {
  if (!on_plotter(lib)) return false;
  int32_t status = 1;
  device::PLTSTS(lib, status);
  return status == 0;
}

// Data units per 1 % of the page width (UX) and height (UY).
inline float percent_x(const device::Library& lib) {
  return (lib.XMAX - lib.XMIN) * (lib.PXR - lib.PXL) * 0.01f / (lib.GXR - lib.GXL);
}
inline float percent_y(const device::Library& lib) {
  return (lib.YMAX - lib.YMIN) * (lib.PYT - lib.PYB) * 0.01f / (lib.GYT - lib.GYB);
}

// Line types: 100 x colour + style (1 solid, 2 dotted).
inline int32_t solid(int32_t colour) { return 100 * std::abs(colour) + 1; }
// Grid lines are dotted, or solid when their colour is given negative.
inline int32_t grid_type(int32_t colour) {
  return 100 * std::abs(colour) + (colour < 0 ? 1 : 2);
}

// Fortran's SIGN(a, b): |a| with the sign of b.
inline float sign_of(float a, float b) { return b < 0.0f ? -std::abs(a) : std::abs(a); }

// The void rectangle in data units, for one axes drawing.
struct VoidBox {
  bool on = false;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace plot::detail
