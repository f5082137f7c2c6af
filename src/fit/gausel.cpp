// Gaussian elimination with partial pivoting for the small normal-equation systems of
// the polynomial fit (at most 9 x 9). S is row by row; the solution replaces R.
#include <cmath>
#include <utility>

#include "fit/fit.h"

namespace fit {

namespace {

constexpr double kTinyPivot = 1.0E-20;

// The row among k..n-1 with the largest |S(row, k)|; ties keep the upper row.
size_t pivot_row(const double* S, size_t n, size_t k) {
  size_t best = k;
  double big = std::fabs(S[k * n + k]);
  for (size_t r = k + 1; r < n; ++r) {
    const double v = std::fabs(S[r * n + k]);
    if (v > big) {
      big = v;
      best = r;
    }
  }
  return best;
}

}  // namespace

void GAUSEL(std::span<double> S, std::span<double> R, int32_t NDEG, int32_t& ISTAT) {
  ISTAT = kFitOk;
  if (NDEG <= 0) return;
  const size_t n = static_cast<size_t>(NDEG);
  double* s = S.data();

  for (size_t k = 0; k < n; ++k) {
    const size_t p = pivot_row(s, n, k);
    if (std::fabs(s[p * n + k]) < kTinyPivot) {
      ISTAT = kFitSingularPivot;
      return;
    }
    if (p != k) {
      for (size_t m = k; m < n; ++m) std::swap(s[k * n + m], s[p * n + m]);
      std::swap(R[k], R[p]);
    }
    for (size_t i = k + 1; i < n; ++i) {
      if (std::fabs(s[i * n + k]) < kTinyPivot) continue;
      const double f = -s[i * n + k] / s[k * n + k];
      for (size_t m = k; m < n; ++m) s[i * n + m] += f * s[k * n + m];
      R[i] += f * R[k];
    }
  }

  // The last diagonal element was tested as the last pivot.
  R[n - 1] = R[n - 1] / s[(n - 1) * n + (n - 1)];
  for (size_t i = n - 1; i-- > 0;) {
    if (std::fabs(s[i * n + i]) < kTinyPivot) {
      ISTAT = kFitSingularDiagonal;
      return;
    }
    double sum = 0.0;
    for (size_t m = i + 1; m < n; ++m) sum += s[i * n + m] * R[m];
    R[i] = (R[i] - sum) / s[i * n + i];
  }
}

}  // namespace fit
