// The centred normal equations of a polynomial fit: subtracting the column means removes
// the constant term, the remaining NDEG x NDEG system is solved, and the constant term
// follows from the means. Every sum starts from 0.0 and runs over the points in order.
#include <algorithm>

#include "fit/fit.h"
#include "fit/fit_detail.h"

namespace fit {

namespace detail {

void solve_centred(int32_t NDEG, double ybar, std::span<const double> XBAR, std::span<double> S,
                   std::span<double> R, std::span<double> A, int32_t& ISTAT) {
  ISTAT = kFitOk;
  const size_t d = static_cast<size_t>(std::max(NDEG, 0));
  for (size_t j = 0; j < d; ++j)
    for (size_t k = j + 1; k < d; ++k) S[k * d + j] = S[j * d + k];

  if (d >= 1) GAUSEL(S, R, NDEG, ISTAT);

  // A failed solve leaves only partial elimination results in R, which describe no
  // curve at all; the fit then falls back to the mean of Y, a defined, finite line.
  if (ISTAT != kFitOk) {
    A[0] = ybar;
    std::fill(A.begin() + 1, A.begin() + static_cast<std::ptrdiff_t>(d + 1), 0.0);
    return;
  }
  double shift = 0.0;
  for (size_t k = 0; k < d; ++k) {
    A[k + 1] = R[k];
    shift += R[k] * XBAR[k];
  }
  A[0] = ybar - shift;
}

}  // namespace detail

void NORMEQ(std::span<const double> M, std::span<const double> Y, int32_t N, int32_t NDEG,
            std::span<double> XBAR, std::span<double> S, std::span<double> R,
            std::span<double> A, int32_t& ISTAT) {
  ISTAT = kFitOk;
  const size_t d = static_cast<size_t>(std::max(NDEG, 0));
  if (d + 1 > static_cast<size_t>(MAXC)) {
    ISTAT = kFitDegreeTooHigh;
    return;
  }
  if (N <= 0) {
    std::fill(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(d + 1), 0.0);
    ISTAT = kFitNoPoints;
    return;
  }
  const double ybar = detail::centred_sums(
      static_cast<size_t>(N), d, [&](size_t i, double* row) { std::copy_n(M.data() + i * d, d, row); },
      [&](size_t i) { return Y[i]; }, XBAR.data(), S.data(), R.data());
  detail::solve_centred(NDEG, ybar, XBAR, S, R, A, ISTAT);
}

}  // namespace fit
