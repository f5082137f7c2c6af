/*
 * Gives the parameter set its defaults in two stages: set_defaults for the general fields and the
 * tables, and set_device_defaults for colours and the void region. It also derives a grid style
 * from the grid and fine-grid flags.
 */
#include "data/params.h"

#include "device/device_table.h"

namespace data {

// Neither flag gives tick marks, both give a fine grid, and either one alone gives a normal grid.
char PlotParams::grid_style(int axis) const {
  bool g = GRID[axis], f = LFINE[axis];
  if (!g && !f) return 'T';
  if (g && f) return 'F';
  return 'N';
}

void set_defaults(PlotParams& p, TableStore& store) {
  p.LFINE = {false, false};
  p.TITLE1 = "";
  p.TITLE2 = "";
  p.ITTSIZ = {4, 4};
  p.TTLLOC = {107.0f, 103.0f};
  p.XLABEL = "";
  p.YLABEL = "";
  p.NUMSIZ = {-1, -1};
  p.LABSIZ = {4, 4};
  p.GRID = {true, true};
  p.NCURS = false;
  p.NSIZE = 4;
  p.XNOTE = 0.65f;
  p.YNOTE = 0.94f;
  p.XMN = p.YMN = p.XIBN[0] = p.XIBN[2] = 0.0f;
  p.XMX = p.YMX = p.XIBN[1] = p.XIBN[3] = 10.0f;
  p.XIBN[4] = p.XIBN[6] = -1.5f;
  p.XIBN[5] = p.XIBN[7] = 11.5f;
  p.XTYPE = "LIN";
  p.YTYPE = "LIN";
  for (int i = 0; i < NCURV; ++i) {
    p.LCURS[i] = false;
    p.LCOLR[i] = 1;
    p.LSIZE[i] = 4;
    p.IFTYP[i] = fittype::Connect;
    p.IXTBL[i] = p.IYTBL[i] = p.IXCOL[i] = p.IYCOL[i] = 0;
    p.ISYMB[i] = 0;
    p.IFDEG[i] = 1;
    p.ISTYL[i] = 1;
    p.LABTXT[i] = "";
    p.XLAB[i] = p.YLAB[i] = 5.0f;
    p.IXAX[i] = p.IYAX[i] = 1;
    if (i < NNOTE) p.NOTE[i] = "";
    if (i < MXAXES) {
      const float k1 = static_cast<float>(i);  // k - 1
      AxisRecord& x = p.XAXIS[i];
      AxisRecord& y = p.YAXIS[i];
      x = AxisRecord{};
      y = AxisRecord{};
      // Extra axes step from the grid edge toward the page edge in sixths: with the defaults, X
      // axis record 3 (k1 = 2) sits at -0.5.
      x.AXPOS = p.XIBN[2] - (p.XIBN[2] - p.XIBN[6]) * k1 / 6.0f;
      y.AXPOS = p.XIBN[0] - (p.XIBN[0] - p.XIBN[4]) * k1 / 6.0f;
      x.AXPLO = p.XIBN[4];
      x.AXPHI = p.XIBN[5];
      y.AXPLO = p.XIBN[6];
      y.AXPHI = p.XIBN[7];
      x.AXLMRG = 8.0f;
      y.AXLMRG = 7.0f;
    }
  }
  store.without_undo().clear_all();
  // Curves 1..5 plot table 1, with X from column 1 and Y from columns 2..6; only curve 1 gets an X
  // table.
  for (int i = 0; i < 5; ++i) {
    p.IYTBL[i] = 1;
    p.IXCOL[i] = 1;
    p.IYCOL[i] = i + 2;
  }
  p.IXTBL[0] = 1;
}

std::array<int32_t, 6> set_device_defaults(PlotParams& p, int32_t idev, bool ega64) {
  const device::DeviceInfo* d = device::find_device(idev);
  const device::Palette palette = d ? d->palette : device::Palette::Mono;
  const bool colour = palette != device::Palette::Mono;
  const bool shrunk = ega64 && palette == device::Palette::Ega;
  for (int i = 0; i < NCURV; ++i) p.ICCLR[i] = colour ? 15 : 1;
  std::array<int32_t, 6> item{1, 1, 1, 1, 1, 1};
  // An EGA with 64 K takes the smaller colour numbers.
  if (colour) item = shrunk ? std::array<int32_t, 6>{5, 5, 4, 5, 4, 4}
                            : std::array<int32_t, 6>{10, 10, 10, 14, 14, 14};
  p.KTIC = {item[2], item[2]};
  p.KAXES = {item[3], item[3]};
  p.NCOLR = item[3];
  p.ITTCLR = {item[3], item[3]};
  p.KNUMB = {item[4], item[4]};
  p.KLABL = {item[5], item[5]};
  p.LVOID = false;
  p.VOIDLM = {0.62f, 0.98f, 0.71f, 0.98f};
  // The void colour follows the axis colour.
  p.KVOID = p.KAXES[0];
  p.IVTYP = 1;
  return item;
}

}  // namespace data

