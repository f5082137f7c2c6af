// The general split's common case without its items: see plain_line.h.
#include "data/plain_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/general_items.h"
#include "util/decimal.h"

namespace data::detail {
namespace {

// Eight digit values, the first in the lowest byte, as one number (0..99999999).
inline uint64_t eight_digits(uint64_t x) {
  x = x * 10 + (x >> 8);
  return ((x & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32)) +
          ((x >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

// A run of digits from `p` gathered into `s` (times ten and plus, as scan_mantissa
// does, wrapping alike past 19 digits); where it ends. Eight characters at a time
// where the line holds eight more: a field of the common sizes takes one or two steps
// instead of a step per digit.
inline const char* gather_digits(const char* p, const char* const end, uint64_t& s) {
  static constexpr uint64_t kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, p, 8);
      // Digits become 0..9; any other byte, and only a byte after one, reads 10 or more
      // and gets its high bit set by the sum or already has it.
      const uint64_t x = word - 0x3030303030303030;
      const uint64_t other = ((x + 0x7676767676767676) | x) & 0x8080808080808080;
      if (other == 0) {
        s = s * 100000000 + eight_digits(x);
        p += 8;
        continue;
      }
      const int n = std::countr_zero(other) >> 3;
      if (n > 0) s = s * kTens[n] + eight_digits(x << (64 - 8 * n));
      return p + n;
    }
  }
  for (unsigned d = 0; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) s = s * 10 + d;
  return p;
}

// The number most files are made of, a sign or none and digits with a point or none,
// gathered as util::scan_mantissa gathers it; anything else (signs only, an exponent,
// several signs) is the full scanner's, from the number's first character.
inline const char* common_number(const char* p, const char* const end, float& value) {
  const char* const start = p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char* const first = p;
  uint64_t s = 0;
  // Whole parts are mostly short: a step per digit costs less than a step of eight.
  for (unsigned d = 0; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) s = s * 10 + d;
  util::Mantissa m;
  if (p < end && *p == '.') {
    m.point = true;
    const char* const fraction = ++p;
    p = gather_digits(p, end, s);
    m.after_point = static_cast<int32_t>(p - fraction);
  }
  m.significand = s;
  m.digits = static_cast<int32_t>(p - first) - (m.point ? 1 : 0);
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
