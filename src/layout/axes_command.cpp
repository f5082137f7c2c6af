// The main menu's "X" and "Y" commands: the Multiple Axes screen for one direction and
// the re-anchoring that puts that direction's primary axis back on the grid edge.
#include "layout/layout.h"
#include "screen/screen.h"

namespace layout {
namespace {
// Tells the user why the primary axis was not re-anchored.
void report(Reanchor result, char dir) {
  const std::string d(1, dir);
  const char other = dir == 'X' ? 'Y' : 'X';
  screen::CLS();
  if (result == Reanchor::BeyondGrid) {
    screen::console_line(dir == 'X' ? " ***** ERROR - X axis 1 must lie below the top edge of the grid."
                                    : " ***** ERROR - Y axis 1 must lie left of the right edge of the grid.");
    screen::console_line(" Please re-enter.");
  } else {
    screen::console_line(" ***** ERROR - the page of the " + std::string(1, other) +
                         " axes has no extent, so " + d + " axis 1 was not moved.");
    screen::console_line(" Please set the margins on the Grid Layout screen.");
  }
  screen::PAUSE();
}
}  // namespace

Reanchor reanchor(char DIR, data::PlotParams& p) {
  const bool x = DIR == 'X';
  data::AxisRecord& e = x ? p.XAXIS[0] : p.YAXIS[0];
  data::AxisRecord& o = x ? p.YAXIS[0] : p.XAXIS[0];
  Reanchor result = Reanchor::Done;
  const double t = static_cast<double>(o.AXPHI) - o.AXPLO;
  if (t == 0.0) {
    result = Reanchor::EmptyPage;
  } else {
    // Fractions of the other page above the grid (a), below the axis (b) and between
    // axis and grid top (c) are kept while the axis moves to the grid edge. Worked in
    // double so that a page that does not move comes back exactly, visit after visit.
    const double a = (static_cast<double>(o.AXPHI) - o.AXGHI) / t;
    const double b = (static_cast<double>(e.AXPOS) - o.AXPLO) / t;
    const double c = 1.0 - a - b;
    if (c <= 0.0) return Reanchor::BeyondGrid;
    o.AXPLO = static_cast<float>(-o.AXGHI * b / c);
    o.AXPHI = static_cast<float>(o.AXGHI * (a + c) / c);
    e.AXPOS = 0.0f;
  }
  if (x) {
    p.XIBN[6] = p.YAXIS[0].AXPLO;
    p.XIBN[7] = p.YAXIS[0].AXPHI;
    p.XIBN[2] = 0.0f;
    p.XMN = p.XAXIS[0].AXMIN;
    p.XMX = p.XAXIS[0].AXMAX;
    p.KAXES[0] = p.XAXIS[0].AXCOLR;
  } else {
    p.XIBN[4] = p.XAXIS[0].AXPLO;
    p.XIBN[5] = p.XAXIS[0].AXPHI;
    p.XIBN[0] = 0.0f;
    p.YMN = p.YAXIS[0].AXMIN;
    p.YMX = p.YAXIS[0].AXMAX;
    p.KAXES[1] = p.YAXIS[0].AXCOLR;
  }
  return result;
}

void multiple_axes_command(char DIR, data::PlotParams& p, const data::TableStore* store) {
  const bool x = DIR == 'X';
  auto& edited = x ? p.XAXIS : p.YAXIS;
  const data::AxisRecord& other = x ? p.YAXIS[0] : p.XAXIS[0];
  edited[0].AXCOLR = p.KAXES[x ? 0 : 1];
  for (;;) {
    AxisDataRange data_range;
    if (store) data_range = [&](int32_t k) { return plot::axis_data_range(p, *store, DIR, k); };
    AXMNU(DIR, x ? p.XLABEL : p.YLABEL, edited, data::MXAXES, other.AXPLO, other.AXPHI,
          x ? p.XTYPE : p.YTYPE, data_range);
    const Reanchor result = reanchor(DIR, p);
    if (result == Reanchor::Done) return;
    report(result, DIR);
    if (result == Reanchor::EmptyPage) return;  // not something this screen can correct
  }
}

}  // namespace layout
