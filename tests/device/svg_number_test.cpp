// The SVG's numbers: the fast writer gives the bytes std::to_chars with two decimals
// gives (less trailing zeros), ties and near-ties included.
#include "device/svg_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace device {
namespace {

std::string written(double v) {
  char buf[kNumberRoom];
  return std::string(buf, fixed2(buf, v));
}

// What the writer did before it was made fast: to_chars, then the zeros trimmed.
std::string by_to_chars(double v) {
  char buf[kNumberRoom];
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2).ptr;
  while (end > buf && end[-1] == '0') --end;
  if (end > buf && end[-1] == '.') --end;
  if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') return "0";
  return std::string(buf, end);
}

TEST(SvgNumber, TwoDecimalsAtMostWithoutTrailingZeros) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},         {-0.0, "0"},        {-0.004, "0"},        {0.005000001, "0.01"},
      {12.5, "12.5"},   {-0.3, "-0.3"},     {300.91, "300.91"},   {0.125, "0.12"},  // a tie: to even
      {0.375, "0.38"},  {-2.625, "-2.62"},  {999999.999, "1000000"}, {1e12, "1000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.v), c.text) << c.v;
}

TEST(SvgNumber, EveryValueReadsAsToCharsWritesIt) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> page(-2000, 2000);
  size_t differ = 0;
  auto check = [&](double v) {
    if (written(v) != by_to_chars(v) && ++differ < 10) ADD_FAILURE() << v << ": " << written(v) << " " << by_to_chars(v);
  };
  for (int k = 0; k < 1000000; ++k) check(page(rng));
  // Ties and the values either side of them, hundredths and the float a page holds.
  for (int64_t k = -400000; k <= 400000; ++k) {
    const double tie = static_cast<double>(k) / 200;
    check(tie);
    check(std::nextafter(tie, 1e9));
    check(std::nextafter(tie, -1e9));
    check(static_cast<float>(tie));
  }
  for (double v : {1e9, -1e9, 3e15, -1e300, 1e300}) check(v);  // beyond the fast way
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace device
