// Single number edits: widths, rounding of exact ties, negative zero, asterisks,
// scale factors and the three-digit exponent.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "util/format.h"

namespace {

struct FixedCase {
  double value;
  int width, decimals;
  const char* expected;
};

TEST(EditF, RoundsWidensAndOverflows) {
  const FixedCase cases[] = {
      {2.25, 5, 1, "  2.3"},  // exact tie: away from zero
      {-2.25, 5, 1, " -2.3"},
      {0.125, 6, 2, "  0.13"},
      {2.5, 3, 0, " 3."},
      {3.5, 3, 0, " 4."},
      {0.15, 5, 1, "  0.1"},                                 // the double just below 0.15 is no tie
      {double(0.15f), 5, 1, "  0.2"},                        // the float just above it
      {1125899906842624.25, 20, 1, "  1125899906842624.3"},  // tie where the ulp is 0.25
      {1234.5, 12, 6, " 1234.500000"},
      {0.0, 12, 6, "    0.000000"},
      {107.0, 8, 3, " 107.000"},
      {999.94, 5, 1, "999.9"},
      {999.96, 5, 1, "*****"},  // rounds up to 1000.0, one column too many
      {12345.6, 5, 1, "*****"},
      {-9.99, 4, 1, "****"},  // -10.0 needs five
      {0.5, 2, 1, ".5"},      // the leading zero goes when there is no room
      {-0.5, 3, 1, "-.5"},
      {-0.5, 2, 1, "**"},
      {0.5, 4, 1, " 0.5"},
      {1e20, 8, 3, "********"},
      {1e300, 12, 2, "************"},
  };
  for (const auto& c : cases) {
    std::string out = "<";
    util::edit_f(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, std::string("<") + c.expected)
        << c.value << " F" << c.width << "." << c.decimals;
  }
}

TEST(EditF, NegativeZeroOnlyForNonzeroValues) {
  const FixedCase cases[] = {
      {0.0, 5, 1, "  0.0"},   {-0.0, 5, 1, "  0.0"},  // an exact zero never shows a sign
      {-0.01, 5, 1, " -0.0"},  // a negative value that rounds to zero keeps it
      {-0.04, 4, 1, "-0.0"},  {-0.04, 3, 1, "-.0"},
  };
  for (const auto& c : cases) {
    std::string out;
    util::edit_f(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

struct ExpCase {
  double value;
  int width, decimals, scale;
  const char* expected;
};

TEST(EditE, ScaleFactorRoundingAndExponents) {
  const ExpCase cases[] = {
      {2.5, 14, 6, 1, "  2.500000E+00"},
      {-2.5, 14, 6, 1, " -2.500000E+00"},
      {0.0, 14, 6, 1, "  0.000000E+00"},
      {-0.0, 14, 6, 1, "  0.000000E+00"},
      {12345.0, 12, 5, 1, " 1.23450E+04"},
      {double(0.01f), 12, 5, 1, " 1.00000E-02"},
      {0.01, 12, 5, 1, " 1.00000E-02"},
      {double(0.1f), 14, 6, 1, "  1.000000E-01"},
      {double(3.4028235e38f), 14, 6, 1, "  3.402823E+38"},
      {9.9999996, 14, 6, 1, "  1.000000E+01"},  // rounding carries into the exponent
      {0.125, 9, 1, 1, "  1.3E-01"},            // exact tie
      {2.5, 8, 0, 1, "  3.E+00"},
      {25.0, 7, 0, 1, " 3.E+01"},
      {9.5, 7, 0, 1, " 1.E+01"},
      {1234.5, 12, 4, 0, "  0.1235E+04"},
      {1234.5, 10, 4, 0, "0.1235E+04"},
      {1234.5, 9, 4, 0, ".1235E+04"},  // leading zero dropped for room
      {1234.5, 12, 4, -1, "  0.0123E+05"},
      {1234.5, 12, 4, 2, "  12.345E+02"},
      {1e100, 12, 6, 1, "1.000000+100"},  // three-digit exponent without the letter
      {1e-100, 13, 6, 1, " 1.000000-100"},
      {1e100, 11, 6, 1, "***********"},
      {-1e100, 12, 6, 1, "************"},
      {5e-324, 13, 6, 1, " 4.940656-324"},
      {-2.5, 13, 6, 1, "-2.500000E+00"},
      {-2.5, 12, 6, 1, "************"},
      {1.0, 12, 5, 7, "************"},   // scale factor beyond d + 1
      {1.0, 12, 5, -5, "************"},  // no significant digit left
  };
  for (const auto& c : cases) {
    std::string out;
    util::edit_e(out, c.value, c.width, c.decimals, c.scale);
    EXPECT_EQ(out, c.expected) << c.value << " " << c.scale << "PE" << c.width << "." << c.decimals;
  }
}

TEST(EditE, InfinityAndNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int width;
    const char* expected;
  } cases[] = {
      {inf, 14, "      Infinity"},
      {-inf, 14, "     -Infinity"},
      {-inf, 8, "    -Inf"},
      {inf, 3, "Inf"},
      {-inf, 3, "***"},
      {std::nan(""), 5, "  NaN"},
  };
  for (const auto& c : cases) {
    std::string e, f;
    util::edit_e(e, c.value, c.width, 6, 1);
    util::edit_f(f, c.value, c.width, 2);
    EXPECT_EQ(e, c.expected);
    EXPECT_EQ(f, c.expected);
  }
}

// Rounds the exact decimal expansion `digits` (digits only) half away from zero at
// `keep` digits; returns true when a carry adds a digit in front.
bool round_exact(std::string& digits, size_t keep) {
  bool up = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// Fw.d from the exact expansion of the binary value (to_chars with enough places).
std::string reference_f(double v, int d) {
  char buf[1200];
  auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 1100).ptr;
  std::string all(buf, end);
  size_t point = all.find('.');
  std::string digits = all.substr(0, point) + all.substr(point + 1);
  round_exact(digits, digits.size() - 1100 + d);
  std::string text(v < 0 ? "-" : "");  // -0.0 is not below zero
  text.append(digits, 0, digits.size() - d);
  text.push_back('.');
  text.append(digits, digits.size() - d);
  return text;
}

// 1PEw.d from the exact expansion.
std::string reference_e(double v, int d) {
  char buf[1200];
  auto end =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 1100).ptr;
  std::string all(buf, end);
  size_t e = all.find('e');
  int exponent = std::stoi(all.substr(e + 1));
  std::string digits = all.substr(0, 1) + all.substr(2, e - 2);
  if (round_exact(digits, d + 1)) {
    digits.pop_back();
    ++exponent;
  }
  char exp[8];
  std::snprintf(exp, sizeof exp, std::abs(exponent) > 99 ? "%+04d" : "E%+03d", exponent);
  std::string text(v < 0 ? "-" : "");
  text.push_back(digits[0]);
  text.push_back('.');
  text.append(digits, 1);
  text.append(exp);
  return text;
}

std::string trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

TEST(EditFE, AgreeWithTheExactDecimalExpansion) {
  std::mt19937_64 rng(20240501);
  std::uniform_int_distribution<int> exponent(-80, 80), wide_exponent(-1074, 1000), decimals(0, 9),
      significant(1, 17), bits(0, 1);
  for (int n = 0; n < 30000; ++n) {
    double v = 0;
    if (n % 4 == 0) {
      // An exact tie at some place: an odd multiple of a power of two.
      v = (2.0 * static_cast<double>(rng() % 100000) + 1.0) / std::ldexp(1.0, decimals(rng) + 1);
    } else if (n % 4 == 1) {
      v = static_cast<float>(
          std::ldexp(static_cast<double>(rng() % 1000000007) / 1e9, exponent(rng)));
    } else if (n % 4 == 2) {
      v = std::ldexp(static_cast<double>(rng() >> 11), exponent(rng) - 53);
    } else {
      v = std::ldexp(static_cast<double>(rng() >> 11), wide_exponent(rng) - 53);
    }
    if (bits(rng)) v = -v;
    int d = decimals(rng);
    if (std::fabs(v) < 1e40) {
      std::string f;
      util::edit_f(f, v, 80, d);
      EXPECT_EQ(trimmed(f), reference_f(v, d)) << v << " F80." << d;
    }
    int p = significant(rng);
    std::string e;
    util::edit_e(e, v, 40, p - 1, 1);
    EXPECT_EQ(trimmed(e), reference_e(v, p - 1)) << v << " 1PE40." << p - 1;
  }
}

TEST(EditI, RightAlignedOrAsterisks) {
  struct Case {
    int64_t value;
    int width;
    const char* expected;
  } cases[] = {
      {5, 3, "  5"},      {-99, 3, "-99"},
      {-100, 3, "***"},   {1000, 3, "***"},
      {123, 2, "**"},     {0, 1, "0"},
      {10041, 4, "****"}, {std::numeric_limits<int64_t>::min(), 20, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    std::string out;
    util::edit_i(out, c.value, c.width);
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

TEST(WholeNumberText, DigitsBeyondTheTablesSevenAreRoundedToZeros) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {9999999.0, "9999999"},
      {-9999999.0, "-9999999"},
      {10000000.0, "10000000"},
      {12345675.0, "12345680"},   // an exact tie: away from zero
      {-12345665.0, "-12345670"},
      {99999995.0, "100000000"},  // rounds into one more digit
      {static_cast<double>(1.0E19f), "10000000000000000000"},  // 9999999980506447872
      {1.0E30, "1000000000000000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(util::whole_number_text(c.value), c.expected) << c.value;
}

}  // namespace
