// AXGRID: one complete set of axes for the current window: frame, major grid lines or
// major ticks, minor ticks or fine grid, numbers and the two axis labels. A logarithmic
// axis is handed to LOGAXX / LOGAXY. Keywords at the start of a label leave an axis out,
// so the same routine draws the additional axes of a plot.
#include <cstdint>
#include <string>
#include <string_view>

#include "device/device.h"
#include "device/postscript.h"
#include "plot/axes_detail.h"
#include "plot/plot.h"

namespace plot {

namespace {

using detail::grid_type;
using detail::plotter_quit;
using detail::segment;
using detail::sign_of;
using detail::solid;
using detail::VoidBox;

// Takes the first four characters, padded with blanks, so labels shorter than four characters can
// still be compared with the four-letter keywords; "NO" becomes "NO  " and matches none of them.
std::string keyword(std::string_view label) {
  std::string k(label.substr(0, 4));
  k.resize(4, ' ');
  return k;
}

// What one call draws, decided once from the labels and codes.
struct Switches {
  // draw_x and draw_y decide whether that axis's label, lines and numbers are drawn at all; the
  // grid flags choose grid lines over outside ticks.
  bool draw_x = false, draw_y = false;
  bool x_grid = false, y_grid = false;
  bool full_frame = false;
  bool x_log = false, y_log = false;
  int32_t x_len = 0, y_len = 0;  // label lengths
};

// NONE or DUPE in a label leaves that axis out. DOYH in the X label leaves X out but forces the Y
// grid, and DOXH in the Y label does the same the other way round. For example, XLABEL "TIME" with
// XCODE 40 and YLABEL "DUPE" gives draw_x, no x_grid (no Y axis) and no full frame. XCODE -140
// gives a log axis with label length 40 and no grid.
Switches switches_for(std::string_view XLABEL, int32_t XCODE, std::string_view YLABEL,
                      int32_t YCODE) {
  Switches s;
  std::string xk = keyword(XLABEL), yk = keyword(YLABEL);
  s.draw_x = xk != "NONE" && xk != "DUPE" && xk != "DOYH";
  s.draw_y = yk != "NONE" && yk != "DUPE" && yk != "DOXH";
  s.x_grid = (XCODE >= 0 && s.draw_y) || yk == "DOXH";
  s.y_grid = (YCODE >= 0 && s.draw_x) || xk == "DOYH";
  s.full_frame = (s.draw_x && s.x_grid) || (s.draw_y && s.y_grid) || (s.draw_x && s.draw_y);
  s.x_log = std::abs(XCODE) > 100;
  s.y_log = std::abs(YCODE) > 100;
  s.x_len = std::abs(XCODE) % 100;
  s.y_len = std::abs(YCODE) % 100;
  return s;
}

// Converts the void fractions to data units and clears VOIDON, so the void serves this one drawing
// only. With XMIN 0, XMAX 10 and VFX1 0.2, x1 is 2.
VoidBox take_void(device::Library& lib) {
  VoidBox v;
  if (!lib.VOIDON) return v;
  v.on = true;
  v.x1 = lib.XMIN + lib.VFX1 * (lib.XMAX - lib.XMIN);
  v.x2 = lib.XMIN + lib.VFX2 * (lib.XMAX - lib.XMIN);
  v.y1 = lib.YMIN + lib.VFY1 * (lib.YMAX - lib.YMIN);
  v.y2 = lib.YMIN + lib.VFY2 * (lib.YMAX - lib.YMIN);
  lib.VOIDON = false;
  return v;
}

// A vertical line across the grid at x, in two pieces when it crosses the void.
void vertical_across(device::Library& lib, const VoidBox& v, float x, int32_t ltyp) {
  // The line stops at the bottom of the void and resumes at its top, so the void rectangle stays
  // free of grid.
  if (v.on && crosses_void(x, v.x1, v.x2)) {
    segment(lib, x, lib.YMIN, x, v.y1, ltyp);
    segment(lib, x, v.y2, x, lib.YMAX, ltyp);
  } else {
    segment(lib, x, lib.YMIN, x, lib.YMAX, ltyp);
  }
}

void horizontal_across(device::Library& lib, const VoidBox& v, float y, int32_t ltyp) {
  if (v.on && crosses_void(y, v.y1, v.y2)) {
    segment(lib, lib.XMIN, y, v.x1, y, ltyp);
    segment(lib, v.x2, y, lib.XMAX, y, ltyp);
  } else {
    segment(lib, lib.XMIN, y, lib.XMAX, y, ltyp);
  }
}

// Returns false when a pen plotter user quit.
bool linear_x_axis(device::Library& lib, const Switches& s, const VoidBox& v,
                   std::string_view label) {
  // UY is data units per 1 % of page height. Outside ticks reach 1.25 UY below YMIN, so text
  // without a grid is referenced from there.
  float UY = detail::percent_y(lib);
  float span = lib.XMAX - lib.XMIN;
  device::AxisText place(lib, true, lib.YMIN, s.x_grid ? lib.YMIN : lib.YMIN - 1.25f * UY,
                         lib.LABOX < 0.0f ? 1 : -1);
  {
    // The braces end this role at the title, so the lines below do not inherit it.
    device::DrawingRole role(lib, device::Role::AxisTitle);
    device::PTEXT(lib, lib.XMIN + 0.5f * span, lib.YMIN - lib.LABOX * UY, 0, lib.CHLAB, 0.0f, 22,
                  label, 100 * lib.COLR(9) + s.x_len);
  }
  AxisDivisions d = x_divisions(lib);
  // The numbers sit NUMOX percent from the axis on the side that the sign of LABOX gives, the same
  // side as the label. NUMOX 3 with LABOX -5 places them at YMIN + 3 UY.
  float number_y = lib.YMIN - sign_of(lib.NUMOX, lib.LABOX) * UY;
  int32_t just = lib.LABOX < 0.0f ? 21 : 23;
  // The void is outlined only where a grid is drawn, since without one nothing crosses it.
  if (v.on && s.x_grid) {
    device::DrawingRole role(lib, device::Role::Frame);
    segment(lib, v.x1, v.y1, v.x1, v.y2, lib.LTVOID);
    segment(lib, v.x2, v.y1, v.x2, v.y2, lib.LTVOID);
  }
  // With a full frame, the first and last division lines fall on frame edges that frame() draws,
  // so they are skipped. With N = 6, only i = 2..5 are drawn here.
  int32_t first = s.full_frame ? 2 : 1, last = s.full_frame ? d.N - 1 : d.N;
  for (int32_t i = first; i <= last; ++i) {
    float x = lib.XMIN + static_cast<float>(i - 1) * d.spacing;
    device::DrawingRole role(lib, s.x_grid ? device::Role::Grid : device::Role::Axis);
    if (s.x_grid) vertical_across(lib, v, x, grid_type(lib.COLR(3)));
    else segment(lib, x, lib.YMIN, x, lib.YMIN - 1.25f * UY, solid(lib.COLR(5)));
    // Checked after every line, so a plotter user can stop mid-axis; false makes AXGRID return at
    // once.
    if (plotter_quit(lib)) return false;
  }
  std::string text;
  device::DrawingRole role(lib, device::Role::Number);
  // Numbers go at all N divisions, including the frame edges that the line loop skipped.
  for (int32_t i = 1; i <= d.N; ++i) {
    float x = lib.XMIN + static_cast<float>(i - 1) * d.spacing;
    int32_t n = 0;
    detail::axis_number(lib, text, x, d.spacing, n);
    // The colour and text length are packed as 100 x colour + length, in the same way as the
    // label.
    device::PTEXT(lib, x, number_y, 0, lib.CHNUM, 0.0f, just, text, 100 * lib.COLR(7) + n);
    if (plotter_quit(lib)) return false;
  }
  return true;
}

bool linear_y_axis(device::Library& lib, const Switches& s, const VoidBox& v,
                   std::string_view label) {
  float UX = detail::percent_x(lib);
  float span = lib.YMAX - lib.YMIN;
  // A label led by "<" is drawn without it, twice as far from the axis.
  bool far = !label.empty() && label[0] == '<';
  std::string_view shown = far ? label.substr(1) : label;
  float label_x = lib.XMIN - (far ? 2.0f : 1.0f) * lib.LABOY * UX;
  device::AxisText place(lib, false, lib.XMIN, s.y_grid ? lib.XMIN : lib.XMIN - 0.85f * UX,
                         lib.LABOY < 0.0f ? 1 : -1, far);
  {
    device::DrawingRole role(lib, device::Role::AxisTitle);
    device::PTEXT(lib, label_x, lib.YMIN + 0.5f * span, 0, lib.CHLAB, 90.0f, 22, shown,
                  100 * lib.COLR(10) + s.y_len - (far ? 1 : 0));
  }
  AxisDivisions d = y_divisions(lib);
  // NUMOY gives the distance and the sign of LABOY gives the side, matching the label.
  float number_x = lib.XMIN - sign_of(lib.NUMOY, lib.LABOY) * UX;
  int32_t just = lib.LABOY < 0.0f ? 12 : 32;
  if (v.on && s.y_grid) {
    device::DrawingRole role(lib, device::Role::Frame);
    segment(lib, v.x1, v.y1, v.x2, v.y1, lib.LTVOID);
    segment(lib, v.x1, v.y2, v.x2, v.y2, lib.LTVOID);
  }
  // Frame edges are skipped here as on the X axis; the Y ticks reach 0.85 % of page width outward.
  int32_t first = s.full_frame ? 2 : 1, last = s.full_frame ? d.N - 1 : d.N;
  for (int32_t i = first; i <= last; ++i) {
    float y = lib.YMIN + static_cast<float>(i - 1) * d.spacing;
    device::DrawingRole role(lib, s.y_grid ? device::Role::Grid : device::Role::Axis);
    if (s.y_grid) horizontal_across(lib, v, y, grid_type(lib.COLR(4)));
    else segment(lib, lib.XMIN, y, lib.XMIN - 0.85f * UX, y, solid(lib.COLR(6)));
    if (plotter_quit(lib)) return false;
  }
  std::string text;
  device::DrawingRole role(lib, device::Role::Number);
  for (int32_t i = 1; i <= d.N; ++i) {
    float y = lib.YMIN + static_cast<float>(i - 1) * d.spacing;
    int32_t n = 0;
    detail::axis_number(lib, text, y, d.spacing, n);
    device::PTEXT(lib, number_x, y, 0, lib.CHNUM, 0.0f, just, text, 100 * lib.COLR(8) + n);
    if (plotter_quit(lib)) return false;
  }
  return true;
}

// The bottom and left lines are drawn whenever their axis is. The top and right lines appear only
// with a full frame, in the same colours as the axis ticks.
void frame(device::Library& lib, const Switches& s) {
  device::DrawingRole role(lib, device::Role::Frame);
  if (s.draw_x) {
    segment(lib, lib.XMIN, lib.YMIN, lib.XMAX, lib.YMIN, solid(lib.COLR(5)));
    if (s.full_frame) segment(lib, lib.XMIN, lib.YMAX, lib.XMAX, lib.YMAX, solid(lib.COLR(5)));
  }
  if (s.draw_y) {
    segment(lib, lib.XMIN, lib.YMIN, lib.XMIN, lib.YMAX, solid(lib.COLR(6)));
    if (s.full_frame) segment(lib, lib.XMAX, lib.YMIN, lib.XMAX, lib.YMAX, solid(lib.COLR(6)));
  }
}

// The fine-grid line type: on a major position (with grid lines on) as the grid is drawn,
// else dotted in the tick colour (solid on a pen plotter, where dots wear the paper).
int32_t fine_type(const device::Library& lib, bool on_major, int32_t grid_colour, int32_t tick_colour) {
  // A fine line on a major position is drawn solid in the grid colour, so it matches the major
  // grid.
  if (on_major) return solid(grid_colour);
  return 100 * std::abs(tick_colour) + (detail::on_plotter(lib) ? 1 : 2);
}

// PostScript draws the fine grid with thin lines.
void thin_lines_once(device::Library& lib, bool& done) {
  // The flag is shared by x_minor and y_minor, so the thin-line switch is sent at most once per
  // AXGRID call.
  if (done) return;
  done = true;
  device::thin_lines(lib);
}

// The T tick intervals give T - 1 inner positions. With a grid on, every major_step-th one
// coincides with a major line; T = 10 with major_step 2 makes i = 2, 4, 6 and 8 major.
bool x_minor(device::Library& lib, const Switches& s, const VoidBox& v, bool& thin) {
  AxisDivisions d = x_divisions(lib);
  float UY = detail::percent_y(lib);
  for (int32_t i = 1; i <= d.T - 1; ++i) {
    float x = lib.XMIN + static_cast<float>(i) * d.tick_spacing;
    bool major = s.x_grid && i % d.major_step == 0;
    device::DrawingRole role(lib, !lib.FINEX ? device::Role::Axis
                                  : major    ? device::Role::Grid
                                             : device::Role::FineGrid);
    if (lib.FINEX) {
      thin_lines_once(lib, thin);
      vertical_across(lib, v, x, fine_type(lib, major, lib.COLR(3), lib.TICCX));
    } else {
      // Minor ticks point inward (YMIN + UY), while major ticks point outward, so the two never
      // overlap.
      segment(lib, x, lib.YMIN, x, lib.YMIN + UY, solid(lib.TICCX));
      if (s.full_frame) segment(lib, x, lib.YMAX - UY, x, lib.YMAX, solid(lib.TICCX));
    }
    if (plotter_quit(lib)) return false;
  }
  return true;
}

bool y_minor(device::Library& lib, const Switches& s, const VoidBox& v, bool& thin) {
  AxisDivisions d = y_divisions(lib);
  float UX = detail::percent_x(lib);
  for (int32_t i = 1; i <= d.T - 1; ++i) {
    float y = lib.YMIN + static_cast<float>(i) * d.tick_spacing;
    bool major = s.y_grid && i % d.major_step == 0;
    device::DrawingRole role(lib, !lib.FINEY ? device::Role::Axis
                                  : major    ? device::Role::Grid
                                             : device::Role::FineGrid);
    if (lib.FINEY) {
      thin_lines_once(lib, thin);
      horizontal_across(lib, v, y, fine_type(lib, major, lib.COLR(4), lib.TICCY));
    } else {
      segment(lib, lib.XMIN, y, lib.XMIN + 0.75f * UX, y, solid(lib.TICCY));
      if (s.full_frame) segment(lib, lib.XMAX - 0.75f * UX, y, lib.XMAX, y, solid(lib.TICCY));
    }
    if (plotter_quit(lib)) return false;
  }
  return true;
}

}  // namespace

// Draws the X axis, then the Y axis, then the frame, then the minor ticks. It returns at once when
// a pen plotter user quits.
void AXGRID(device::Library& lib, std::string_view XLABEL, int32_t XCODE,
            std::string_view YLABEL, int32_t YCODE) {
  // Taken before anything is drawn, so the void is used up even when both axes are logarithmic.
  VoidBox v = take_void(lib);
  Switches s = switches_for(XLABEL, XCODE, YLABEL, YCODE);
  // Passed to the log routines in the order x1, x2, y1, y2, zeros when there is no void.
  const std::array<float, 4> void_box{v.x1, v.x2, v.y1, v.y2};
  if (s.draw_x) {
    if (s.x_log) {
      // A DUPE partner makes the code negative, which turns off the log axis's grid just as on a
      // linear axis.
      int32_t code = keyword(YLABEL) == "DUPE" ? -std::abs(XCODE) : XCODE;
      LOGAXX(lib, XLABEL, code, XCODE < 0 ? 1 : 0, v.on, void_box, lib.LTVOID);
    } else if (!linear_x_axis(lib, s, v, XLABEL)) {
      return;
    }
    if (plotter_quit(lib)) return;
  }
  if (s.draw_y) {
    if (s.y_log) {
      int32_t code = keyword(XLABEL) == "DUPE" ? -std::abs(YCODE) : YCODE;
      LOGAXY(lib, YLABEL, code, YCODE < 0 ? 1 : 0, v.on, void_box, lib.LTVOID);
    } else if (!linear_y_axis(lib, s, v, YLABEL)) {
      return;
    }
    if (plotter_quit(lib)) return;
  }
  frame(lib, s);
  bool thin = false;
  // Logarithmic axes are left out here because LOGAXX and LOGAXY draw their own divisions.
  if (s.draw_x && !s.x_log && !x_minor(lib, s, v, thin)) return;
  // Nothing follows, so the quit result of y_minor is not needed.
  if (s.draw_y && !s.y_log) y_minor(lib, s, v, thin);
}

}  // namespace plot
