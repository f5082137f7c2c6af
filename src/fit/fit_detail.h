// Small helpers shared by the fit routines; not part of the subsystem's interface.
#pragma once
#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fit::detail {

// The number of points a routine may use: N, cut to the length of the shortest array.
inline int32_t usable_count(int32_t N, size_t size_a, size_t size_b) {
  size_t limit = std::min(size_a, size_b);
  if (N <= 0) return N;
  return static_cast<size_t>(N) > limit ? static_cast<int32_t>(limit) : N;
}

// A double rounded to single precision, held to the largest finite float so that an
// evaluation beyond float range gives a value the drawing code can still clip.
inline float to_single(double v) {
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

// The sums of the centred normal equations of n points with d powers of X each:
// XBAR (column means of the powers), S (upper triangle of the centred cross products,
// row by row, d x d) and R (centred powers times centred Y); returns the mean of Y.
// `powers(i, row)` writes point i's powers into row[0..d-1], `y(i)` gives its Y. The
// means need a pass of their own before the centred sums, so the powers are made twice
// rather than kept: every sum starts from 0.0 and runs over the points in order, which
// gives the same bits as summing the columns of a stored N x d matrix.
template <class Powers, class YValue>
double centred_sums(size_t n, size_t d, Powers powers, YValue y, double* XBAR, double* S, double* R) {
  constexpr size_t kMaxPowers = 9;
  std::array<double, kMaxPowers> row{};
  double ysum = 0.0;
  std::fill(XBAR, XBAR + d, 0.0);
  for (size_t i = 0; i < n; ++i) {
    ysum += y(i);
    powers(i, row.data());
    for (size_t j = 0; j < d; ++j) XBAR[j] += row[j];
  }
  const double ybar = ysum / static_cast<double>(n);
  for (size_t j = 0; j < d; ++j) XBAR[j] /= static_cast<double>(n);

  std::fill(S, S + d * d, 0.0);
  std::fill(R, R + d, 0.0);
  for (size_t i = 0; i < n; ++i) {
    powers(i, row.data());
    for (size_t j = 0; j < d; ++j) row[j] -= XBAR[j];
    const double yc = y(i) - ybar;
    for (size_t j = 0; j < d; ++j) {
      const double cj = row[j];
      double* srow = S + j * d;
      for (size_t k = j; k < d; ++k) srow[k] += cj * row[k];
      R[j] += cj * yc;
    }
  }
  return ybar;
}

// Solves the centred system left by centred_sums (S upper triangle, R) and fills
// A(1..NDEG+1); a failed solve gives A(1) = ybar and the rest 0.
void solve_centred(int32_t NDEG, double ybar, std::span<const double> XBAR, std::span<double> S,
                   std::span<double> R, std::span<double> A, int32_t& ISTAT);

}  // namespace fit::detail
