// The standard errors of fitted constants (FITERR) against values computed apart from
// this program: s^2 (X'X)^-1 with s^2 = RSS / (N - NDEG - 1), from a numerical library's
// polynomial fit on the same single-precision points (its unscaled covariance times s^2).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fit/fit.h"

namespace {

struct Points {
  std::vector<float> x, y;
};

// 500 points of 1.5 + 0.8 x - 0.05 x^2 with a spread of +-0.2 from a fixed integer
// sequence, x from 0 to 9.98: the same doubles wherever they are made, then single.
Points noisy_parabola() {
  Points p;
  for (int i = 0; i < 500; ++i) {
    const double x = 0.02 * i;
    const double u = ((i * 7919 + 13) % 1000) / 1000.0 - 0.5;
    const double y = 1.5 + 0.8 * x - 0.05 * x * x + 0.4 * u;
    p.x.push_back(static_cast<float>(x));
    p.y.push_back(static_cast<float>(y));
  }
  return p;
}

struct Case {
  std::string name;
  Points points;
  int32_t degree;
  double residual_sd;
  std::vector<double> a, se;  // constant term first
};

std::vector<Case> cases() {
  return {
      {"line", {{1, 2, 3, 4, 5, 6}, {2.1f, 3.9f, 6.2f, 7.8f, 10.1f, 12.2f}}, 1,
       0.17888528092965014, {-0.020000044504798975, 2.0200000217982703}, {0.16653313354657848, 0.04276176111118762}},
      {"cubic",
       {{0, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f},
        {1.02f, 1.61f, 2.05f, 2.38f, 2.83f, 3.52f, 4.61f, 6.27f, 8.48f}},
       3, 0.027356391902174645, {1.0235353768473925, 1.4710627718003915, -0.6621931381899893, 0.19043766288243544}, {0.02534840762076892, 0.0585114495908173, 0.035332235498313054, 0.005796288056769949}},
      {"noisy parabola", noisy_parabola(), 2, 0.11594808996188687, {1.5088050165794507, 0.7948328612744376, -0.049446972150001885}, {0.01549405116191003, 0.007171637385501733, 0.0006956955007599095}},
  };
}

TEST(Fiterr, StandardErrorsMatchAnIndependentComputation) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const int32_t n = static_cast<int32_t>(c.points.x.size());
    std::array<double, fit::MAXC> a{};
    fit::LsqWork work;
    int32_t ndeg = -1, status = -1;
    fit::LSQFIT(c.points.x, c.points.y, n, c.degree, ndeg, a, fit::MAXC, work, status);
    ASSERT_EQ(status, fit::kFitOk);
    ASSERT_EQ(ndeg, c.degree);
    const fit::FitSpread s = fit::FITERR(c.points.x, c.points.y, n, ndeg, a, work);
    ASSERT_TRUE(s.known);
    EXPECT_EQ(s.points, n);
    EXPECT_NEAR(s.residual_sd, c.residual_sd, 1e-7 * c.residual_sd);
    for (size_t k = 0; k < c.se.size(); ++k) {
      EXPECT_NEAR(a[k], c.a[k], 1e-7 * std::max(1.0, std::fabs(c.a[k]))) << "A(" << k + 1 << ")";
      EXPECT_NEAR(s.SE[k], c.se[k], 1e-7 * c.se[k]) << "SE of A(" << k + 1 << ")";
    }
  }
}

// The edges: a fit through every point leaves no residual degree of freedom, so nothing
// is known; with one more point it is. A constant's error is s / sqrt(N).
TEST(Fiterr, KnownOnlyWithMorePointsThanConstants) {
  struct Edge {
    std::vector<float> x, y;
    int32_t degree;
    bool known;
  } edges[] = {
      {{1, 2}, {3, 5}, 1, false},
      {{1, 2, 3}, {3, 5, 8}, 2, false},
      {{1, 2, 3}, {3, 5, 8}, 1, true},
      {{5}, {2}, 0, false},
  };
  for (const Edge& e : edges) {
    const int32_t n = static_cast<int32_t>(e.x.size());
    std::array<double, fit::MAXC> a{};
    fit::LsqWork work;
    int32_t ndeg = -1, status = -1;
    fit::LSQFIT(e.x, e.y, n, e.degree, ndeg, a, fit::MAXC, work, status);
    ASSERT_EQ(status, fit::kFitOk);
    const fit::FitSpread s = fit::FITERR(e.x, e.y, n, ndeg, a, work);
    EXPECT_EQ(s.known, e.known) << n << " points, degree " << e.degree;
    EXPECT_EQ(s.points, n);
  }
  // Degree 0 on 0.5, 1.5, 4: the mean 2, s^2 = (2.25 + 0.25 + 4) / 2 = 3.25.
  std::vector<float> x{1, 2, 3}, y{0.5f, 1.5f, 4.0f};
  std::array<double, fit::MAXC> a{};
  fit::LsqWork work;
  int32_t ndeg = -1, status = -1;
  fit::LSQFIT(x, y, 3, 0, ndeg, a, fit::MAXC, work, status);
  const fit::FitSpread s = fit::FITERR(x, y, 3, ndeg, a, work);
  ASSERT_TRUE(s.known);
  EXPECT_DOUBLE_EQ(s.residual_sd, std::sqrt(3.25));
  EXPECT_DOUBLE_EQ(s.SE[0], std::sqrt(3.25 / 3.0));
}

}  // namespace
