// Stineman's interpolation: a local, shape-preserving curve through every point, worked
// out in coordinates normalised to the unit square so that the slope weights do not
// depend on the units of X and Y. The extremes of the point set are computed at the
// first call for it (I <= 1) and reused for the following abscissas.
//
// Intermediate values are double precision (the routine's "extended precision"); the
// comparisons with the data are exact comparisons of single-precision values.
#include <cmath>

#include "fit/fit.h"
#include "fit/fit_detail.h"

namespace fit {

namespace {

constexpr float kTiny = 1.0E-20f;

struct Point {
  double x, y;
};

// Slope at m between neighbours a and b: each side's chord slope weighted by the
// squared length of the other side. A repeated point (a side of length zero) would
// make this 0/0; the slope is then that of the other side's chord.
double interior_slope(Point a, Point m, Point b) {
  const double dx1 = m.x - a.x, dy1 = m.y - a.y;
  const double dx2 = b.x - m.x, dy2 = b.y - m.y;
  const double w1 = dx1 * dx1 + dy1 * dy1;
  const double w2 = dx2 * dx2 + dy2 * dy2;
  const double den = dx1 * w2 + dx2 * w1;
  if (den == 0.0) {
    if (dx2 != 0.0) return dy2 / dx2;
    if (dx1 != 0.0) return dy1 / dx1;
    return 0.0;
  }
  return (dy1 * w2 + dy2 * w1) / den;
}

// Slope at the outer end of the first or last interval, from the interval's chord
// slope s and the slope yp at its inner end.
double end_slope(double s, double yp) {
  if ((s > 0.0 && s > yp) || (s < 0.0 && s < yp)) return 2.0 * s - yp;
  if (s == 0.0 && yp == 0.0) return 0.0;
  return s + std::fabs(s) * (s - yp) / (std::fabs(s) + std::fabs(s - yp));
}

// Extremes and ranges of a new point set; false (with ISTAT) when the set cannot be
// interpolated. The extremes start from the first point, so data beyond +-1.0E20 are
// normalised by their true extremes.
bool compute_state(std::span<const float> X, std::span<const float> Y, int32_t n,
                   StintpState& st, int32_t& ISTAT) {
  st.valid = false;
  st.XMINS = st.XMAXS = X[0];
  st.YMINS = st.YMAXS = Y[0];
  for (int32_t k = 0; k < n; ++k) {
    if (!std::isfinite(X[k]) || !std::isfinite(Y[k])) {
      ISTAT = kInterpBadInput;
      return false;
    }
    if (k >= 1 && X[k - 1] > X[k]) {
      ISTAT = kInterpXDecreasing;
      return false;
    }
    st.XMINS = std::fmin(st.XMINS, X[k]);
    st.XMAXS = std::fmax(st.XMAXS, X[k]);
    st.YMINS = std::fmin(st.YMINS, Y[k]);
    st.YMAXS = std::fmax(st.YMAXS, Y[k]);
  }
  st.DXS = static_cast<double>(st.XMAXS) - st.XMINS;
  st.DYS = static_cast<double>(st.YMAXS) - st.YMINS;
  if (std::fabs(st.DXS) <= kTiny || std::fabs(st.DYS) <= kTiny) {
    ISTAT = kInterpNoVariation;
    return false;
  }
  st.valid = true;
  return true;
}

// The straight line through points l and l + 1, in data units.
double chord_value(std::span<const float> X, std::span<const float> Y, int32_t l, float x) {
  const double x1 = X[l], x2 = X[l + 1], y1 = Y[l], y2 = Y[l + 1];
  if (x2 == x1) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// The Stineman blend on interval l .. l + 1 (0-based, n > 2) at the data abscissa x.
double blend(std::span<const float> X, std::span<const float> Y, int32_t n, int32_t l,
             float x, const StintpState& st) {
  auto point = [&](int32_t k) {
    return Point{(static_cast<double>(X[k]) - st.XMINS) / st.DXS,
                 (static_cast<double>(Y[k]) - st.YMINS) / st.DYS};
  };
  const Point p1 = point(l), p2 = point(l + 1);
  // An interval too short to resolve at the scale of the whole set (data spanning
  // many decades) is drawn as its chord.
  if (p2.x == p1.x) return chord_value(X, Y, l, x);
  const double xn = (static_cast<double>(x) - st.XMINS) / st.DXS;
  const double s = (p2.y - p1.y) / (p2.x - p1.x);

  double s1, s2;
  if (l == 0) {
    s2 = interior_slope(p1, p2, point(l + 2));
    s1 = end_slope(s, s2);
  } else if (l == n - 2) {
    s1 = interior_slope(point(l - 1), p1, p2);
    s2 = end_slope(s, s1);
  } else {
    s1 = interior_slope(point(l - 1), p1, p2);
    s2 = interior_slope(p1, p2, point(l + 2));
  }

  const double y0 = p1.y + (xn - p1.x) * s;
  const double d1 = p1.y + (xn - p1.x) * s1 - y0;
  const double d2 = p2.y + (xn - p2.x) * s2 - y0;
  const double prod = d1 * d2;
  double v = y0;
  if (prod > 0.0) {
    v = y0 + prod / (d1 + d2);
  } else if (prod < 0.0) {
    v = y0 + prod * (2.0 * xn - p1.x - p2.x) / ((d1 - d2) * (p2.x - p1.x));
  }
  return st.YMINS + v * st.DYS;
}

// A single point: its Y at or above its X, nothing below it.
float single_point(float x0, float y0, float x, int32_t& ISTAT) {
  if (!std::isfinite(x0) || !std::isfinite(y0)) {
    ISTAT = kInterpBadInput;
    return 0.0f;
  }
  if (static_cast<double>(x0) - x > kTiny) {
    ISTAT = kInterpBelowSinglePoint;
    return 0.0f;
  }
  return y0;
}

}  // namespace

float STINTP(int32_t I, std::span<const float> X, std::span<const float> Y, int32_t N,
             float XI, int32_t& ISTAT, StintpState& state) {
  ISTAT = kInterpOk;
  if (I <= 1) state.valid = false;
  const int32_t n = detail::usable_count(N, X.size(), Y.size());
  if (n <= 0 || std::isnan(XI)) {
    ISTAT = kInterpBadInput;
    return 0.0f;
  }
  float x = XI;
  if (n == 1) return single_point(X[0], Y[0], x, ISTAT);

  // An abscissa within 1.0E-20 below the first point is taken as the first point;
  // one above the last point is always taken as the last.
  if (x < X[0]) {
    if (static_cast<double>(X[0]) - x > kTiny) {
      ISTAT = kInterpBelowRange;
      return 0.0f;
    }
    x = X[0];
  }
  if (x > X[n - 1]) x = X[n - 1];

  if (!state.valid && !compute_state(X, Y, n, state, ISTAT)) return 0.0f;

  if (x == X[0]) return Y[0];
  if (n == 2) return detail::to_single(chord_value(X, Y, 0, x));

  // The first point at or beyond x; the search starts afresh for every abscissa.
  int32_t k = 1;
  while (k < n - 1 && X[k] < x) ++k;
  if (X[k] == x) return Y[k];
  return detail::to_single(blend(X, Y, n, k - 1, x, state));
}

}  // namespace fit
