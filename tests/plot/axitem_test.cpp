// AXITEM: the shortest text of an axis number that still tells neighbours apart.
#include <gtest/gtest.h>

#include <string>

#include "plot/plot.h"

namespace {

struct ItemCase {
  float x, delta;
  const char* text;
};

TEST(Axitem, ShortestTexts) {
  const ItemCase cases[] = {
      {0.0f, 0.5f, "0"},        {0.5f, 0.5f, ".5"},       {1.0f, 0.5f, "1"},
      {1.5f, 0.5f, "1.5"},      {2.5f, 0.5f, "2.5"},      {3.0f, 0.5f, "3"},
      {-0.25f, 0.25f, "-.25"},  {1.0E-11f, 1.0f, "0"},    {0.0004f, 1.0f, "0"},
      {-3.0f, 1.0f, "-3"},      {10.0f, 2.0f, "10"},      {12345.0f, 1.0f, "12345"},
      {0.1f, 0.1f, ".1"},       {0.3f, 0.1f, ".3"},       {0.05f, 0.05f, ".05"},
      {2.2f, 0.2f, "2.2"},      {-1.6f, 0.4f, "-1.6"},    {0.001f, 0.001f, ".001"},
      {12.75f, 0.25f, "12.75"}, {99999.5f, 0.5f, "99999.5"},
  };
  for (const ItemCase& c : cases) {
    std::string out;
    int32_t n = -1;
    plot::AXITEM(out, c.x, c.delta, n);
    EXPECT_EQ(out.size(), 20u) << c.x;
    EXPECT_EQ(out.substr(0, n), c.text) << c.x << " spacing " << c.delta;
    EXPECT_EQ(n, static_cast<int32_t>(std::string(c.text).size())) << c.x;
  }
}

// Values that no fixed form of 20 characters and 12 decimals tells apart are written in
// exponent form instead of ending the program.
TEST(Axitem, TinyAndHugeValuesFallBackToExponentForm) {
  std::string out;
  int32_t n = 0;
  plot::AXITEM(out, 4.5E-10f, 1.5E-11f, n);
  EXPECT_EQ(out.substr(0, n), "4.5e-10");
  plot::AXITEM(out, 2.0E25f, 2.0E25f, n);
  EXPECT_EQ(out.substr(0, n), "2e+25");
  plot::AXITEM(out, 3.0E9f, 1.0E9f, n);
  EXPECT_EQ(out.substr(0, n), "3000000000");
}

}  // namespace
