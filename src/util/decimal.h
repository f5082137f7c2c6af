// The short cut both number scanners take before std::from_chars: a decimal whose digits
// and power of ten are both exact reals needs one real multiplication or division, which
// IEEE arithmetic rounds correctly, so it gives the very value from_chars gives. Numbers
// as tables hold them (up to 8 digits, a modest exponent) nearly all take it.
#pragma once
#include <algorithm>
#include <cstdint>

namespace util {

// Digits with at most one point, as scanned: every digit goes into the significand
// (leading zeros add nothing to it), which holds them all while there are at most 19.
struct Mantissa {
  uint64_t significand = 0;
  int32_t digits = 0;       // digits written, leading zeros included
  int32_t after_point = 0;  // of which after the point
  bool point = false;
};

// Scans a mantissa from `p`; where it stopped (at `end`, or at the first character that
// is neither a digit nor the first point).
inline const char* scan_mantissa(const char* p, const char* const end, Mantissa& m) {
  const char* const first = p;
  unsigned d = 0;
  uint64_t s = 0;
  for (; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) s = s * 10 + d;
  if (p < end && *p == '.') {
    m.point = true;
    const char* const fraction = ++p;
    for (; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) s = s * 10 + d;
    m.after_point = static_cast<int32_t>(p - fraction);
  }
  m.significand = s;
  m.digits = static_cast<int32_t>(p - first) - (m.point ? 1 : 0);
  return p;
}

// The mantissa times 10^exponent (the exponent written), when that is one exact
// operation: a significand up to 2^24 and a power of ten up to 10^10 are reals exactly.
// False otherwise, and the caller converts the text. The sign is the caller's: rounding
// to nearest is symmetric.
inline bool exact_decimal(const Mantissa& m, int64_t exponent, float& value) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  constexpr uint64_t kExact = uint64_t{1} << 24;
  if (m.digits > 19) return false;
  uint64_t s = m.significand;
  int64_t e = exponent - m.after_point;
  // Trailing zeros ("2.5000000000") move into the exponent when the digits are too many.
  while ((s > kExact || e < -10) && s != 0 && s % 10 == 0) {
    s /= 10;
    ++e;
  }
  if (s > kExact || e < -10 || e > 10) return false;
  const float f = static_cast<float>(s);
  value = e < 0 ? f / kPowers[-e] : f * kPowers[e];
  return true;
}

// A number in the screen scanner's grammar (signs, the last one counting, a mantissa
// with digits, an E exponent with digits) from `p` on, when its value is one exact
// operation; where it ends, or null for anything else. Inline: the import runs it for
// every value of a file, from the general split and from its short cut alike.
inline const char* scan_exact_decimal(const char* p, const char* const end, float& value) {
  bool negative = false;
  for (; p < end && (*p == '+' || *p == '-'); ++p) negative = *p == '-';
  Mantissa m;
  p = scan_mantissa(p, end, m);
  if (m.digits == 0) return nullptr;
  int32_t exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool eneg = false;
    if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
    if (p == end || static_cast<unsigned char>(*p) - unsigned{'0'} > 9) return nullptr;
    for (unsigned d = 0; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
      exponent = std::min(exponent * 10 + static_cast<int32_t>(d), 100000);
    if (eneg) exponent = -exponent;
  }
  float v = 0.0f;
  if (!exact_decimal(m, exponent, v)) return nullptr;
  value = negative ? -v : v;
  return p;
}

}  // namespace util
