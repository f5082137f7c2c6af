// Limits from the data, rounded as the axes divide them, and points outside the limits.
#include "plot/limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "plot/plot.h"

namespace plot {

namespace {

bool is_log(const data::PlotParams& p, char dir) { return (dir == 'X' ? p.XTYPE : p.YTYPE) == "LOG"; }

// The stored limits of axis k: the grid layout's for axis 1, the axis record's otherwise.
std::array<float*, 2> limits_of(data::PlotParams& p, char dir, int32_t k) {
  if (k == 1) return dir == 'X' ? std::array{&p.XMN, &p.XMX} : std::array{&p.YMN, &p.YMX};
  data::AxisRecord& r = (dir == 'X' ? p.XAXIS : p.YAXIS)[static_cast<size_t>(k - 1)];
  return {&r.AXMIN, &r.AXMAX};
}

bool curve_is_set(const data::PlotParams& p, int c) { return p.IXTBL[c] != 0 && p.IYTBL[c] != 0; }
int32_t axis_of(const data::PlotParams& p, int c, char dir) { return dir == 'X' ? p.IXAX[c] : p.IYAX[c]; }

// Calls f(v) with each value curve c has in direction dir, in stored units; values a LOG
// axis cannot show are passed as NaN.
template <typename F>
void each_value(const data::PlotParams& p, const data::TableStore& store, int c, char dir, F f) {
  const int32_t t = dir == 'X' ? p.IXTBL[c] : p.IYTBL[c];
  const int32_t col = dir == 'X' ? p.IXCOL[c] : p.IYCOL[c];
  if (t < 1 || t > store.MAXTAB || !store.in_capacity(t, 1, col)) return;
  const bool log = is_log(p, dir);
  const int32_t rows = std::min(store.rows(t), store.MAXROW);
  for (int32_t r = 1; r <= rows; ++r) {
    float v = store.value(t, r, col);
    if (log) v = v > 0.0f ? std::log10(v) : NAN;
    f(v);
  }
}

std::string number_text(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::optional<Range> axis_data_range(const data::PlotParams& p, const data::TableStore& store,
                                     char dir, int32_t k) {
  Range range{INFINITY, -INFINITY};
  for (int c = 0; c < data::NCURV; ++c) {
    if (!curve_is_set(p, c) || axis_of(p, c, dir) != k) continue;
    each_value(p, store, c, dir, [&](float v) {
      if (!std::isfinite(v)) return;
      range.lo = std::min(range.lo, v);
      range.hi = std::max(range.hi, v);
    });
  }
  if (!(range.lo <= range.hi)) return std::nullopt;
  return range;
}

Range round_limits(Range data, int32_t divisions, bool log) {
  const double lo = data.lo, hi = data.hi;
  if (log) {
    double a = std::floor(lo), b = std::ceil(hi);
    if (b <= a) b = a + 1;
    return {static_cast<float>(a), static_cast<float>(b)};
  }
  const int32_t D = std::max(divisions, 1);
  double span = hi - lo;
  if (!(span > 0)) span = lo != 0 ? std::fabs(lo) : 1.0;
  const double base = std::pow(10.0, std::floor(std::log10(span / D)));
  // Enough steps to find one: the largest step tried spans twice the data at least.
  for (double scale : {1.0, 10.0, 100.0}) {
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
      const double step = m * scale * base;
      // Limits a rounding step away from the data still hold it.
      const double slack = 1e-6 * step;
      double a = std::floor((lo + slack) / step) * step;
      double b = a + D * step;
      if (b + slack < hi) continue;
      if (lo == hi && a == lo) a -= step, b -= step;  // one value: not at an end
      return {static_cast<float>(a + 0.0), static_cast<float>(b + 0.0)};
    }
  }
  return data;
}

int32_t axis_divisions(const data::PlotParams& p, char dir, int32_t k) {
  float glo = 0, ghi = 0;
  if (k == 1) {
    glo = dir == 'X' ? p.XIBN[0] : p.XIBN[2];
    ghi = dir == 'X' ? p.XIBN[1] : p.XIBN[3];
  } else {
    const data::AxisRecord& r = (dir == 'X' ? p.XAXIS : p.YAXIS)[static_cast<size_t>(k - 1)];
    glo = r.AXGLO;
    ghi = r.AXGHI;
  }
  return divisions(0.0f, 1.0f, glo, ghi, 0).N - 1;
}

bool set_round_limits(data::PlotParams& p, const data::TableStore& store, char dir, int32_t k,
                      int32_t divisions) {
  std::optional<Range> data = axis_data_range(p, store, dir, k);
  if (!data) return false;
  Range r = round_limits(*data, divisions, is_log(p, dir));
  auto [lo, hi] = limits_of(p, dir, k);
  *lo = r.lo;
  *hi = r.hi;
  if (k == 1) {  // the main axis is axis 1 of the multiple axes too
    data::AxisRecord& a = (dir == 'X' ? p.XAXIS : p.YAXIS)[0];
    a.AXMIN = r.lo;
    a.AXMAX = r.hi;
  }
  return true;
}

void set_all_round_limits(data::PlotParams& p, const data::TableStore& store) {
  for (char dir : {'X', 'Y'})
    for (int32_t k = 1; k <= data::MXAXES; ++k)
      set_round_limits(p, store, dir, k, axis_divisions(p, dir, k));
}

std::vector<std::string> points_outside_limits(const data::PlotParams& p,
                                               const data::TableStore& store) {
  std::vector<std::string> lines;
  data::PlotParams q = p;  // limits_of hands out pointers into a record it may change
  for (int c = 0; c < data::NCURV; ++c) {
    if (!curve_is_set(p, c)) continue;
    for (char dir : {'X', 'Y'}) {
      const int32_t k = axis_of(p, c, dir);
      if (k < 1 || k > data::MXAXES) continue;
      auto [plo, phi] = limits_of(q, dir, k);
      const float lo = std::min(*plo, *phi), hi = std::max(*plo, *phi);
      int64_t all = 0, outside = 0;
      each_value(p, store, c, dir, [&](float v) {
        ++all;
        if (!(v >= lo && v <= hi)) ++outside;
      });
      if (outside == 0) continue;
      const bool log = is_log(p, dir);
      auto shown = [log](float v) { return number_text(log ? std::pow(10.0f, v) : v); };
      lines.push_back("curve " + std::to_string(c + 1) + ": " + std::to_string(outside) + " of " +
                      std::to_string(all) + " points outside the " + std::string(1, dir) +
                      " limits " + shown(*plo) + " .. " + shown(*phi));
    }
  }
  return lines;
}

}  // namespace plot
