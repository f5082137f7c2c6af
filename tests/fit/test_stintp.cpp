// Stineman interpolation (STINTP): values, the range rules and the statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "fit/fit.h"

namespace {

// One point set evaluated the way the plot driver does: the first abscissa with I = 1.
struct Spline {
  Spline(std::vector<float> xs, std::vector<float> ys) : x(std::move(xs)), y(std::move(ys)) {}
  std::vector<float> x, y;
  fit::StintpState state;
  int32_t calls = 0;
  int32_t status = -1;

  float at(float xi) {
    ++calls;
    return fit::STINTP(calls, x, y, static_cast<int32_t>(x.size()), xi, status, state);
  }
};

TEST(Stintp, PeakOfThreePoints) {
  Spline s{{0, 1, 2}, {0, 1, 0}};
  EXPECT_FLOAT_EQ(s.at(0.5f), 0.75f);
  EXPECT_EQ(s.status, fit::kInterpOk);
  EXPECT_FLOAT_EQ(s.at(1.5f), 0.75f);
  EXPECT_EQ(s.status, fit::kInterpOk);
  EXPECT_EQ(s.at(1.0f), 1.0f);
  EXPECT_EQ(s.at(0.0f), 0.0f);
  EXPECT_EQ(s.at(2.0f), 0.0f);
}

TEST(Stintp, StraightLineStaysStraight) {
  Spline s{{0, 1, 3, 4, 7, 7.5f}, {1, 3, 7, 9, 15, 16}};
  for (float x = 0; x <= 7.5f; x += 0.125f) {
    EXPECT_NEAR(s.at(x), 2 * x + 1, 1e-5) << x;
    EXPECT_EQ(s.status, fit::kInterpOk);
  }
}

// The curve passes through every point exactly. Where the values and the chord slopes
// of the data both change monotonically (here a concave rise over uneven steps), the
// curve rises monotonically: no overshoot between the points.
TEST(Stintp, ThroughThePointsWithoutOvershoot) {
  std::vector<float> x = {0, 1, 1.5f, 4, 10, 20}, y;
  for (float v : x) y.push_back(3.0f * std::sqrt(v));
  Spline s{x, y};
  for (size_t k = 0; k < s.x.size(); ++k) EXPECT_EQ(s.at(s.x[k]), s.y[k]) << k;
  float previous = s.y.front();
  for (int i = 0; i <= 2000; ++i) {
    const float xi = 0.01f * static_cast<float>(i);
    const float v = s.at(xi);
    EXPECT_GE(v, previous) << xi;
    previous = v;
  }
  EXPECT_LE(previous, s.y.back());
}

TEST(Stintp, RangeOfTheAbscissa) {
  Spline s{{1, 2, 4}, {5, 3, 8}};
  EXPECT_EQ(s.at(1.0f), 5.0f);
  EXPECT_EQ(s.at(std::nextafter(4.0f, 5.0f)), 8.0f);  // above the last point: clamped
  EXPECT_EQ(s.at(1000.0f), 8.0f);
  EXPECT_EQ(s.status, fit::kInterpOk);
  s.at(0.5f);
  EXPECT_EQ(s.status, fit::kInterpBelowRange);

  Spline zero{{0, 1, 2}, {4, 1, 3}};  // within 1.0E-20 below X(1) counts as X(1)
  EXPECT_EQ(zero.at(-1e-21f), 4.0f);
  EXPECT_EQ(zero.status, fit::kInterpOk);
}

TEST(Stintp, TwoPointsAndOnePoint) {
  Spline two{{1, 3}, {10, 20}};
  EXPECT_EQ(two.at(2.0f), 15.0f);
  EXPECT_EQ(two.at(2.5f), 17.5f);

  Spline one{{2}, {7}};
  EXPECT_EQ(one.at(2.0f), 7.0f);
  EXPECT_EQ(one.at(9.0f), 7.0f);
  EXPECT_EQ(one.status, fit::kInterpOk);
  const float v = one.at(1.0f);
  EXPECT_EQ(one.status, fit::kInterpBelowSinglePoint);
  EXPECT_TRUE(std::isfinite(v));
}

// Point sets that cannot be interpolated: the status of the first call, a finite
// value, and the same status again for the following abscissas (no division by the
// zero range that the failed call found).
TEST(Stintp, UnusablePointSets) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> x, y;
    int32_t status;
  };
  const Case cases[] = {
      {{1, 1, 1}, {1, 2, 3}, fit::kInterpNoVariation},        // all X equal
      {{1, 2, 3}, {4, 4, 4}, fit::kInterpNoVariation},        // all Y equal
      {{1, 2, 3}, {5e20f, 5e20f, 5e20f}, fit::kInterpNoVariation},  // beyond 1.0E20 too
      {{1, 3, 2}, {1, 2, 3}, fit::kInterpXDecreasing},
      {{1, 2, 3}, {1, nan, 3}, fit::kInterpBadInput},
      {{}, {}, fit::kInterpBadInput},
  };
  for (const Case& c : cases) {
    Spline s{c.x, c.y};
    for (float xi : {1.0f, 1.5f, 2.5f}) {
      const float v = s.at(xi);
      EXPECT_EQ(s.status, c.status) << xi;
      EXPECT_TRUE(std::isfinite(v));
    }
  }
  Spline s{{1, 2, 3}, {1, 2, 5}};
  fit::STINTP(1, s.x, s.y, 3, nan, s.status, s.state);
  EXPECT_EQ(s.status, fit::kInterpBadInput);
}

// A state never computed is computed on first use, whatever the point counter says.
TEST(Stintp, FreshStateIsComputedEvenWithoutFirstCall) {
  Spline first{{0, 1, 2}, {0, 1, 0}};
  fit::StintpState fresh;
  int32_t status = -1;
  EXPECT_FLOAT_EQ(fit::STINTP(7, first.x, first.y, 3, 0.5f, status, fresh), 0.75f);
  EXPECT_EQ(status, fit::kInterpOk);
}

// Awkward but legal data: a repeated point (which the plot driver refuses, but the
// routine must survive) and X spanning so many decades that an interval vanishes in
// the normalised square.
TEST(Stintp, DegenerateGeometryStaysFinite) {
  Spline repeated{{0, 1, 1, 2, 3}, {0, 1, 1, 0, 1}};
  for (float x = 0; x <= 3; x += 0.25f) {
    const float v = repeated.at(x);
    EXPECT_EQ(repeated.status, fit::kInterpOk);
    EXPECT_TRUE(std::isfinite(v)) << x;
  }
  Spline decades{{-1e30f, 1, 2}, {0, 0, 1}};  // 1 and 2 coincide once normalised
  EXPECT_EQ(decades.at(1.5f), 0.5f);
  EXPECT_EQ(decades.status, fit::kInterpOk);
}

}  // namespace
