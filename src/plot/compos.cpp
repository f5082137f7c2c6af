// COMPOS and the additional axes: beginning the plot, filling the scaling state from the
// plot parameter set, and drawing the main axes, the titles and every additional X and
// Y axis that a curve uses.
#include <cstdint>
#include <string_view>

#include "device/device.h"
#include "plot/plot.h"
#include "plot/plotter.h"
#include "screen/screen.h"

namespace plot {

namespace {

// 0.125 / 4 = 0.03125 page units per code, so size code 4 gives a height of 0.125.
constexpr float kSizeUnit = 0.125f / 4.0f;  // page units per size code

float size_height(int32_t code) { return static_cast<float>(code) * kSizeUnit; }

// SIGN(300, T) + T: axis offset code 3 with the remainder T, the margin in percent.
float offset_code(float margin) { return (margin < 0.0f ? -300.0f : 300.0f) + margin; }

// Axis code: label length 40, +100 on a logarithmic axis, negative without grid lines.
int32_t axis_code(const util::Text<3>& type, bool grid) {
  // 40 is the label length and 100 marks a log axis, matching what switches_for decodes; "LOG"
  // with grid gives 140, and without grid -140.
  int32_t code = type == "LOG" ? 140 : 40;
  return grid ? code : -code;
}

// Which additional axes the curves use, and whether a pair is joint (one curve on both).
struct AxisUse {
  bool x = false, y = false, joint = false;
};

// k is a 1-based axis number. Curves without both an X and a Y table are ignored. The first curve
// on both axes k makes the pair joint and ends the search, and flags found earlier stay set.
AxisUse axis_use(const data::PlotParams& p, int32_t k) {
  AxisUse use;
  for (int c = 0; c < data::NCURV; ++c) {
    if (p.IXTBL[c] == 0 || p.IYTBL[c] == 0) continue;
    if (p.IXAX[c] == k) use.x = true;
    if (p.IYAX[c] == k) use.y = true;
    if (p.IXAX[c] == k && p.IYAX[c] == k) {
      use.joint = true;
      break;
    }
  }
  return use;
}

// Settings that every additional axis shares: tick colours, heights and item colours.
void additional_axis_style(device::Library& lib, const data::PlotParams& p,
                           const ItemColours& ITEMCL, const data::AxisRecord& R, bool x_axis,
                           bool fine_x, bool fine_y) {
  // A single colour, the axis record's, serves the ticks, lines, numbers and label of the
  // additional axis.
  int32_t C = R.AXCOLR;
  // The axis's own tick count goes in its slot, and the other slot gets -1.
  if (x_axis) SETTIC(lib, R.AXNTIC, -1, fine_x, fine_y, C, C, C, C);
  else SETTIC(lib, -1, R.AXNTIC, fine_x, fine_y, C, C, C, C);
  SETCHS(lib, size_height(p.LABSIZ[0]), size_height(p.NUMSIZ[0]));
  PCOLOR(lib, ITEMCL[0], ITEMCL[1], 0, 0, C, C, C, C, C, C);
}

void additional_x_axis(device::Library& lib, const data::PlotParams& p, const ItemColours& ITEMCL,
                       int32_t k, const AxisUse& use) {
  // The record index is k - 1 because axis numbers start at 1.
  const data::AxisRecord& R = p.XAXIS[k - 1];
  const data::AxisRecord& Y = p.YAXIS[k - 1];
  // The default height covers the whole page, with a grid from AXPOS up and the main Y window. A
  // joint pair takes the extents of Y axis k instead, so both axes share one frame.
  float pb = 0.0f, pt = 100.0f, gb = R.AXPOS, gt = 100.0f, wb = p.YMN, wt = p.YMX;
  if (use.joint) {
    pb = Y.AXPLO, pt = Y.AXPHI, gb = Y.AXGLO, gt = Y.AXGHI, wb = Y.AXMIN, wt = Y.AXMAX;
  }
  SETPAG(lib, R.AXPLO, R.AXPHI, pb, pt);
  SETGRD(lib, R.AXGLO, R.AXGHI, gb, gt);
  SETAXO(lib, offset_code(R.AXLMRG), 1.0f);
  SETWIN(lib, R.AXMIN, R.AXMAX, wb, wt);
  bool fx = use.joint && p.LFINE[0], fy = use.joint && p.LFINE[1];
  additional_axis_style(lib, p, ITEMCL, R, true, fx, fy);
  // The keywords leave the Y axis out. DUPE draws only this X axis with its ticks, while DOXH, on
  // a joint pair, also draws its vertical grid and the full frame. 4 is the length of the keyword.
  AXGRID(lib, R.AXLBL.view(), axis_code(p.XTYPE, p.GRID[0]), use.joint ? "DOXH" : "DUPE", 4);
}

void additional_y_axis(device::Library& lib, const data::PlotParams& p, const ItemColours& ITEMCL,
                       int32_t k, const AxisUse& use) {
  const data::AxisRecord& R = p.YAXIS[k - 1];
  const data::AxisRecord& X = p.XAXIS[k - 1];
  float pl = 0.0f, pr = 100.0f, gl = R.AXPOS, gr = 100.0f, wl = p.XMN, wr = p.XMX;
  if (use.joint) {
    pl = X.AXPLO, pr = X.AXPHI, gl = X.AXGLO, gr = X.AXGHI, wl = X.AXMIN, wr = X.AXMAX;
  }
  SETPAG(lib, pl, pr, R.AXPLO, R.AXPHI);
  SETGRD(lib, gl, gr, R.AXGLO, R.AXGHI);
  SETAXO(lib, 1.0f, offset_code(R.AXLMRG));
  SETWIN(lib, wl, wr, R.AXMIN, R.AXMAX);
  bool fx = use.joint && p.LFINE[0], fy = use.joint && p.LFINE[1];
  additional_axis_style(lib, p, ITEMCL, R, false, fx, fy);
  // This mirrors the X case: DOYH gives horizontal grid lines for a joint pair, and DUPE gives the
  // axis alone.
  AXGRID(lib, use.joint ? "DOYH" : "DUPE", 4, R.AXLBL.view(), axis_code(p.YTYPE, p.GRID[1]));
}

void titles(device::Library& lib, const data::PlotParams& p) {
  const util::Text<60>* text[2] = {&p.TITLE1, &p.TITLE2};
  device::DrawingRole role(lib, device::Role::PlotTitle);
  // Both titles are centred across the page at TTLLOC percent of its height, with 60 as the text
  // length.
  for (int k = 0; k < 2; ++k)
    device::PTEXT(lib, 0.5f, p.TTLLOC[k] / 100.0f, 2, size_height(p.ITTSIZ[k]), 0.0f, 22,
                  text[k]->view(), 100 * p.ITTCLR[k] + 60);
}

}  // namespace

// False once the backend is gone. Devices other than pen plotters always go on, and a plotter goes
// on only while its status is not 0.
bool plot_goes_on(const device::Library& lib) {
  if (!lib.backend) return false;
  if (device::family_of(lib.IDEV) != device::Family::Plotter) return true;
  int32_t status = 1;
  device::PLTSTS(lib, status);
  return status != 0;
}

// The additional axes change page, grid, window and offsets, so the main axis settings are
// restored for the curves drawn next.
void restore_main_axes(device::Library& lib, const data::PlotParams& p) {
  SETPAG(lib, p.XIBN[4], p.XIBN[5], p.XIBN[6], p.XIBN[7]);
  SETGRD(lib, p.XIBN[0], p.XIBN[1], p.XIBN[2], p.XIBN[3]);
  SETWIN(lib, p.XMN, p.XMX, p.YMN, p.YMX);
  SETAXO(lib, offset_code(p.XAXIS[0].AXLMRG), offset_code(p.YAXIS[0].AXLMRG));
}

void draw_additional_axes(device::Library& lib, const data::PlotParams& p,
                          const ItemColours& ITEMCL) {
  // Axis 1 is the main one drawn by COMPOS. The quit check follows each axis, so a stop falls
  // between axes.
  for (int32_t k = 2; k <= data::MXAXES; ++k) {
    AxisUse use = axis_use(p, k);
    if (use.x || use.joint) additional_x_axis(lib, p, ITEMCL, k, use);
    if (!plot_goes_on(lib)) return;
    if (use.y || use.joint) additional_y_axis(lib, p, ITEMCL, k, use);
    if (!plot_goes_on(lib)) return;
  }
  restore_main_axes(lib, p);
}

void COMPOS(device::Library& lib, const data::PlotParams& p, const ItemColours& ITEMCL,
            PlotState& state, int32_t IDEV, float VELOCITY) {
  bool plotter = is_plotter(IDEV);
  // The plotter is prepared before PLTBEG opens the device.
  if (plotter) plotter_compose_start(lib);
  device::PLTBEG(lib, IDEV, device::kLibraryLevel);
  if (!lib.backend) return;  // the device refused the plot (and said so)
  // The void is set before the main AXGRID, which consumes it, so the additional axes are drawn
  // without it. Its line type packs 100 x KVOID + IVTYP.
  if (p.LVOID)
    SETVOD(lib, p.VOIDLM[0], p.VOIDLM[1], p.VOIDLM[2], p.VOIDLM[3], 100 * p.KVOID + p.IVTYP);
  PCOLOR(lib, ITEMCL[0], ITEMCL[1], 0, 0, p.KAXES[0], p.KAXES[1], p.KNUMB[0], p.KNUMB[1],
         p.KLABL[0], p.KLABL[1]);
  // A plotter that is not ready ends the composition before any scaling is set.
  if (plotter && !plotter_compose_ready(lib, state, VELOCITY)) return;
  SETPAG(lib, p.XIBN[4], p.XIBN[5], p.XIBN[6], p.XIBN[7]);
  SETGRD(lib, p.XIBN[0], p.XIBN[1], p.XIBN[2], p.XIBN[3]);
  int32_t XCODE = axis_code(p.XTYPE, p.GRID[0]), YCODE = axis_code(p.YTYPE, p.GRID[1]);
  SETWIN(lib, p.XMN, p.XMX, p.YMN, p.YMX);
  SETAXO(lib, offset_code(p.XAXIS[0].AXLMRG), offset_code(p.YAXIS[0].AXLMRG));
  SETTIC(lib, p.XAXIS[0].AXNTIC, p.YAXIS[0].AXNTIC, p.LFINE[0], p.LFINE[1], p.KTIC[0],
         p.KTIC[1], p.KTIC[0], p.KTIC[1]);
  SETCHS(lib, size_height(p.LABSIZ[0]), size_height(p.NUMSIZ[0]));
  device::main_grid(lib);
  // AXGRID needs the page, grid, window, offsets, ticks and character sizes set above it.
  AXGRID(lib, p.XLABEL.view(), XCODE, p.YLABEL.view(), YCODE);
  if (!plot_goes_on(lib)) return;
  // Titles come last, after the quit check, in page units through mode 2.
  titles(lib, p);
}

}  // namespace plot
