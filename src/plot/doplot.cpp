// DOPLOT: the plot driver. It walks the curves of the plot parameter set, takes each
// curve's values out of the table store, checks them, turns them into logarithms where
// an axis or the fit needs it, sorts them, computes the fit or spline points and draws
// the curve; the first curve that reaches the drawing stage begins the plot. The same
// walk, for one chosen curve and without drawing, feeds the fit information screens.
//
// Everything is strictly sequential: a curve is read, fitted and drawn before the next
// is read, so an error in a later curve stops a plot that is already half drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "device/device.h"
#include "plot/driver_messages.h"
#include "plot/plot.h"
#include "plot/plotter.h"
#include "screen/screen.h"

namespace plot {

namespace {

namespace ft = data::fittype;
using namespace detail;

enum class Outcome { Skipped, Done, Stop };

bool is_log(const util::Text<3>& type) { return type == "LOG"; }

class Driver {
 public:
  Driver(Mode mode, int32_t idev, data::TableStore& store, data::PlotParams& params,
         const ItemColours& itemcl, device::Library& lib, PlotState& state, int32_t nfit)
      : mode_(mode), idev_(idev), store_(store), params_(params), itemcl_(itemcl), lib_(lib),
        state_(state), nfit_(std::clamp(nfit, 1, std::max(store.MAXROW, 1))),
        FX_(store.work(0)), FY_(store.work(1)), PX_(store.work(2)), PY_(store.work(3)) {}

  void run();

 private:
  bool log_fit_type1_requested() const;
  void plot_walk();
  void fit_information_loop();
  Outcome curve(int32_t c);
  Outcome prepare(int32_t c, int32_t& N, float& X1, float& X2);
  bool copy_values(int32_t c, int32_t N, float& X1, float& X2);
  void fit_range(int32_t c, float& X1, float& X2) const;
  Outcome fit_points(int32_t c, int32_t N, float X1, float X2, int32_t& NPTS);
  Outcome polynomial_points(int32_t c, int32_t N, float X1, float DX, float AXMAX, int32_t& NPTS);
  Outcome spline_points(int32_t N, float X1, float DX, float AXMAX, int32_t& NPTS);
  Outcome draw(int32_t c, int32_t N, int32_t NPTS);
  bool set_up_plot();
  void settle_windows();
  void to_text();

  Mode mode_;
  int32_t idev_;
  data::TableStore& store_;
  data::PlotParams& params_;
  const ItemColours& itemcl_;
  device::Library& lib_;
  PlotState& state_;
  int32_t nfit_;
  std::span<float> FX_, FY_, PX_, PY_;
  data::PlotParams drawn_;  // the parameters drawn with: limits settled before drawing
  bool setup_pending_ = true;
  bool nothing_drawn_ = true;
  bool device_begun_ = false;
};

void Driver::run() {
  screen::CLS();
  screen::WRITS(12, 34, screen::colors().ITEXT + 128, "Computing...");
  if (log_fit_type1_requested()) return report_log_fit_type1();
  if (mode_ == Mode::Plot) plot_walk();
  else fit_information_loop();
}

// Fit type 1 draws a log/log fit on linear axes; with a logarithmic axis it is refused,
// for every curve, used or not.
bool Driver::log_fit_type1_requested() const {
  if (!is_log(params_.XTYPE) && !is_log(params_.YTYPE)) return false;
  return std::any_of(params_.IFTYP.begin(), params_.IFTYP.end(),
                     [](int32_t t) { return t == ft::LogLog; });
}

void Driver::plot_walk() {
  for (auto& fit : state_.fits) fit = fitinfo::CurveFit{};
  for (int32_t c = 1; c <= data::NCURV; ++c)
    if (curve(c) == Outcome::Stop) return;
  if (nothing_drawn_) return report_no_fits();
  LABNOT(lib_, params_);
  device::PLTEND(lib_);
}

void Driver::fit_information_loop() {
  for (;;) {
    int32_t answer = 0;
    fitinfo::FITLST(state_.list_curve, params_, store_, data::NCURV, answer);
    if (answer == fitinfo::kLeaveList) return;
    nothing_drawn_ = true;
    if (curve(answer) == Outcome::Stop) return;
    if (nothing_drawn_) report_no_fits();
  }
}

Outcome Driver::curve(int32_t c) {
  int32_t N = 0;
  float X1 = 0, X2 = 0;
  Outcome prepared = prepare(c, N, X1, X2);
  if (prepared != Outcome::Done) return prepared;
  const int32_t i = c - 1, type = params_.IFTYP[i];
  if (mode_ == Mode::FitInformation) {
    fitinfo::FitCurve info{c, params_.IXTBL[i], params_.IXCOL[i], params_.IYTBL[i], params_.IYCOL[i],
                       type, params_.XTYPE.view(), params_.YTYPE.view()};
    fitinfo::FITINF(info, PX_, PY_, N, state_.fits[i], state_.stintp, store_);
    return Outcome::Done;
  }
  int32_t NPTS = 0;
  if (type != ft::Connect && type != ft::ConnectUnsorted) {
    Outcome fitted = fit_points(c, N, X1, X2, NPTS);
    if (fitted != Outcome::Done) return fitted;
  }
  return draw(c, N, NPTS);
}

// Checks, copies, transforms and sorts one curve's values (steps that plotting and the
// fit information share). Skipped: the curve takes no part; Stop: an error was reported.
Outcome Driver::prepare(int32_t c, int32_t& N, float& X1, float& X2) {
  const int32_t i = c - 1;
  const int32_t tx = params_.IXTBL[i], ty = params_.IYTBL[i];
  const int32_t cx = params_.IXCOL[i], cy = params_.IYCOL[i], type = params_.IFTYP[i];
  if (tx == 0 || ty == 0) return Outcome::Skipped;
  if (mode_ == Mode::FitInformation && (type == ft::Connect || type == ft::ConnectUnsorted))
    return Outcome::Skipped;
  // A curve must never make the driver read outside the store.
  for (int32_t t : {tx, ty}) {
    if (t < 1 || t > store_.MAXTAB) {
      to_text();
      report_table_outside(c, t, store_.MAXTAB);
      return Outcome::Stop;
    }
  }
  const int32_t ixax = params_.IXAX[i], iyax = params_.IYAX[i];
  if (ixax < 1 || ixax > data::MXAXES || iyax < 1 || iyax > data::MXAXES) {
    to_text();
    report_axis_outside(c, ixax, iyax);
    return Outcome::Stop;
  }
  N = store_.rows(tx);
  if (store_.rows(ty) != N) {
    to_text();
    report_rows_differ();
    return Outcome::Stop;
  }
  if (N > store_.MAXROW || cy > store_.MAXCOL) {
    to_text();
    report_capacity(tx, N, store_.MAXROW, cy, store_.MAXCOL);
    return Outcome::Stop;
  }
  if (N <= 0 || cx < 1 || cx > 6 || cy < 1 || cy > 6) return Outcome::Skipped;
  if (cx > store_.MAXCOL) {
    to_text();
    report_capacity(tx, N, store_.MAXROW, cx, store_.MAXCOL);
    return Outcome::Stop;
  }
  nothing_drawn_ = false;
  if (!copy_values(c, N, X1, X2)) return Outcome::Stop;
  fit_range(c, X1, X2);
  if (type != ft::ConnectUnsorted) fit::SRTXY(PX_, PY_, N);
  if (type == ft::Spline) {
    for (int32_t k = 1; k <= N - 1; ++k) {
      if (std::fabs(PX_[k - 1] - PX_[k]) > 1.0E-10f) continue;
      to_text();
      report_duplicate_x(k, tx, PX_[k - 1], PY_[k - 1], PX_[k], PY_[k]);
      return Outcome::Stop;
    }
  }
  return Outcome::Done;
}

// FX, FY in fit units and PX, PY in plot units: base-10 logarithms where the fit type or
// the axis needs them. X1, X2 the range of X in fit units.
bool Driver::copy_values(int32_t c, int32_t N, float& X1, float& X2) {
  const int32_t i = c - 1;
  const int32_t tx = params_.IXTBL[i], ty = params_.IYTBL[i];
  const int32_t cx = params_.IXCOL[i], cy = params_.IYCOL[i];
  const bool type1 = params_.IFTYP[i] == ft::LogLog;
  const bool xaxis_log = is_log(params_.XTYPE), yaxis_log = is_log(params_.YTYPE);
  const bool xlog = xaxis_log || type1, ylog = yaxis_log || type1;
  X1 = 1.0E30f;
  X2 = -1.0E30f;
  // One value in fit units (f) and plot units (p); false when its logarithm is wanted
  // and it is not positive (reported).
  auto convert = [&](char axis, int32_t t, int32_t r, float v, bool fit_log, bool axis_log,
                     float& f, float& p) {
    f = p = v;
    if (!fit_log) return true;
    if (!(v > 0.0f)) {
      to_text();
      report_value(axis, t, r, v);
      return false;
    }
    f = std::log10(v);
    if (axis_log) p = f;
    return true;
  };
  // A curve drawn as it is (not fitted) needs no values in fit units: a long one's
  // would only take memory.
  const bool fitted = params_.IFTYP[i] != ft::Connect && params_.IFTYP[i] != ft::ConnectUnsorted;
  for (int32_t r = 1; r <= N; ++r) {
    float fx, fy, px, py;
    if (!convert('X', tx, r, store_.value(tx, r, cx), xlog, xaxis_log, fx, px)) return false;
    if (!convert('Y', ty, r, store_.value(ty, r, cy), ylog, yaxis_log, fy, py)) return false;
    if (fitted) {
      FX_[r - 1] = fx;
      FY_[r - 1] = fy;
    }
    PX_[r - 1] = px;
    PY_[r - 1] = py;
    X1 = std::min(X1, fx);
    X2 = std::max(X2, fx);
  }
  return true;
}

// The fit is drawn only over the part of the data range that the curve's X axis shows.
void Driver::fit_range(int32_t c, float& X1, float& X2) const {
  const data::AxisRecord& A = params_.XAXIS[params_.IXAX[c - 1] - 1];
  if (params_.IFTYP[c - 1] == ft::LogLog) {
    if (A.AXMIN > std::pow(10.0f, X1)) X1 = std::log10(A.AXMIN);
    if (A.AXMAX < std::pow(10.0f, X2)) X2 = std::log10(A.AXMAX);
  } else {
    X1 = std::max(X1, A.AXMIN);
    X2 = std::min(X2, A.AXMAX);
  }
}

Outcome Driver::fit_points(int32_t c, int32_t N, float X1, float X2, int32_t& NPTS) {
  const float AXMAX = params_.XAXIS[params_.IXAX[c - 1] - 1].AXMAX;
  NPTS = 0;
  // An axis that shows none of the data (or a logarithm of a limit at or below 0)
  // leaves nothing to draw the fit over.
  if (!std::isfinite(X1) || !std::isfinite(X2)) return Outcome::Done;
  const float DX = nfit_ > 1 ? (X2 - X1) / static_cast<float>(nfit_ - 1) : 0.0f;
  if (params_.IFTYP[c - 1] == ft::Spline) return spline_points(N, X1, DX, AXMAX, NPTS);
  return polynomial_points(c, N, X1, DX, AXMAX, NPTS);
}

Outcome Driver::polynomial_points(int32_t c, int32_t N, float X1, float DX, float AXMAX,
                                  int32_t& NPTS) {
  const int32_t i = c - 1;
  fitinfo::CurveFit& fit = state_.fits[i];
  fit = fitinfo::CurveFit{};
  fit.fitted = true;
  fit::LSQFIT(FX_, FY_, N, params_.IFDEG[i], fit.NDEG, fit.A, fit::MAXC, state_.lsq, fit.ISTAT);
  if (fit.ISTAT != fit::kFitOk) {
    // A failed fit draws no curve of its own; the user is told after the plot.
    fit.NDEG = 0;
    fit.A.fill(0.0);
    for (std::string& line : failed_fit_text(c, fit.ISTAT, params_.IFDEG[i]))
      state_.after_plot.push_back(std::move(line));
    return Outcome::Done;
  }
  if (state_.fit_spread) fit.spread = fit::FITERR(FX_, FY_, N, fit.NDEG, fit.A, state_.lsq);
  const bool type1 = params_.IFTYP[i] == ft::LogLog;
  NPTS = nfit_;
  for (int32_t k = 1; k <= nfit_; ++k) {
    float x = X1 + static_cast<float>(k - 1) * DX;
    if (x > AXMAX) {
      NPTS = k - 1;
      break;
    }
    float y = fit::POLVAL(fit.NDEG, fit.A, x);
    if (type1) {
      if (std::fabs(x) > 35.0f || std::fabs(y) > 35.0f) {
        to_text();
        report_exponent(params_.IXTBL[i], params_.IYCOL[i], x, y);
        return Outcome::Stop;
      }
      x = std::pow(10.0f, x);
      y = std::pow(10.0f, y);
    }
    FX_[k - 1] = x;
    FY_[k - 1] = y;
  }
  return Outcome::Done;
}

Outcome Driver::spline_points(int32_t N, float X1, float DX, float AXMAX, int32_t& NPTS) {
  std::span<const float> px = PX_.first(static_cast<size_t>(N)), py = PY_.first(static_cast<size_t>(N));
  NPTS = nfit_;
  for (int32_t k = 1; k <= nfit_; ++k) {
    float x = X1 + static_cast<float>(k - 1) * DX;
    if (x > AXMAX) {
      NPTS = k - 1;
      break;
    }
    int32_t status = 0;
    float y = fit::STINTP(k, px, py, N, x, status, state_.stintp);
    if (status != fit::kInterpOk) {
      to_text();
      report_spline_status(status, x, px[0]);
      return Outcome::Stop;
    }
    FX_[k - 1] = x;
    FY_[k - 1] = y;
  }
  return Outcome::Done;
}

Outcome Driver::draw(int32_t c, int32_t N, int32_t NPTS) {
  if (setup_pending_) {
    setup_pending_ = false;
    if (!set_up_plot()) return Outcome::Stop;
  }
  const int32_t i = c - 1;
  const data::PlotParams& p = drawn_;
  const bool plotter = is_plotter(idev_);
  if (plotter) plotter_clip_on(lib_, state_, p, c);
  const bool own_axes = p.IXAX[i] != 1 || p.IYAX[i] != 1;
  if (own_axes) {
    const data::AxisRecord& X = p.XAXIS[p.IXAX[i] - 1];
    const data::AxisRecord& Y = p.YAXIS[p.IYAX[i] - 1];
    SETPAG(lib_, X.AXPLO, X.AXPHI, Y.AXPLO, Y.AXPHI);
    SETGRD(lib_, X.AXGLO, X.AXGHI, Y.AXGLO, Y.AXGHI);
    SETWIN(lib_, X.AXMIN, X.AXMAX, Y.AXMIN, Y.AXMAX);
  }
  // Like a pen plotter, a figure file clips the curve to the grid of its own axes.
  device::clip_to_grid(lib_, true);
  const int32_t colour = 100 * p.ICCLR[i];
  const int32_t LTYP = p.ISTYL[i] != 0 ? colour + p.ISTYL[i] : 0;
  const int32_t ISYM = p.ISYMB[i] != 0 ? colour + p.ISYMB[i] : 0;
  const int32_t type = p.IFTYP[i];
  if (type == ft::Connect || type == ft::ConnectUnsorted) {
    device::DrawingRole role(lib_, device::Role::Curve);
    device::PLINE(lib_, PX_, PY_, N, LTYP, ISYM);
  } else {
    device::DrawingRole role(lib_, device::Role::Fit);
    if (p.ISTYL[i] != 0 && NPTS > 0) device::PLINE(lib_, FX_, FY_, NPTS, LTYP, 0);
    if (p.ISYMB[i] != 0) device::PLINE(lib_, PX_, PY_, N, 0, ISYM);
  }
  device::clip_to_grid(lib_, false);
  if (!plot_goes_on(lib_)) return Outcome::Stop;
  if (plotter) plotter_clip_off(lib_, state_);
  if (own_axes) restore_main_axes(lib_, p);
  return Outcome::Done;
}

// Once per plot, at the first curve drawn: plotter questions, the composition, the
// additional axes. False when the plot does not go on (device refused, user quit).
bool Driver::set_up_plot() {
  drawn_ = params_;
  settle_windows();
  if (is_plotter(idev_)) plotter_setup(lib_, state_, drawn_);
  COMPOS(lib_, drawn_, itemcl_, state_, idev_, state_.velocity);
  device_begun_ = lib_.backend != nullptr;
  if (!plot_goes_on(lib_)) return false;
  draw_additional_axes(lib_, drawn_, itemcl_);
  return plot_goes_on(lib_);
}

// Every window the plot will set, checked on the text screen before the device is
// begun: a reset there would otherwise clear a screen already drawn on.
void Driver::settle_windows() {
  data::PlotParams& p = drawn_;
  settle_limits('X', p.XMN, p.XMX);
  settle_limits('Y', p.YMN, p.YMX);
  for (int32_t c = 0; c < data::NCURV; ++c) {
    if (p.IXTBL[c] == 0 || p.IYTBL[c] == 0) continue;
    int32_t kx = p.IXAX[c], ky = p.IYAX[c];
    if (kx < 1 || kx > data::MXAXES || ky < 1 || ky > data::MXAXES) continue;
    if (kx == 1 && ky == 1) continue;
    settle_limits('X', p.XAXIS[kx - 1].AXMIN, p.XAXIS[kx - 1].AXMAX);
    settle_limits('Y', p.YAXIS[ky - 1].AXMIN, p.YAXIS[ky - 1].AXMAX);
  }
}

// Messages after the device is begun need the text screen; the plot stays unfinished.
void Driver::to_text() {
  if (device_begun_) device::text_mode(lib_);
}

}  // namespace

void DOPLOT(Mode MODE, int32_t IDEV, data::TableStore& store, data::PlotParams& params,
            const ItemColours& ITEMCL, device::Library& lib, PlotState& state, int32_t NFIT) {
  const screen::HelpScreen help_screen("plot");
  state.after_plot.clear();
  Driver(MODE, IDEV, store, params, ITEMCL, lib, state, NFIT).run();
  if (state.after_plot.empty()) return;
  for (const std::string& line : state.after_plot) screen::console_line(line);
  screen::HITKEY();
}

}  // namespace plot
