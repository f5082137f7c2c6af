// The F edit's integer-arithmetic digits against the writer it replaced (kept here
// verbatim as the reference: std::pow for the field limits, std::to_chars for the
// digits, exact ties found from the binary value and rounded up by hand). Every value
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

bool reference_exact_half(double a, int n) {
  uint64_t bits = std::bit_cast<uint64_t>(a);
  int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    q = biased - 1075;
  }
  if (m == 0) return false;
  int tz = std::countr_zero(m);
  m >>= tz;
  q += tz;
  if (q != n - 1) return false;
  if (n <= 0) return true;
  if (n > 22) return false;
  uint64_t p5 = 1;
  for (int i = 0; i < n; ++i) p5 *= 5;
  return m % p5 == 0;
}

bool reference_increment(char* first, char* last) {
  for (char* p = last; p != first;) {
    --p;
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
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
  std::array<char, 2 * kMaxWidth + 8> buf;
  char* first = buf.data() + 1;
  char* last = nullptr;
  if (reference_exact_half(a, -decimals)) {
    last = std::to_chars(first, buf.data() + buf.size(), a, std::chars_format::fixed, decimals + 1).ptr;
    --last;
    if (decimals == 0) --last;
    if (reference_increment(first, last)) *--first = '1';
  } else {
    last = std::to_chars(first, buf.data() + buf.size(), a, std::chars_format::fixed, decimals).ptr;
  }
  if (decimals == 0) *last++ = '.';
  bool minus = std::signbit(value) && value != 0.0;
  int length = static_cast<int>(last - first) + (minus ? 1 : 0);
  if (length > width && first[0] == '0' && decimals > 0) {
    ++first;
    --length;
  }
  if (length > width) return std::string(static_cast<size_t>(width), '*');
  out.append(static_cast<size_t>(width - length), ' ');
  if (minus) out.push_back('-');
  out.append(first, last);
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
