// Evaluation of a fitted polynomial at one abscissa, in double, rounded to single.
#include <algorithm>
#include <cmath>

#include "fit/fit.h"
#include "fit/fit_detail.h"

namespace fit {

float POLVAL(int32_t NDEG, std::span<const double> A, float X) {
  if (A.empty()) return 0.0f;
  // Near zero only the constant term counts, matching the fit, whose design matrix
  // treats such points as X = 0.
  if (std::fabs(X) < 1.0E-6f) return detail::to_single(A[0]);
  const size_t terms = std::min(static_cast<size_t>(std::max(NDEG + 1, 0)), A.size());
  const double x = X;
  double power = 1.0;
  double sum = 0.0;
  for (size_t k = 0; k < terms; ++k) {
    sum += power * A[k];
    power *= x;
  }
  return detail::to_single(sum);
}

}  // namespace fit
