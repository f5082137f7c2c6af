// The short cut both number scanners take before std::from_chars: a decimal whose digits
// and power of ten are both exact reals needs one real multiplication or division, which
// IEEE arithmetic rounds correctly, so it gives the very value from_chars gives. Numbers
// as tables hold them (up to 8 digits, a modest exponent) nearly all take it.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace util {

// Digits with at most one point, as scanned: every digit goes into the significand
// (leading zeros add nothing to it), which holds them all while there are at most 19.
struct Mantissa {
  uint64_t significand = 0;
  int32_t digits = 0;       // digits written, leading zeros included
  int32_t after_point = 0;  // of which after the point
  bool point = false;
};

namespace detail {

inline constexpr bool kLittleEndian = std::endian::native == std::endian::little;
inline constexpr uint64_t kZeros = 0x3030303030303030;

// Eight digit values, the first in the lowest byte, as one number (0..99999999).
inline uint64_t eight_digits(uint64_t x) {
  x = x * 10 + (x >> 8);
  return ((x & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32)) +
          ((x >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

// How many of eight characters (the first in the lowest byte) are digits before the
// first that is not. Digits become 0..9; any other byte, and only a byte after one,
// reads 10 or more and gets its high bit set by the sum or already has it.
inline int leading_digits(uint64_t word) {
  const uint64_t x = word - kZeros;
  const uint64_t other = ((x + 0x7676767676767676) | x) & 0x8080808080808080;
  return other == 0 ? 8 : std::countr_zero(other) >> 3;
}

// The value of the first n (0..8) of eight characters, all digits.
inline uint64_t leading_value(uint64_t word, int n) {
  return n == 0 ? 0 : eight_digits((word - kZeros) << (64 - 8 * n));
}

// A run of digits from `p` gathered into `s` (times ten and plus, wrapping past 19
// digits); where it ends. Eight characters a step where the text holds eight more, else
// a digit a step.
inline const char* gather_digits(const char* p, const char* const end, uint64_t& s) {
  static constexpr uint64_t kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  if constexpr (kLittleEndian) {
    while (end - p >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, p, 8);
      const int n = leading_digits(word);
      s = (n == 8 ? 100000000 : kTens[n]) * s + leading_value(word, n);
      p += n;
      if (n < 8) return p;
    }
  }
  for (unsigned d = 0; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) s = s * 10 + d;
  return p;
}

}  // namespace detail

// Scans a mantissa from `p`; where it stopped (at `end`, or at the first character that
// is neither a digit nor the first point). Eight characters a step where the text holds
// eight more: a mantissa of eight characters or fewer with its point ("0.012345",
// "14.28571", "1.000000" of 1.000000E-06) takes one, the point taken out of the eight and
// the digits on both sides of it one run. Always inline: the DATA file's scanner, large
// as it is, called it instead, for a tenth of a read's time.
[[gnu::always_inline]] inline const char* scan_mantissa(const char* p, const char* const end, Mantissa& m) {
  const char* const first = p;
  uint64_t s = 0;
  bool whole_done = false;
  if constexpr (detail::kLittleEndian) {
    if (end - p >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, p, 8);
      const int whole = detail::leading_digits(word);
      if (whole < 8 && static_cast<char>(word >> (8 * whole)) == '.') {
        const uint64_t below = (uint64_t{1} << (8 * whole)) - 1;
        word = (word & below) | ((word >> 8) & ~below);  // the top byte is now zero: no digit
        const int digits = detail::leading_digits(word);
        s = detail::leading_value(word, digits);
        p += digits + 1;
        if (digits == 7 && p < end && static_cast<unsigned char>(*p) - unsigned{'0'} <= 9) p = detail::gather_digits(p, end, s);
        m.point = true;
        m.after_point = static_cast<int32_t>(p - first) - whole - 1;
        m.significand = s;
        m.digits = static_cast<int32_t>(p - first) - 1;
        return p;
      }
      s = detail::leading_value(word, whole);
      p += whole;
      whole_done = whole < 8;
    }
  }
  if (!whole_done) p = detail::gather_digits(p, end, s);
  if (p < end && *p == '.') {
    m.point = true;
    const char* const fraction = ++p;
    p = detail::gather_digits(p, end, s);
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
