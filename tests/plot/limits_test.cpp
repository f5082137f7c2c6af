// Limits from the data: rounded outward to round numbers for the axis's divisions, and
// the points a plot leaves outside its limits.
#include "plot/limits.h"

#include <gtest/gtest.h>

#include "data/data.h"

namespace {

TEST(RoundLimits, WidenTheDataToRoundNumbersForTheDivisions) {
  struct Case {
    float lo, hi;
    int32_t divisions;
    bool log;
    float want_lo, want_hi;
  };
  const Case cases[] = {
      {0.013f, 9.98f, 10, false, 0, 10},         // the usual: 1 a division
      {0.0f, 10.0f, 10, false, 0, 10},           // already round: kept
      {1.0f, 6.0f, 10, false, 1, 6},             // 0.5 a division
      {100.0f, 190.0f, 10, false, 100, 200},
      {100.0f, 210.0f, 10, false, 100, 300},     // 12.5 is no round step: 20 is
      {-3.2f, 47.0f, 5, false, -20, 80},         // 20 a division holds both ends
      {0.0005f, 0.0047f, 10, false, 0.0005f, 0.0055f},  // values not exact in binary
      {-9.98f, -0.013f, 10, false, -10, 0},
      {5.0f, 5.0f, 10, false, 4.9f, 5.9f},       // one value: not on an end
      {0.0f, 0.0f, 4, false, -0.1f, 0.3f},
      {0.013f, 9.98f, 1, false, 0, 10},
      {-0.3f, 2.75f, 3, true, -1, 3},            // LOG: whole decades
      {2.0f, 2.0f, 3, true, 2, 3},
  };
  for (const Case& c : cases) {
    plot::Range r = plot::round_limits({c.lo, c.hi}, c.divisions, c.log);
    EXPECT_FLOAT_EQ(r.lo, c.want_lo) << c.lo << " .. " << c.hi << " in " << c.divisions;
    EXPECT_FLOAT_EQ(r.hi, c.want_hi) << c.lo << " .. " << c.hi << " in " << c.divisions;
  }
}

// One table of 500 rows, X 0 .. 49.9 by 0.1 and Y = X; curve 2 plots it on axes 1.
struct Limits : testing::Test {
  Limits() {
    store.obtain(8, 500, 6);
    store.without_undo().clear_all();
    data::set_defaults(p, store);
    for (int i = 0; i < data::NCURV; ++i) p.IXTBL[i] = p.IYTBL[i] = 0;
    for (int r = 1; r <= 500; ++r) {
      store.without_undo().set_value(1, r, 1, 0.1f * static_cast<float>(r - 1));
      store.without_undo().set_value(1, r, 2, 0.1f * static_cast<float>(r - 1));
    }
    store.without_undo().set_counts(1, 500, 2);
    p.IXTBL[1] = p.IYTBL[1] = 1;
    p.IXCOL[1] = 1;
    p.IYCOL[1] = 2;
    p.IXAX[1] = p.IYAX[1] = 1;
  }
  data::TableStore store;
  data::PlotParams p;
};

TEST_F(Limits, PointsOutsideTheLimitsAreCountedForEachDirection) {
  p.XMN = 0.0f, p.XMX = 10.0f, p.YMN = 0.0f, p.YMX = 100.0f;
  auto lines = plot::points_outside_limits(p, store);
  ASSERT_EQ(lines.size(), 1u);
  // 0 .. 10 holds the rows up to 10.0 (101 of them, 0.1 steps in float included).
  EXPECT_EQ(lines[0], "curve 2: 399 of 500 points outside the X limits 0 .. 10");
  p.YMN = 100.0f, p.YMX = 0.0f;  // reversed limits hold the same points
  EXPECT_EQ(plot::points_outside_limits(p, store).size(), 1u);
  plot::set_all_round_limits(p, store);
  EXPECT_EQ(p.XMN, 0.0f);
  EXPECT_EQ(p.XMX, 50.0f);
  EXPECT_EQ(p.XAXIS[0].AXMIN, 0.0f) << "axis 1 of the multiple axes is the main axis";
  EXPECT_EQ(p.XAXIS[0].AXMAX, 50.0f);
  EXPECT_TRUE(plot::points_outside_limits(p, store).empty());
}

}  // namespace
