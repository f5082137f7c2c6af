// The least-squares polynomial fit in centred normal equations. The powers of X are
// made point by point as the sums need them, so a fit of a million points keeps no
// matrix. All sums and the solution are double precision.
#include <algorithm>
#include <cmath>

#include "fit/fit.h"
#include "fit/fit_detail.h"

namespace fit {

namespace {

// Below this magnitude a point's X counts as zero: its powers stay 0, so the point
// only influences the constant term.
constexpr float kZeroX = 1.0E-15f;

// The powers X^1 .. X^NDEG of one point by repeated multiplication.
void fill_powers(float x, int32_t ndeg, double* row) {
  if (std::fabs(x) <= kZeroX) {
    std::fill(row, row + ndeg, 0.0);
    return;
  }
  const double xd = x;
  double power = xd;
  for (int32_t j = 0; j < ndeg; ++j) {
    row[j] = power;
    power *= xd;
  }
}

// Overflow or NaN anywhere in the data or the sums shows up in the coefficients; such
// a fit is reported and its coefficients zeroed so that nothing non-finite is drawn.
bool all_finite(std::span<const double> a) {
  return std::all_of(a.begin(), a.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

void LSQFIT(std::span<const float> X, std::span<const float> Y, int32_t N, int32_t IDEG,
            int32_t& NDEG, std::span<double> A, int32_t MAXC, LsqWork& work, int32_t& ISTAT) {
  ISTAT = kFitOk;
  // The requested degree is tested before it is reduced to fit N, so a degree of 10
  // always fails. A shorter coefficient array than MAXC lowers the limit accordingly.
  const int64_t capacity = std::min<int64_t>(MAXC, static_cast<int64_t>(A.size()));
  if (static_cast<int64_t>(std::max(IDEG, 0)) + 1 > capacity) {
    ISTAT = kFitDegreeTooHigh;
    return;
  }
  const int32_t n = detail::usable_count(N, X.size(), Y.size());
  if (n <= 0) {
    NDEG = 0;
    A[0] = 0.0;
    ISTAT = kFitNoPoints;
    return;
  }
  NDEG = std::max(0, std::min(IDEG, n - 1));

  const size_t cols = static_cast<size_t>(NDEG);
  if (work.XBAR.size() < cols) work.XBAR.resize(cols);
  if (work.S.size() < cols * cols) work.S.resize(cols * cols);
  if (work.R.size() < cols) work.R.resize(cols);

  const double ybar = detail::centred_sums(
      static_cast<size_t>(n), cols, [&](size_t i, double* row) { fill_powers(X[i], NDEG, row); },
      [&](size_t i) { return static_cast<double>(Y[i]); }, work.XBAR.data(), work.S.data(),
      work.R.data());
  detail::solve_centred(NDEG, ybar, work.XBAR, work.S, work.R, A, ISTAT);

  std::span<double> used = A.first(cols + 1);
  if (!all_finite(used)) {
    std::fill(used.begin(), used.end(), 0.0);
    ISTAT = kFitNotFinite;
  }
}

}  // namespace fit
