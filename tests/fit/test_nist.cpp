// The least-squares fit against the NIST StRD linear regression reference data. The
// tables hold 32-bit reals, so the data reach the fit rounded to about seven digits;
// the checks are set for that, not for the certified fifteen digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "fit/fit.h"
#include "fit/nist_data.h"

namespace {

using fit_test::load_nist;
using fit_test::NistData;

struct FitResult {
  int32_t status = -1;
  int32_t ndeg = -1;
  std::array<double, fit::MAXC> a{};
};

FitResult fit_data(const NistData& d, int32_t degree) {
  FitResult r;
  fit::LsqWork work;
  fit::LSQFIT(d.x, d.y, static_cast<int32_t>(d.x.size()), degree, r.ndeg, r.a, fit::MAXC,
              work, r.status);
  return r;
}

double poly(const std::vector<double>& c, double x) {
  double sum = 0, power = 1;
  for (double ck : c) {
    sum += ck * power;
    power *= x;
  }
  return sum;
}

class NistFit : public ::testing::TestWithParam<const char*> {};

TEST_P(NistFit, AgreesWithCertifiedValuesToSevenDigitData) {
  auto d = load_nist(GetParam());
  NIST_DATA_OR_SKIP(d);
  const int32_t degree = static_cast<int32_t>(d->certified.size()) - 1;
  const FitResult r = fit_data(*d, degree);
  ASSERT_EQ(r.status, fit::kFitOk);
  ASSERT_EQ(r.ndeg, degree);

  const std::vector<double> ours(r.a.begin(), r.a.begin() + degree + 1);
  const size_t n = d->x.size();
  double ymax = 0, ss = 0;
  for (size_t i = 0; i < n; ++i) ymax = std::max(ymax, std::fabs(double{d->y[i]}));

  // Rounding the data to seven digits moves the fitted values by about that much of
  // the data's size; the certified curve must agree to that.
  for (size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(poly(ours, d->x[i]), poly(d->certified, d->x[i]), 1e-6 * ymax) << "point " << i;
    const double res = d->y[i] - poly(ours, d->x[i]);
    ss += res * res;
  }
  const double sd = std::sqrt(ss / static_cast<double>(n - ours.size()));
  EXPECT_NEAR(sd, d->residual_sd, 1e-6 * ymax);

  // The coefficients themselves: to 1.0E-4 relative, widened by a thousandth of their
  // certified standard error where the data are noisy (there seven-digit rounding of
  // large values moves an ill-determined coefficient far more than its own digits).
  for (size_t k = 0; k < ours.size(); ++k) {
    const double tol = 1e-4 * std::fabs(d->certified[k]) + 1e-3 * d->certified_sd[k];
    EXPECT_NEAR(ours[k], d->certified[k], tol) << "B" << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, NistFit,
                         ::testing::Values("Norris", "Pontius", "Wampler1", "Wampler2",
                                           "Wampler3", "Wampler4", "Wampler5"));

// Filip needs degree 10, one more than the fit allows: refused, nothing changed.
TEST(NistFilip, DegreeTenIsRefused) {
  auto d = load_nist("Filip");
  NIST_DATA_OR_SKIP(d);
  ASSERT_EQ(d->certified.size(), 11u);
  FitResult r;
  r.ndeg = 77;
  r.a.fill(-5.0);
  fit::LsqWork work;
  fit::LSQFIT(d->x, d->y, static_cast<int32_t>(d->x.size()), 10, r.ndeg, r.a, fit::MAXC, work,
              r.status);
  EXPECT_EQ(r.status, fit::kFitDegreeTooHigh);
  EXPECT_EQ(r.ndeg, 77);
  for (double v : r.a) EXPECT_EQ(v, -5.0);
}

}  // namespace
