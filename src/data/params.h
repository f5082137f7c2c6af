// The plot parameter set: the whole description of one plot apart from the numbers:
// 40 curves, titles, the primary axes, five X and five Y axis records, 40 labels, the
// note block and the void region. Arrays are std::array indexed from 0 here; curve,
// label or axis number i as the forms and the files count it (1..40) is element i-1.
#pragma once
#include <array>
#include <cstdint>

#include "data/store.h"
#include "util/text.h"

namespace data {

inline constexpr int NCURV = 40;
inline constexpr int NLABEL = 40;
inline constexpr int NNOTE = 10;
inline constexpr int MXAXES = 5;

// Fit types of a curve.
namespace fittype {
inline constexpr int32_t Polynomial = 0, LogLog = 1, Connect = 2, Spline = 3, ConnectUnsorted = 4;
}

struct AxisRecord {
  util::Text<40> AXLBL;
  float AXMIN = 0.0f, AXMAX = 10.0f;
  float AXPOS = 0.0f;
  float AXGLO = 0.0f, AXGHI = 10.0f;
  float AXPLO = -1.5f, AXPHI = 11.5f;
  float AXLMRG = 8.0f;
  int32_t AXCOLR = 3;
  int32_t AXNTIC = 20;
  bool operator==(const AxisRecord&) const = default;
};

template <typename T>
using PerCurve = std::array<T, NCURV>;
using Pair = std::array<int32_t, 2>;

struct PlotParams {
  // Curves
  PerCurve<int32_t> IXTBL{}, IXCOL{}, IYTBL{}, IYCOL{}, IXAX{}, IYAX{}, IFTYP{}, IFDEG{}, ICCLR{},
      ISTYL{}, ISYMB{};

  // Titles and the primary axes
  util::Text<60> TITLE1, TITLE2;
  Pair ITTCLR{}, ITTSIZ{4, 4};
  std::array<float, 2> TTLLOC{107.0f, 103.0f};
  util::Text<40> XLABEL, YLABEL;
  float XMN = 0.0f, XMX = 10.0f, YMN = 0.0f, YMX = 10.0f;
  util::Text<3> XTYPE{"LIN"}, YTYPE{"LIN"};
  Pair KTIC{}, KAXES{}, KNUMB{}, KLABL{};
  Pair NUMSIZ{-1, -1}, LABSIZ{4, 4};
  std::array<bool, 2> GRID{true, true}, LFINE{false, false};
  std::array<float, 8> XIBN{0, 10, 0, 10, -1.5f, 11.5f, -1.5f, 11.5f};

  // Multiple axes (element 0 is the primary axis)
  std::array<AxisRecord, MXAXES> XAXIS{}, YAXIS{};

  // Labels
  std::array<util::Text<40>, NLABEL> LABTXT;
  std::array<float, NLABEL> XLAB{}, YLAB{};
  std::array<int32_t, NLABEL> LCOLR{}, LSIZE{};
  std::array<bool, NLABEL> LCURS{};

  // Note block
  std::array<util::Text<40>, NNOTE> NOTE;
  float XNOTE = 0.65f, YNOTE = 0.94f;
  int32_t NCOLR = 0, NSIZE = 4;
  bool NCURS = false;

  // Void region
  bool LVOID = false;
  std::array<float, 4> VOIDLM{0.62f, 0.98f, 0.71f, 0.98f};
  int32_t KVOID = 0, IVTYP = 1;

  // "T" tick marks, "F" fine grid, "N" normal grid, derived for axis 0 (X) or 1 (Y).
  char grid_style(int axis) const;
  bool operator==(const PlotParams&) const = default;
};

// Gives every field its default except the device-dependent colours and the void region
// (start-up sets those right after), and empties every table of the store.
void set_defaults(PlotParams& p, TableStore& store);

// The device-dependent defaults: curve colours, item colours, the void region.
// `idev` the settled screen device, `ega64` an EGA with 64 K of display memory.
// Returns the six item colours (curves, text, grid and ticks, axes, numbers, labels).
std::array<int32_t, 6> set_device_defaults(PlotParams& p, int32_t idev, bool ega64);

}  // namespace data
