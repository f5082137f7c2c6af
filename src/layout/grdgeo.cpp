// The geometry step between the Grid Layout form and the parameter set: margins in
// percent of the screen and numbers of divisions on the form, grid box and page extent
// in page units (one unit per major division) in the set.
#include <string>

#include "layout/layout.h"
#include "layout/layout_detail.h"
#include "screen/screen.h"
#include "util/format.h"

namespace layout {
namespace {
using detail::to_int;

// A margin in percent of the page extent; an empty page (from a damaged file) shows 0.
int32_t margin(float gap, float extent) {
  if (extent == 0.0f) return 0;
  return to_int(gap * 100.0f / extent + 0.49f);
}

void fill_form(GridForm& g, const data::PlotParams& p) {
  const auto& b = p.XIBN;
  const float w = b[5] - b[4], h = b[7] - b[6];
  g.MARGL = margin(b[0] - b[4], w);
  g.MARGR = margin(b[5] - b[1], w);
  g.MARGB = margin(b[2] - b[6], h);
  g.MARGT = margin(b[7] - b[3], h);
  g.NDIVX = to_int(b[1] - b[0] + 0.49f);
  g.NDIVY = to_int(b[3] - b[2] + 0.49f);
  g.NMINX = p.XAXIS[0].AXNTIC / (g.NDIVX <= 0 ? 1 : g.NDIVX);
  g.NMINY = p.YAXIS[0].AXNTIC / (g.NDIVY <= 0 ? 1 : g.NDIVY);
}

void report(std::string_view first, std::string_view second) {
  screen::CLS();
  screen::console_line(first);
  screen::console_line(second);
  screen::console_line(" Please re-enter.");
  screen::PAUSE();
}

// Margins that leave no room for the grid, or a grid without divisions, are reported;
// returns true when the direction can be converted.
bool direction_ok(int32_t low, int32_t high, int32_t ndiv, bool x) {
  if (100 - low - high <= 0) {
    report(x ? " ***** ERROR - values of left & right margins sum to"
             : " ***** ERROR - values of bottom & top margins sum to",
           util::format(x ? "(' greater than 100% (left=',I3,'  right=',I3,')')"
                          : "(' greater than 100% (bottom=',I3,'  top=',I3,')')",
                        {low, high}));
    return false;
  }
  if (ndiv < 1) {
    report(x ? " ***** ERROR - the number of major X grid divisions must be"
             : " ***** ERROR - the number of major Y grid divisions must be",
           util::format("(' at least 1 (divisions=',I3,')')", {ndiv}));
    return false;
  }
  return true;
}

// Grid box and page extent of one direction from its margins, also given to the
// direction's first axis. The other axes keep their positions: those are percentages of
// the whole page across their direction, which the margins do not change (rescaling them
// with this direction's page, as page units, would move them off their place and even
// off the page).
void set_direction(int32_t low, int32_t high, int32_t ndiv, float& g0, float& g1, float& p0,
                   float& p1, std::array<data::AxisRecord, data::MXAXES>& axes) {
  const float w = static_cast<float>(100 - low - high);
  const float n = static_cast<float>(ndiv);
  g0 = 0.0f;
  g1 = n;
  p0 = -(static_cast<float>(low) / w) * n;
  p1 = (static_cast<float>(high) / w + 1.0f) * n;
  data::AxisRecord& first = axes[0];
  first.AXGLO = g0;
  first.AXGHI = g1;
  first.AXPLO = p0;
  first.AXPHI = p1;
}

void store_form(GridForm& g, data::PlotParams& p) {
  auto& b = p.XIBN;
  set_direction(g.MARGL, g.MARGR, g.NDIVX, b[0], b[1], b[4], b[5], p.XAXIS);
  set_direction(g.MARGB, g.MARGT, g.NDIVY, b[2], b[3], b[6], b[7], p.YAXIS);
  data::AxisRecord& x = p.XAXIS[0];
  data::AxisRecord& y = p.YAXIS[0];
  x.AXPOS = b[2];
  x.AXMIN = p.XMN;
  x.AXMAX = p.XMX;
  x.AXNTIC = g.NDIVX * g.NMINX;
  y.AXPOS = b[0];
  y.AXMIN = p.YMN;
  y.AXMAX = p.YMX;
  y.AXNTIC = g.NDIVY * g.NMINY;
}
}  // namespace

void GRDGEO(int32_t MODE, int32_t& STATUS, GridForm& form, data::PlotParams& p) {
  if (MODE != 1) {
    fill_form(form, p);
    return;
  }
  // Both directions are checked before anything is stored, so a refused form changes
  // nothing and the user corrects it on the form shown again.
  if (!direction_ok(form.MARGL, form.MARGR, form.NDIVX, true) ||
      !direction_ok(form.MARGB, form.MARGT, form.NDIVY, false)) {
    STATUS = 1;
    return;
  }
  store_form(form, p);
  STATUS = 0;
}

void grid_layout_command(data::PlotParams& p, const data::TableStore& store) {
  GridForm form;
  int32_t status = 0;
  GRDGEO(0, status, form, p);
  do {
    grid_layout(form, p, store);
    GRDGEO(1, status, form, p);
  } while (status != 0);
}

}  // namespace layout
