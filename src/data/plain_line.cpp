// The general split's common case without its items: see plain_line.h.
#include "data/plain_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/general_items.h"
#include "util/decimal.h"

namespace data::detail {
namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr uint64_t kZeros = 0x3030303030303030;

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

// A run of digits from `p` gathered into `s` (times ten and plus, as scan_mantissa
// does, wrapping alike past 19 digits); where it ends. Eight characters a step where
// the line holds eight more, else a digit a step.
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

// Digits with one point or none from `p`, as util::scan_mantissa reads them; where they
// end. A mantissa of eight characters or fewer with its point ("0.012345", "14.28571")
// takes one step: the point taken out of the eight, the digits on both sides of it are
// one run.
inline const char* gather_mantissa(const char* p, const char* const end, util::Mantissa& m) {
  const char* const first = p;
  uint64_t s = 0;
  bool whole_done = false;
  if constexpr (kLittleEndian) {
    if (end - p >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, p, 8);
      const int whole = leading_digits(word);
      if (whole < 8 && static_cast<char>(word >> (8 * whole)) == '.') {
        const uint64_t below = (uint64_t{1} << (8 * whole)) - 1;
        word = (word & below) | ((word >> 8) & ~below);  // the top byte is now zero: no digit
        const int digits = leading_digits(word);
        s = leading_value(word, digits);
        p += digits + 1;
        if (digits == 7 && p < end && static_cast<unsigned char>(*p) - unsigned{'0'} <= 9) p = gather_digits(p, end, s);
        m.point = true;
        m.after_point = static_cast<int32_t>(p - first) - whole - 1;
        m.significand = s;
        m.digits = static_cast<int32_t>(p - first) - 1;
        return p;
      }
      s = leading_value(word, whole);
      p += whole;
      whole_done = whole < 8;
    }
  }
  if (!whole_done) p = gather_digits(p, end, s);
  if (p < end && *p == '.') {
    m.point = true;
    const char* const fraction = ++p;
    p = gather_digits(p, end, s);
    m.after_point = static_cast<int32_t>(p - fraction);
  }
  m.significand = s;
  m.digits = static_cast<int32_t>(p - first) - (m.point ? 1 : 0);
  return p;
}

// The number most files are made of, a sign or none and a mantissa; anything else
// (signs only, an exponent, several signs) is the full scanner's, from the number's
// first character.
inline const char* common_number(const char* p, const char* const end, float& value) {
  const char* const start = p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  util::Mantissa m;
  p = gather_mantissa(p, end, m);
  if (m.digits == 0 || (p < end && (*p == 'E' || *p == 'e'))) [[unlikely]]
    return util::scan_exact_decimal(start, end, value);
  float v = 0.0f;
  if (!util::exact_decimal(m, 0, v)) return nullptr;
  value = negative ? -v : v;
  return p;
}

}  // namespace

int32_t plain_numbers(std::string_view line, bool decimal_commas, std::span<float> values,
                      std::span<std::string_view> texts) {
  const CharClass* const class_of = char_classes(decimal_commas);
  auto kind = [class_of](char c) { return class_of[static_cast<unsigned char>(c)]; };
  const char* p = line.data();
  const char* const end = p + line.size();
  const size_t room = std::min(values.size(), texts.size());
  size_t n = 0;
  // An empty field is an item of its own, which no number fills.
  bool hard_seen = false, field_filled = false;
  for (;;) {
    while (p < end && kind(*p) == kSoft) ++p;
    if (p == end) break;
    if (kind(*p) == kHard) {
      if (!field_filled) return -1;
      hard_seen = true;
      field_filled = false;
      ++p;
      continue;
    }
    if (n == room) return -1;
    const char* const first = p;
    p = common_number(p, end, values[n]);
    // A number the item goes on from ("12abc") is text to the split.
    if (p == nullptr || (p < end && kind(*p) == kText)) return -1;
    texts[n++] = std::string_view(first, static_cast<size_t>(p - first));
    field_filled = true;
  }
  if (hard_seen && !field_filled) return -1;
  return static_cast<int32_t>(n);
}

}  // namespace data::detail
