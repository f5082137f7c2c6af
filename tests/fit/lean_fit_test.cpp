// The fit keeps no design matrix, yet gives the coefficients of the matrix form bit for
// bit: the former sums over a stored N x NDEG matrix of powers are kept here as the
// reference and compared exactly on the NIST sets at every degree and on noisy data.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "fit/fit.h"
#include "fit/nist_data.h"

namespace {

// The former LSQFIT: the design matrix filled, then column means, centred sums point by
// point, the centred solve and the constant term from the means.
std::array<double, fit::MAXC> matrix_fit(const std::vector<float>& X, const std::vector<float>& Y, int32_t ndeg,
                                         int32_t& status) {
  const size_t n = X.size(), d = static_cast<size_t>(ndeg);
  std::vector<double> M(n * d), Yd(n);
  for (size_t i = 0; i < n; ++i) {
    Yd[i] = Y[i];
    double power = X[i];
    for (size_t j = 0; j < d; ++j) {
      M[i * d + j] = std::fabs(X[i]) <= 1.0E-15f ? 0.0 : power;
      power *= X[i];
    }
  }
  double ysum = 0.0;
  for (size_t i = 0; i < n; ++i) ysum += Yd[i];
  const double ybar = ysum / static_cast<int32_t>(n);
  std::vector<double> XBAR(d, 0.0), S(d * d, 0.0), R(d, 0.0), c(d);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < d; ++j) XBAR[j] += M[i * d + j];
  for (size_t j = 0; j < d; ++j) XBAR[j] /= static_cast<int32_t>(n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < d; ++j) c[j] = M[i * d + j] - XBAR[j];
    const double yc = Yd[i] - ybar;
    for (size_t j = 0; j < d; ++j) {
      for (size_t k = j; k < d; ++k) S[j * d + k] += c[j] * c[k];
      R[j] += c[j] * yc;
    }
  }
  for (size_t j = 0; j < d; ++j)
    for (size_t k = j + 1; k < d; ++k) S[k * d + j] = S[j * d + k];
  std::array<double, fit::MAXC> A{};
  status = fit::kFitOk;
  if (d >= 1) fit::GAUSEL(S, R, ndeg, status);
  if (status != fit::kFitOk) {
    A[0] = ybar;
    return A;
  }
  double shift = 0.0;
  for (size_t k = 0; k < d; ++k) {
    A[k + 1] = R[k];
    shift += R[k] * XBAR[k];
  }
  A[0] = ybar - shift;
  return A;
}

void expect_same_as_matrix_form(const std::vector<float>& x, const std::vector<float>& y, const std::string& what) {
  fit::LsqWork work;
  for (int32_t degree = 0; degree <= 9; ++degree) {
    std::array<double, fit::MAXC> lean{};
    int32_t ndeg = -1, status = -1, ref_status = -1;
    fit::LSQFIT(x, y, static_cast<int32_t>(x.size()), degree, ndeg, lean, fit::MAXC, work, status);
    const auto ref = matrix_fit(x, y, ndeg, ref_status);
    EXPECT_EQ(status, ref_status) << what << " degree " << degree;
    for (int32_t k = 0; k <= ndeg; ++k)
      EXPECT_EQ(lean[k], ref[k]) << what << " degree " << degree << " A(" << k + 1 << ")";
  }
}

TEST(LeanFit, NistSetsGiveTheMatrixFormsBits) {
  int found = 0;
  for (const char* name : {"Norris", "Pontius", "Filip", "Wampler1", "Wampler2",
                           "Wampler3", "Wampler4", "Wampler5"}) {
    auto d = fit_test::load_nist(name);
    if (!d) continue;
    ++found;
    expect_same_as_matrix_form(d->x, d->y, name);
  }
  if (found == 0) GTEST_SKIP() << "NIST reference data not found";
}

TEST(LeanFit, NoisyDataWithZerosGivesTheMatrixFormsBits) {
  std::mt19937 gen(99);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> x, y;
  for (int i = 0; i < 5001; ++i) {
    const float xi = i % 97 == 0 ? 0.0f : i * 0.0005f - 1.25f;  // exact zeros and 0.0005 steps
    x.push_back(xi);
    y.push_back(3.0f - 2.0f * xi + 0.5f * xi * xi * xi + 0.01f * noise(gen));
  }
  expect_same_as_matrix_form(x, y, "noisy");
}

}  // namespace
