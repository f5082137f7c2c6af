// Number texts (NUMTXT) and how PNUM decodes its format, height and colour.
#include <cmath>
#include <limits>

#include "device_fixture.h"

using namespace device;

namespace {

struct NumCase {
  float value;
  int32_t ndec;
  const char* text;
};

}  // namespace

TEST(Numtxt, ShortestReadableText) {
  const NumCase cases[] = {
      {3.00004f, 3, "3"},        // near enough an integer
      {100.0f, 3, "100"},        // integers keep their zeros
      {-250.0f, 2, "-250"},
      {1000000.0f, 1, "1000000"},
      {-12.5f, 3, "-12.5"},
      {0.05f, 2, ".05"},          // no room for a leading zero
      {1.0e-12f, 3, "0"},
      {-1.0e-11f, 3, "0"},
      {12.0004f, 2, "12."},       // the point left at the end stays
      {0.5f, 2, "0.5"},
      {0.25f, 4, "0.25"},
      {-0.5f, 2, "-0.5"},
      {1.5f, 1, "2."},            // one significant digit, rounded
      {0.001234f, 2, ".0012"},
      {123.456f, 5, "123.46"},
      {123.456f, 2, "123."},
      {12.5f, -6, "12.5"},        // minimum width 6: F6.3 then zeros dropped
      {0.05f, -6, ".05"},
      {12.5f, 0, "13."},
      {9.99f, 2, "10."},          // rounds into one more digit: the wider field
      {-9.99f, 2, "-10."},
      {16777216.0f, 3, "16777220"},  // whole: the 7 digits a table keeps
      {-123456792.0f, 3, "-123456800"},
      {2147483520.0f, 3, "2147484000"},  // the largest real below 2^31
      {9999999.0f, 3, "9999999"},
      {3.0e9f, 3, "3E+09"},       // beyond a 32-bit integer part
      {-1.5e20f, 3, "-1.5E+20"},
      {1.25e-9f, 8, ".00000000125"},
      {0.5f, 30, "0.5"},          // 30 digits do not fit 20 characters: fewer decimals
  };
  for (const NumCase& c : cases) {
    std::string text;
    int32_t n = -1;
    NUMTXT(text, c.value, c.ndec, n);
    EXPECT_EQ(text, c.text) << c.value << " NDEC " << c.ndec;
    EXPECT_EQ(n, static_cast<int32_t>(text.size()));
    EXPECT_LE(text.size(), 20u);
  }
}

TEST(Numtxt, ValuesThatAreNotFiniteGiveNoText) {
  for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    std::string text = "junk";
    int32_t n = 7;
    NUMTXT(text, v, 3, n);
    EXPECT_EQ(text, "");
    EXPECT_EQ(n, 0);
  }
}

namespace {

// A recorded plot on device `idev`; returns the PTEXT line PNUM produced.
std::string pnum_line(int32_t idev, float height, float value, int32_t ifmt) {
  DeviceFixture f;
  std::vector<std::string> lines;
  f.lib.io.record = &lines;
  PLTBEG(f.lib, idev, kLibraryLevel);
  PNUM(f.lib, 1.0f, 2.0f, 1, height, 0.0f, 22, value, ifmt);
  return lines.size() == 2 ? lines[1] : "(no text)";
}

}  // namespace

TEST(Pnum, FormatCarriesDigitsColourWidthAndXor) {
  EXPECT_EQ(pnum_line(27, 0.2f, -12.5f, 3),
            "PTEXT 1,2 MODE 1 HEIGHT 0.2 ANGLE 0 JUST 22 NCHC 5 COLOUR 10 \"-12.5\"");
  EXPECT_EQ(pnum_line(27, 0.2f, -12.5f, 503),
            "PTEXT 1,2 MODE 1 HEIGHT 0.2 ANGLE 0 JUST 22 NCHC 505 COLOUR 5 \"-12.5\"");
  EXPECT_EQ(pnum_line(27, 0.2f, 12.5f, -3),
            "PTEXT 1,2 MODE 1 HEIGHT 0.2 ANGLE 0 JUST 22 NCHC -4 COLOUR 10 XOR \"12.5\"");
  EXPECT_EQ(pnum_line(27, 0.2f, 12.5f, 10006),  // minimum width 6
            "PTEXT 1,2 MODE 1 HEIGHT 0.2 ANGLE 0 JUST 22 NCHC 4 COLOUR 10 \"12.5\"");
  EXPECT_EQ(pnum_line(27, 0.2f, std::nanf(""), 3), "(no text)");
}

TEST(Pnum, SmallHeightsByDevice) {
  // CGA, Tecmar, EGA, Hercules: below 0.12 the small digit font (-1).
  for (int32_t idev : {20, 21, 22, 25})
    EXPECT_NE(pnum_line(idev, 0.1f, 5.0f, 2).find("HEIGHT -1 "), std::string::npos) << idev;
  // VGA keeps 0.1; a negative height becomes 0.11 there and on paper.
  EXPECT_NE(pnum_line(27, 0.1f, 5.0f, 2).find("HEIGHT 0.1 "), std::string::npos);
  EXPECT_NE(pnum_line(27, -0.5f, 5.0f, 2).find("HEIGHT 0.11 "), std::string::npos);
  // On paper PTEXT raises heights below 0.01 to 0.11.
  EXPECT_NE(pnum_line(2808, 0.005f, 5.0f, 2).find("HEIGHT 0.11 "), std::string::npos);
  EXPECT_NE(pnum_line(2808, 0.05f, 5.0f, 2).find("HEIGHT 0.05 "), std::string::npos);
}
