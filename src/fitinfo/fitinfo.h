// The curve fit information screens: the list of curves to choose from (FITLST) and, for
// the chosen curve, the information menu (FITINF) with its four services: the fit
// constants and the general form of the fitted equation, a comparison of the fit with
// the tabulated values, fitted values for X values typed by the user, and a new table
// column generated from an existing column of X values.
//
// The coefficients shown are those the plot driver kept for the curve at the last plot
// (a `CurveFit` per curve); a spline is evaluated afresh over the prepared points.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/params.h"
#include "data/store.h"
#include "fit/fit.h"

namespace fitinfo {

// The plot driver's record of one curve's last least-squares fit.
struct CurveFit {
  bool fitted = false;  // a fit ran for this curve at the last plot
  int32_t ISTAT = 0;    // its status (kFitOk on success)
  int32_t NDEG = 0;     // the degree used
  std::array<double, fit::MAXC> A{};  // A(k) multiplies x^(k-1)
  fit::FitSpread spread;  // how well the constants are known, when the driver was asked to keep it
  bool usable() const { return fitted && ISTAT == fit::kFitOk; }
};
using FitTable = std::array<CurveFit, data::NCURV>;

inline constexpr int32_t kLeaveList = 99;  // FITLST's answer for Esc and F10

// The selection list of the 40 curves. ICURV is the curve under the marker on entry and
// on return; IANS the chosen curve, or kLeaveList.
void FITLST(int32_t& ICURV, const data::PlotParams& params, const data::TableStore& store,
            int32_t NCURV, int32_t& IANS);

// The curve being inspected, as the plot driver prepared it.
struct FitCurve {
  int32_t ICURV = 1;
  int32_t IXTBL = 0, IXCOL = 0, IYTBL = 0, IYCOL = 0;
  int32_t IFTYP = 0;
  std::string_view XTYPE = "LIN", YTYPE = "LIN";
};

// The information menu for one curve until F10. PX, PY hold the curve's N points sorted
// by X in plot units (logarithms on a logarithmic axis); FIT its last fit; `stintp` the
// spline work state; `store` receives generated columns.
void FITINF(const FitCurve& curve, std::span<const float> PX, std::span<const float> PY,
            int32_t N, const CurveFit& FIT, fit::StintpState& stintp, data::TableStore& store);

// The description line of a curve: " X TBL/COL: t c Y TBL/COL: t c Fit type f  Degree d
// Xaxis=LIN  Yaxis=LIN" as the menu and the listings show it.
std::string fit_description(const FitCurve& curve, int32_t NDEG);

}  // namespace fitinfo
