// The centred normal equations of a polynomial fit: subtracting the column means removes
// the constant term, the remaining NDEG x NDEG system is solved, and the constant term
// follows from the means. Every sum starts from 0.0 and runs over the points in order;
// the point-by-point accumulation below keeps exactly that order for each element.
#include <algorithm>
#include <array>

#include "fit/fit.h"

namespace fit {

namespace {

// S += c c^T (upper triangle only; S is symmetric) and R += c * yc for one point.
void accumulate_point(const double* c, double yc, size_t d, double* S, double* R) {
  for (size_t j = 0; j < d; ++j) {
    const double cj = c[j];
    double* row = S + j * d;
    for (size_t k = j; k < d; ++k) row[k] += cj * c[k];
    R[j] += cj * yc;
  }
}

}  // namespace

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
  const size_t n = static_cast<size_t>(N);

  double ysum = 0.0;
  for (size_t i = 0; i < n; ++i) ysum += Y[i];
  const double ybar = ysum / N;

  std::fill(XBAR.begin(), XBAR.begin() + static_cast<std::ptrdiff_t>(d), 0.0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < d; ++j) XBAR[j] += M[i * d + j];
  for (size_t j = 0; j < d; ++j) XBAR[j] /= N;

  std::fill(S.begin(), S.begin() + static_cast<std::ptrdiff_t>(d * d), 0.0);
  std::fill(R.begin(), R.begin() + static_cast<std::ptrdiff_t>(d), 0.0);
  std::array<double, MAXC> centred{};
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < d; ++j) centred[j] = M[i * d + j] - XBAR[j];
    accumulate_point(centred.data(), Y[i] - ybar, d, S.data(), R.data());
  }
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

}  // namespace fit
