// The least-squares polynomial fit in centred normal equations. The powers of X are
// made point by point as the sums need them, so a fit of a million points keeps no
// matrix. All sums and the solution are double precision.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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
  work.normal.assign(work.S.begin(), work.S.begin() + static_cast<std::ptrdiff_t>(cols * cols));
  detail::solve_centred(NDEG, ybar, work.XBAR, work.S, work.R, A, ISTAT);

  std::span<double> used = A.first(cols + 1);
  if (!all_finite(used)) {
    std::fill(used.begin(), used.end(), 0.0);
    ISTAT = kFitNotFinite;
  }
}

FitSpread FITERR(std::span<const float> X, std::span<const float> Y, int32_t N, int32_t NDEG,
                 std::span<const double> A, const LsqWork& work) {
  FitSpread out;
  const int32_t n = detail::usable_count(N, X.size(), Y.size());
  out.points = std::max(n, 0);
  const size_t d = static_cast<size_t>(std::max(NDEG, 0));
  if (n <= NDEG + 1 || d + 1 > A.size() || work.normal.size() < d * d || work.XBAR.size() < d)
    return out;

  // The residuals, with the powers made as the fit made them.
  std::array<double, MAXC> row{};
  double rss = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    fill_powers(X[i], NDEG, row.data());
    double fitted = A[0];
    for (size_t k = 0; k < d; ++k) fitted += A[k + 1] * row[k];
    const double r = static_cast<double>(Y[i]) - fitted;
    rss += r * r;
  }
  const double s2 = rss / static_cast<double>(n - NDEG - 1);

  // Column j of S^-1 solves S c = e_j; GAUSEL works on copies of the matrix as formed.
  std::vector<double> inverse(d * d), matrix(d * d), column(d);
  for (size_t j = 0; j < d; ++j) {
    for (size_t r = 0; r < d; ++r)
      for (size_t c = 0; c < d; ++c) matrix[r * d + c] = work.normal[std::min(r, c) * d + std::max(r, c)];
    std::fill(column.begin(), column.end(), 0.0);
    column[j] = 1.0;
    int32_t status = kFitOk;
    GAUSEL(matrix, column, NDEG, status);
    if (status != kFitOk) return out;
    for (size_t r = 0; r < d; ++r) inverse[r * d + j] = column[r];
  }
  double centre = 0.0;  // XBAR' S^-1 XBAR
  for (size_t r = 0; r < d; ++r)
    for (size_t c = 0; c < d; ++c) centre += work.XBAR[r] * inverse[r * d + c] * work.XBAR[c];
  out.SE[0] = std::sqrt(s2 * (1.0 / static_cast<double>(n) + centre));
  for (size_t k = 0; k < d; ++k) out.SE[k + 1] = std::sqrt(s2 * inverse[k * d + k]);
  out.residual_sd = std::sqrt(s2);
  out.known = std::all_of(out.SE.begin(), out.SE.begin() + static_cast<std::ptrdiff_t>(d + 1),
                          [](double v) { return std::isfinite(v); }) &&
              std::isfinite(out.residual_sd);
  return out;
}

}  // namespace fit
