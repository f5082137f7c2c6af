// The F edit's integer-arithmetic digits against an independent reference: std::pow for
// the field limits, std::to_chars for the digits, exact ties found from the value's exact
// decimal expansion and rounded up by taking the next double. Every value
// of a large random sample and every tie and edge listed must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "util/format_internal.h"

namespace {

constexpr int kMaxWidth = 255;

// The digits of a >= 0 with `decimals` decimals, ties rounded away from zero. Works on
// the exact decimal expansion (every double has a finite one, at most 1074 decimals): a
// tie has a 5 in the next place and nothing after it, and is rounded up on the digit
// string; anything else is rounded correctly by to_chars itself.
std::string reference_digits(double a, int decimals) {
  std::array<char, 1500> buf;
  char* end =
      std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, 1100).ptr;
  const std::string exact(buf.data(), end);
  const size_t point = exact.find('.');
  const size_t next = point + 1 + static_cast<size_t>(decimals);
  const bool tie = next < exact.size() && exact[next] == '5' &&
                   exact.find_first_not_of('0', next + 1) == std::string::npos;
  if (!tie) {
    end = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed,
                        decimals).ptr;
    return std::string(buf.data(), end);
  }
  std::string whole = exact.substr(0, point);
  std::string fraction = exact.substr(point + 1, static_cast<size_t>(decimals));
  std::string number = whole + fraction;
  size_t i = number.size();
  while (i > 0 && number[i - 1] == '9') number[--i] = '0';
  if (i == 0) number.insert(number.begin(), '1');
  else ++number[i - 1];
  const size_t whole_length = number.size() - fraction.size();
  if (decimals == 0) return number;
  return number.substr(0, whole_length) + "." + number.substr(whole_length);
}

std::string reference_f(double value, int width, int decimals, int scale) {
  std::string out;
  width = std::min(width, kMaxWidth);
  decimals = std::clamp(decimals, 0, kMaxWidth);
  if (width <= 0) return out;
  if (std::isnan(value) || std::isinf(value)) {
    util::detail::edit_f_scaled(out, value, width, decimals, scale);  // not what changed
    return out;
  }
  if (scale != 0) value *= std::pow(10.0, scale);
  double a = std::fabs(value);
  if (a >= std::pow(10.0, width)) return std::string(static_cast<size_t>(width), '*');
  std::string digits = reference_digits(a, decimals);
  if (decimals == 0) digits += '.';
  bool minus = std::signbit(value) && value != 0.0;
  if (static_cast<int>(digits.size()) + (minus ? 1 : 0) > width && digits[0] == '0' &&
      decimals > 0)
    digits.erase(0, 1);
  int length = static_cast<int>(digits.size()) + (minus ? 1 : 0);
  if (length > width) return std::string(static_cast<size_t>(width), '*');
  out.append(static_cast<size_t>(width - length), ' ');
  if (minus) out.push_back('-');
  out += digits;
  return out;
}

std::string new_f(double value, int width, int decimals, int scale) {
  std::string out;
  util::detail::edit_f_scaled(out, value, width, decimals, scale);
  return out;
}

// Compares one value over the field shapes the program writes and their neighbours.
void expect_same_over_shapes(double v) {
  static constexpr int kShapes[][2] = {{1, 0},  {3, 0},  {5, 1},  {8, 3},  {9, 2},   {10, 3}, {10, 4},
                                       {12, 6}, {14, 6}, {15, 7}, {20, 10}, {25, 19}, {30, 20}, {40, 25},
                                       {60, 3}, {60, 0}, {60, 17}};
  for (const auto& [w, d] : kShapes) {
    for (int scale : {0, -2, 1, 3}) {
      ASSERT_EQ(new_f(v, w, d, scale), reference_f(v, w, d, scale))
          << "value " << v << " F" << w << "." << d << " scale " << scale;
      ASSERT_EQ(new_f(-v, w, d, scale), reference_f(-v, w, d, scale))
          << "value " << -v << " F" << w << "." << d << " scale " << scale;
    }
  }
}

TEST(EditFReference, TiesAndEdgesMatchTheFormerWriter) {
  const double ulp_above_half = std::nextafter(0.5, 1.0);
  const std::vector<double> values = {
      0.0, -0.0, 0.0005, 0.00049999999999999999, 0.0015, 2.5, 3.5, 0.125, 0.375, 1e-5, 5e-6, 0.05,
      0.5, ulp_above_half, std::nextafter(0.5, 0.0), 0.95, 9.5, 99.5, 999.95, 9.9999995, 1.0, 10.0,
      1234.5, 1e15, 1e17 + 0.5, 9007199254740993.0, 1e19, 1.8446744073709552e19, 1e20, 1e22, 1e23,
      1e30, 1e-30, 1e-300, std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
      double(std::numeric_limits<float>::max()), double(0.1f), double(0.15f), double(2.675f),
      1125899906842624.25, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 5e-20, 5e-19, 4.9999999999999999e-20};
  for (double v : values) expect_same_over_shapes(v);
}

TEST(EditFReference, RandomValuesMatchTheFormerWriter) {
  std::mt19937_64 rng(20261213);
  std::uniform_int_distribution<uint64_t> any_bits;
  std::uniform_int_distribution<int> exponent(-25, 25), digits(0, 999999), places(0, 9);
  for (int i = 0; i < 5000; ++i) {
    // Any double's bits, any float's bits (the program's reals), and short decimals
    // of every magnitude, which put ties and near-ties in the sample.
    double raw = std::bit_cast<double>(any_bits(rng));
    if (std::isfinite(raw)) expect_same_over_shapes(raw);
    float f = std::bit_cast<float>(static_cast<uint32_t>(any_bits(rng)));
    if (std::isfinite(f)) expect_same_over_shapes(f);
    double decimal = digits(rng) * std::pow(10.0, exponent(rng));
    expect_same_over_shapes(decimal);
    expect_same_over_shapes(decimal / std::pow(10.0, places(rng)) + 0.5 * std::pow(10.0, -places(rng)));
  }
}

}  // namespace
