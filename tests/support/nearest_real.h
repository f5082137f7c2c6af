// The value every number reader must give: the real nearest to what was written, as
// std::from_chars finds it, and texts of numbers to try the readers on. The readers
// take a short cut for most numbers; these say whether it lands where from_chars does.
#pragma once
#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A number as the free-form reader takes it (exponent letter E, D or Q in either case,
// or an exponent after a bare sign, "1.5+3") rewritten for std::from_chars and read.
inline float nearest_real(std::string_view text) {
  std::string t(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  for (size_t i = 1; i < t.size(); ++i) {
    const char c = t[i];
    if (c == 'D' || c == 'd' || c == 'Q' || c == 'q' || c == 'E') {
      t[i] = 'e';
    } else if ((c == '+' || c == '-') && t[i - 1] != 'e') {
      t.insert(i, 1, 'e');
      break;
    }
  }
  float v = 0.0f;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

inline uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

// Numbers at the edges of the readers' short cut and of the real range.
inline std::vector<std::string> edge_numbers() {
  return {"0.0005",         "-0.0005",      "1e-38",         "1.17549435E-38", "1.4e-45",
          "3.4028234e38",   "0.1",          "16777216",      "16777217",       "16777215",
          "167772161",      "1677721.7",    "0.16777217",    "1e10",           "1e11",
          "1e-10",          "1.5e-11",      "2.5000000000",  "250000000000e-11",
          "0.000000001234", "00000000000000000001.5",        "12345678901234567890",
          "9.999999E+37",   "1.000000E-04", "9.363000E-03",  "-5.7547E-004",   "0.000000E+00",
          "-0.0",           "123456.789",   "8388608.5",     "33554431",       "4.9999999",
          "7.0000001",      "0.3",          "2.71828182845904523536", "5."};
}

// `count` numbers of one to twelve digits, a point somewhere or none, a sign or none,
// an exponent of -15..15 or none: the same ones every run.
inline std::vector<std::string> random_numbers(size_t count) {
  std::mt19937 gen(20261214);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  std::vector<std::string> out;
  for (size_t n = 0; n < count; ++n) {
    std::string s;
    if (pick(0, 3) == 0) s += '-';
    const int digits = pick(1, 12), point = pick(-1, digits);
    for (int i = 0; i < digits; ++i) {
      if (i == point) s += '.';
      s += static_cast<char>('0' + pick(0, 9));
    }
    if (pick(0, 1) == 0) s += "E" + std::to_string(pick(-15, 15));
    out.push_back(s);
  }
  return out;
}

}  // namespace testing_support
