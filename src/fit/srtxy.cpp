// Sorting a curve's points by increasing X before they are drawn or interpolated: a
// Shell sort whose gaps halve and are made odd (for 100 points 51, 25, 13, 7, 3, 1).
// Equal X values are never exchanged with each other directly, so the order in which
// points with equal X come out is that of this particular sort, and the curves drawn
// through them depend on it; any replacement must keep it.
#include "fit/fit.h"
#include "fit/fit_detail.h"

namespace fit {

namespace {

// One gapped insertion pass. Moving the new pair down over larger X values is the same
// as exchanging it step by step with each, with half the stores.
void gapped_insertion(float* X, float* Y, int32_t n, int32_t g) {
  for (int32_t j = g; j < n; ++j) {
    const float xj = X[j], yj = Y[j];
    int32_t i = j;
    while (i >= g && X[i - g] > xj) {
      X[i] = X[i - g];
      Y[i] = Y[i - g];
      i -= g;
    }
    X[i] = xj;
    Y[i] = yj;
  }
}

// X never decreasing, and so holding no NaN: no pass of the sort would move a point.
bool in_order(const float* X, int32_t n) {
  for (int32_t i = 1; i < n; ++i)
    if (!(X[i - 1] <= X[i])) return false;
  return true;
}

}  // namespace

void SRTXY(std::span<float> X, std::span<float> Y, int32_t N) {
  const int32_t n = detail::usable_count(N, X.size(), Y.size());
  // Curves mostly come in X order already; one look saves the passes over a million.
  if (in_order(X.data(), n)) return;
  int32_t g = n;
  while ((g /= 2) != 0) {
    g |= 1;
    gapped_insertion(X.data(), Y.data(), n, g);
  }
}

}  // namespace fit
