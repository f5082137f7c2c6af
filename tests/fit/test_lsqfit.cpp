// The least-squares polynomial fit (LSQFIT, NORMEQ, GAUSEL) and its evaluation (POLVAL).
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "fit/fit.h"

namespace {

struct Fit {
  int32_t status = -1;
  int32_t ndeg = -1;
  std::array<double, fit::MAXC> a{};
  fit::LsqWork work;

  void run(const std::vector<float>& x, const std::vector<float>& y, int32_t ideg,
           int32_t n = -1) {
    if (n < 0) n = static_cast<int32_t>(x.size());
    fit::LSQFIT(x, y, n, ideg, ndeg, a, fit::MAXC, work, status);
  }
};

double poly(const std::vector<double>& c, double x) {
  double sum = 0, power = 1;
  for (double ck : c) {
    sum += ck * power;
    power *= x;
  }
  return sum;
}

// Exact polynomials on points whose values are exact 32-bit reals (dyadic abscissas
// and coefficients): the fit gives back the coefficients to double precision, limited
// only by the conditioning of the normal equations at the higher degrees.
struct ExactCase {
  std::vector<double> coef;
  double tolerance;
};

class ExactPolynomial : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactPolynomial, CoefficientsAreReproduced) {
  const ExactCase& c = GetParam();
  std::vector<float> x, y;
  for (double v = -3.0; v <= 3.0; v += 0.5) {
    const double value = poly(c.coef, v);
    ASSERT_EQ(static_cast<double>(static_cast<float>(value)), value) << "fixture not exact";
    x.push_back(static_cast<float>(v));
    y.push_back(static_cast<float>(value));
  }
  const int32_t degree = static_cast<int32_t>(c.coef.size()) - 1;
  Fit f;
  f.run(x, y, degree);
  ASSERT_EQ(f.status, fit::kFitOk);
  ASSERT_EQ(f.ndeg, degree);
  for (size_t k = 0; k < c.coef.size(); ++k)
    EXPECT_NEAR(f.a[k], c.coef[k], c.tolerance * std::max(1.0, std::fabs(c.coef[k]))) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Degrees, ExactPolynomial,
    ::testing::Values(ExactCase{{7.5}, 0}, ExactCase{{3, -2}, 1e-15},
                      ExactCase{{1, -3, 2}, 1e-15},
                      ExactCase{{0.5, 1, -0.25, 0.125}, 1e-14},
                      ExactCase{{-1, 0.5, 2, -0.75, 0.25}, 1e-13},
                      ExactCase{{2, -1, 0.5, 0.25, -0.125, 0.0625}, 1e-11},
                      ExactCase{{1, 0, -1, 0.5, 0, 0.25, -0.0625}, 1e-10}));

// Fewer points than the degree needs: the degree drops to N - 1, and the lower-degree
// polynomial passes through every point.
TEST(Lsqfit, DegreeIsReducedToFitThePoints) {
  Fit f;
  f.run({4.0f}, {-2.5f}, 3);
  EXPECT_EQ(f.status, fit::kFitOk);
  EXPECT_EQ(f.ndeg, 0);
  EXPECT_EQ(f.a[0], -2.5);

  f.run({1.0f, 3.0f}, {10.0f, 20.0f}, 3);
  EXPECT_EQ(f.status, fit::kFitOk);
  EXPECT_EQ(f.ndeg, 1);
  EXPECT_NEAR(f.a[0], 5.0, 1e-14);
  EXPECT_NEAR(f.a[1], 5.0, 1e-14);

  f.run({-1.0f, 0.0f, 2.0f}, {4.0f, 1.0f, 7.0f}, 5);  // the parabola y = 1 - x + 2x^2
  EXPECT_EQ(f.status, fit::kFitOk);
  EXPECT_EQ(f.ndeg, 2);
  EXPECT_NEAR(f.a[0], 1.0, 1e-14);
  EXPECT_NEAR(f.a[1], -1.0, 1e-14);
  EXPECT_NEAR(f.a[2], 2.0, 1e-14);
}

TEST(Lsqfit, DegreeNineIsTheLimit) {
  std::vector<float> x, y;
  for (int i = 0; i < 20; ++i) {
    x.push_back(0.1f * static_cast<float>(i));
    y.push_back(std::sin(x.back()));
  }
  Fit f;
  f.run(x, y, 9);
  EXPECT_EQ(f.status, fit::kFitOk);
  EXPECT_EQ(f.ndeg, 9);
  for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(fit::POLVAL(9, f.a, x[i]), y[i], 1e-5);

  // Degree 10 fails whatever the number of points, and leaves NDEG and A as they were.
  x.resize(100, 1.0f);
  y.resize(100, 1.0f);
  for (int i = 20; i < 100; ++i) x[i] = static_cast<float>(i);
  f.ndeg = 42;
  f.a.fill(3.25);
  f.run(x, y, 10);
  EXPECT_EQ(f.status, fit::kFitDegreeTooHigh);
  EXPECT_EQ(f.ndeg, 42);
  for (double v : f.a) EXPECT_EQ(v, 3.25);
}

// Singular systems: all X equal (every centred column is zero, the first pivot is 0),
// or two X values for a parabola (the centred columns are proportional). The status
// says so, and the fit falls back to the mean of Y, finite wherever it is drawn.
TEST(Lsqfit, SingularSystemFallsBackToTheMean) {
  struct Case {
    std::vector<float> x, y;
    int32_t degree;
    double mean;
  };
  const std::vector<float> ys = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 3};
  const Case cases[] = {
      {std::vector<float>(11, 2.0f), ys, 1, 3.0},
      {std::vector<float>(11, 2.0f), ys, 2, 3.0},
      {std::vector<float>(11, 2.0f), ys, 9, 3.0},
      {{1, 1, 1, 2, 2, 2}, {1, 2, 3, 4, 5, 6}, 2, 3.5},
  };
  for (const Case& c : cases) {
    Fit f;
    f.run(c.x, c.y, c.degree);
    EXPECT_EQ(f.status, fit::kFitSingularPivot) << c.degree;
    EXPECT_DOUBLE_EQ(f.a[0], c.mean);
    for (int32_t k = 1; k <= f.ndeg; ++k) EXPECT_EQ(f.a[k], 0.0);
    EXPECT_FLOAT_EQ(fit::POLVAL(f.ndeg, f.a, 1.5f), static_cast<float>(c.mean));
  }
}

// Data the double sums cannot hold (powers of 1.0E30, infinities, NaN) give a status
// and zero coefficients, never NaN or infinity for the caller to draw.
TEST(Lsqfit, NonFiniteSumsAreReportedWithZeroCoefficients) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> x, y;
    int32_t degree;
  };
  const Case cases[] = {
      {{1e30f, 2e30f, 3e30f, 4e30f, 5e30f, 6e30f, 7e30f, 8e30f, 9e30f, 1e31f},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       9},
      {{1, 2, 3}, {1, inf, 3}, 1},
      {{1, nan, 3}, {1, 2, 3}, 2},
      {{1, 2, 3}, {nan, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    Fit f;
    f.run(c.x, c.y, c.degree);
    EXPECT_EQ(f.status, fit::kFitNotFinite);
    for (int32_t k = 0; k <= f.ndeg; ++k) EXPECT_EQ(f.a[k], 0.0);
  }
}

// Counts outside the data: no points is reported (not 0/0 in the mean), a negative
// degree fits the mean, and a count beyond the arrays uses the arrays only.
TEST(Lsqfit, CountsOutsideTheData) {
  Fit f;
  f.a.fill(9.0);
  f.run({}, {}, 2, 0);
  EXPECT_EQ(f.status, fit::kFitNoPoints);
  EXPECT_EQ(f.ndeg, 0);
  EXPECT_EQ(f.a[0], 0.0);

  f.run({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 9.0f}, -3);
  EXPECT_EQ(f.status, fit::kFitOk);
  EXPECT_EQ(f.ndeg, 0);
  EXPECT_DOUBLE_EQ(f.a[0], 5.0);

  f.run({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, 1, 1000);
  EXPECT_EQ(f.status, fit::kFitOk);
  EXPECT_EQ(f.ndeg, 1);
  EXPECT_NEAR(f.a[1], 2.0, 1e-14);
}

// One work area serves fits of any size in any order.
TEST(Lsqfit, ReusedWorkAreaGivesTheSameFit) {
  std::vector<float> x, y;
  for (int i = 0; i < 40; ++i) {
    x.push_back(0.25f * static_cast<float>(i) - 3.0f);
    y.push_back(std::cos(x.back()) * 10.0f);
  }
  Fit shared;
  shared.run(x, y, 7);
  shared.run({0.5f, 1.5f, 2.0f, 4.0f}, {1.0f, -1.0f, 2.0f, 0.5f}, 2);
  Fit fresh;
  fresh.run({0.5f, 1.5f, 2.0f, 4.0f}, {1.0f, -1.0f, 2.0f, 0.5f}, 2);
  EXPECT_EQ(shared.status, fresh.status);
  EXPECT_EQ(shared.ndeg, fresh.ndeg);
  for (int32_t k = 0; k <= fresh.ndeg; ++k) EXPECT_EQ(shared.a[k], fresh.a[k]);
}

TEST(Gausel, PivotsAndReportsSingularSystems) {
  // The first column's zero forces a row exchange: 3 b1 + b2 = 5, 2 b2 = 4.
  std::vector<double> s = {0, 2, 3, 1};
  std::vector<double> r = {4, 5};
  int32_t status = -1;
  fit::GAUSEL(s, r, 2, status);
  EXPECT_EQ(status, fit::kFitOk);
  EXPECT_DOUBLE_EQ(r[0], 1.0);
  EXPECT_DOUBLE_EQ(r[1], 2.0);

  std::vector<double> s3 = {2, 1, -1, -3, -1, 2, -2, 1, 2};
  std::vector<double> r3 = {8, -11, -3};
  fit::GAUSEL(s3, r3, 3, status);
  EXPECT_EQ(status, fit::kFitOk);
  EXPECT_NEAR(r3[0], 2.0, 1e-14);
  EXPECT_NEAR(r3[1], 3.0, 1e-14);
  EXPECT_NEAR(r3[2], -1.0, 1e-14);

  std::vector<double> singular = {1, 2, 2, 4};
  std::vector<double> rs = {1, 2};
  fit::GAUSEL(singular, rs, 2, status);
  EXPECT_EQ(status, fit::kFitSingularPivot);
  EXPECT_TRUE(std::isfinite(rs[0]) && std::isfinite(rs[1]));
}

TEST(Polval, ConstantTermNearZeroAndSinglePrecisionResult) {
  const std::array<double, 2> a = {0.25, 1e12};
  EXPECT_EQ(fit::POLVAL(1, a, 5e-7f), 0.25f);  // |X| < 1.0E-6: A(1) only
  EXPECT_EQ(fit::POLVAL(1, a, -5e-7f), 0.25f);
  EXPECT_EQ(fit::POLVAL(1, a, 2e-6f), static_cast<float>(0.25 + 1e12 * double{2e-6f}));

  const std::array<double, 1> third = {1.0 / 3.0};
  EXPECT_EQ(fit::POLVAL(0, third, 2.0f), static_cast<float>(1.0 / 3.0));

  // Beyond float range the value is held at the largest float, not infinity.
  const std::array<double, 2> steep = {0.0, 1e30};
  EXPECT_EQ(fit::POLVAL(1, steep, 1e20f), FLT_MAX);
  EXPECT_EQ(fit::POLVAL(1, steep, -1e20f), -FLT_MAX);
}

}  // namespace
