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
  EXPECT_EQ(out.substr(0, n), "2e25") << "no plus sign: the small digit font draws it blank";
  plot::AXITEM(out, 3.0E9f, 1.0E9f, n);
  EXPECT_EQ(out.substr(0, n), "3000000000");
}

// Whole numbers are written in full up to the 20 characters of an axis number, with no
// more significant digits than a table keeps: a real holding 1e19 is 9999999980506447872,
// digits nobody typed.
TEST(Axitem, LongWholeNumbersKeepTheTablesDigits) {
  const ItemCase cases[] = {
      {1.0E19f, 1.0E18f, "10000000000000000000"},   // 20 characters: the whole number
                                                    // (9999999980506447872 rounded up)
      {-1.0E18f, 1.0E17f, "-1000000000000000000"},  // 20 with the sign
      {8.0E18f, 2.0E18f, "8000000000000000000"},
      {-1.0E19f, 1.0E18f, "-1e19"},                 // 21 characters: exponent form
      {1.0E20f, 1.0E19f, "1e20"},
      {-9.999999E18f, 1.0E12f, "-9999999000000000000"},  // -9999998880994820096
      {9.876543E19f, 1.0E18f, "98765430000000000000"},  // 98765426367955730432
      {12345678.0f, 1.0f, "12345680"},              // 8 digits: the eighth rounded
      {-123456792.0f, 8.0f, "-123456800"},
      {9999999.0f, 1.0f, "9999999"},                // 7 digits stay as they are
      {-16777216.0f, 2.0f, "-16777220"},
  };
  for (const ItemCase& c : cases) {
    std::string out;
    int32_t n = -1;
    plot::AXITEM(out, c.x, c.delta, n);
    EXPECT_EQ(out.substr(0, n), c.text) << c.x << " spacing " << c.delta;
  }
}

// The exponent form is rounded to the spacing: numbers computed as XMIN + i * DX carry
// the float error of the sum, and only the spacing's digits are worth showing.
TEST(Axitem, ExponentFormIsRoundedToTheSpacing) {
  const float dx = 4.0E-9f / 8.0f;  // 0 .. 4e-9 in 8 divisions
  const ItemCase cases[] = {
      {0.0f + 2 * dx, dx, "1e-09"},
      {9.999999E-10f, dx, "1e-09"},
      {3.9999994E-09f, dx, "4e-09"},
      {0.0f + 3 * dx, dx, "1.5e-09"},
      {-3.0f * dx, dx, "-1.5e-09"},
      {1.2345E-10f, 1.0E-14f, "1.2345e-10"},
      {3.0E30f, 1.0E30f, "3e30"},
      {1.5E-10f, 0.0f, "1.5e-10"},  // no spacing to round to: the value as it reads back
  };
  for (const ItemCase& c : cases) {
    std::string out;
    int32_t n = -1;
    plot::AXITEM(out, c.x, c.delta, n);
    EXPECT_EQ(out.substr(0, n), c.text) << c.x << " spacing " << c.delta;
  }
}

// The figures' axis numbers: the fewest decimals that still read back within a hundredth
// of the spacing, where AXITEM starts from the decimals the spacing asks for. Non-round
// divisions (0.1 .. 1 in seven: a spacing of 0.128571...) lose their long tails; round
// ones and whole numbers read as AXITEM has them.
TEST(Axitem, FiguresPrintTheFewestDecimalsThatStillPlaceTheNumber) {
  const float dx = 0.9f / 7.0f;
  struct Case {
    float x, delta;
    const char* axitem;
    const char* figure;
  } cases[] = {
      {0.1f + 1 * dx, dx, ".22857", ".229"},
      {0.1f + 3 * dx, dx, ".48571", ".486"},
      {0.1f + 6 * dx, dx, ".87143", ".871"},
      {0.1f + 7 * dx, dx, "1", "1"},
      {0.1f, dx, ".1", ".1"},
      {1.0f / 3.0f, 1.0f / 3.0f, ".33333", ".333"},   // thirds: 1% of a third is .0033
      {0.5f, 0.5f, ".5", ".5"},
      {2.2f, 0.2f, "2.2", "2.2"},
      {12.75f, 0.25f, "12.75", "12.75"},
      {0.001f, 0.001f, ".001", ".001"},
      {-0.0257f, 0.0001f, "-.0257", "-.0257"},           // the last digit still tells
      {85.714285f, 85.714285f, "86", "86"},
      {0.0f, dx, "0", "0"},
      {4.5E-10f, 1.5E-11f, "4.5e-10", "4.5e-10"},
  };
  for (const Case& c : cases) {
    std::string out;
    int32_t n = -1;
    plot::AXITEM(out, c.x, c.delta, n);
    EXPECT_EQ(out.substr(0, n), c.axitem) << c.x << " spacing " << c.delta;
    plot::fewest_decimals_item(out, c.x, c.delta, n);
    EXPECT_EQ(out.substr(0, n), c.figure) << c.x << " spacing " << c.delta;
    EXPECT_EQ(out.size(), 20u);
  }
}

}  // namespace
