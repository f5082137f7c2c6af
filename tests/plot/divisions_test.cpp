// The division rules of a linear axis and the decades of a logarithmic one.
#include <gtest/gtest.h>

#include "plot/plot.h"

namespace {

// One expected outcome of divisions(): N division positions, their spacing, T ticks with their
// spacing, and major_step; where ticks never land on a division position, or there are none, the
// case expects 999.
struct LinearCase {
  const char* name;
  float vmin, vmax, glo, ghi;
  int32_t ntic;
  int32_t N;
  float spacing;
  int32_t T;
  float tick_spacing;
  int32_t major_step;
};

// Example from the first case: a grid of 0..5 over values 0..10 gives 6 positions 2 apart; ntic -1
// gives 25 ticks of 10/25 = 0.4, and every fifth tick meets a division.
TEST(Divisions, LinearAxisCases) {
  const LinearCase cases[] = {
      {"0..10 over 5 divisions, 5 ticks per division", 0, 10, 0, 5, -1, 6, 2.0f, 25, 0.4f, 5},
      {"7 ticks over 5 divisions never meet a major position", 0, 10, 0, 5, 7, 6, 2.0f, 7,
       10.0f / 7.0f, 999},
      {"20 ticks over 10 divisions", 0, 100, 0, 10, 20, 11, 10.0f, 20, 5.0f, 2},
      {"no ticks", 0, 10, 0, 10, 0, 11, 1.0f, 0, 0.0f, 999},
      {"negative tick count means none", 0, 10, 0, 10, -5, 11, 1.0f, 0, 0.0f, 999},
      {"mirrored window", 10, 0, 0, 5, 10, 6, -2.0f, 10, -1.0f, 2},
      {"a grid of 4.6 rounds to 5 positions but counts 4 divisions", 0, 5, 0, 4.6f, -1, 6, 1.0f, 20,
       0.25f, 5},
      {"a grid narrower than half a division still has its two ends", 0, 1, 0, 0.3f, -1, 2,
       1.0f, 0, 0.0f, 999},
  };
  for (const LinearCase& c : cases) {
    plot::AxisDivisions d = plot::divisions(c.vmin, c.vmax, c.glo, c.ghi, c.ntic);
    EXPECT_EQ(d.N, c.N) << c.name;
    EXPECT_FLOAT_EQ(d.spacing, c.spacing) << c.name;
    EXPECT_EQ(d.T, c.T) << c.name;
    // With no ticks the tick spacing is left unchecked.
    if (c.T > 0) {
      EXPECT_FLOAT_EQ(d.tick_spacing, c.tick_spacing) << c.name;
    }
    EXPECT_EQ(d.major_step, c.major_step) << c.name;
  }
}

// IDEC1 and IDEC2 are the decade exponents at the two ends, ND is their distance, and S is the
// expected step.
struct DecadeCase {
  const char* name;
  float vmin, vmax;
  int32_t IDEC1, IDEC2, ND, S;
};

// The 2.0005 and 2.002 cases show that a log upper limit a little above a whole decade stays on
// it, while a larger excess moves to the next decade.
TEST(Divisions, LogarithmicDecadeCases) {
  const DecadeCase cases[] = {
      {"0.05 to about 158", -1.3f, 2.2f, -2, 3, 5, 5},
      {"exactly 1 to 100", 0.0f, 2.0f, 0, 2, 2, 1},
      {"a sliver above 2 gets no decade", 0.0f, 2.0005f, 0, 2, 2, 1},
      {"0 to 2.002 reaches decade 3", 0.0f, 2.002f, 0, 3, 3, 2},
      {"1 to 1000", 0.0f, 3.0f, 0, 3, 3, 2},
      {"four decades keep step 2", 0.0f, 4.0f, 0, 4, 4, 2},
      {"negative decades", -3.0f, -1.0f, -3, -1, 2, 1},
      {"reversed limits", 2.0f, 0.0f, 2, 0, 2, 1},
      {"absurd limits are held to a thousand decades", -1.0E30f, 1.0E30f, -1000, 1000, 2000, 5},
  };
  for (const DecadeCase& c : cases) {
    plot::LogDecades d = plot::log_decades(c.vmin, c.vmax);
    EXPECT_EQ(d.IDEC1, c.IDEC1) << c.name;
    EXPECT_EQ(d.IDEC2, c.IDEC2) << c.name;
    EXPECT_EQ(d.ND, c.ND) << c.name;
    EXPECT_EQ(d.S, c.S) << c.name;
  }
}

// Only a value strictly between the two edges counts, in either order; the edges themselves and
// values outside do not.
TEST(Divisions, VoidEdgesDoNotCross) {
  EXPECT_TRUE(plot::crosses_void(5.0f, 4.0f, 6.0f));
  EXPECT_TRUE(plot::crosses_void(5.0f, 6.0f, 4.0f));
  EXPECT_FALSE(plot::crosses_void(4.0f, 4.0f, 6.0f));
  EXPECT_FALSE(plot::crosses_void(6.0f, 4.0f, 6.0f));
  EXPECT_FALSE(plot::crosses_void(7.0f, 4.0f, 6.0f));
}

}  // namespace
