// Numbers as the SVG figure writes them: two decimals at most, no trailing zeros, never
// the C locale, and fast, as a dense curve's file holds a million of them.
#pragma once
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace device {

// `v` with two decimals, as std::to_chars(fixed, 2) writes it, less trailing zeros (and
// a "-0" as 0): from the integer of hundredths where that is the same number, which is
// everywhere but within a hair of a tie (to_chars rounds those by the exact binary value)
// and far off the page. `p` has room for kNumberRoom characters.
inline constexpr size_t kNumberRoom = 400;
inline char* fixed2_slow(char* p, double v) {
  char* const start = p;
  auto r = std::to_chars(p, p + kNumberRoom, v, std::chars_format::fixed, 2);
  char* end = r.ptr;
  // Trailing zeros only make the file longer.
  while (end > start && end[-1] == '0') --end;
  if (end > start && end[-1] == '.') --end;
  if (end - start == 2 && start[0] == '-' && start[1] == '0') {  // "-0.00" reads as 0
    start[0] = '0';
    return start + 1;
  }
  return end;
}
inline char* fixed2(char* p, double v) {
  const double hundredths = v * 100.0;
  // Below 1e9 the product is within 1.2e-7 of the exact one, so outside 1e-6 of a half
  // it rounds to the same integer.
  if (!(std::fabs(hundredths) < 1e9)) return fixed2_slow(p, v);
  const double whole = std::floor(hundredths), part = hundredths - whole;
  if (std::fabs(part - 0.5) < 1e-6) return fixed2_slow(p, v);
  int64_t n = static_cast<int64_t>(whole) + (part > 0.5 ? 1 : 0);
  if (n == 0) {
    *p = '0';
    return p + 1;
  }
  if (n < 0) {
    *p++ = '-';
    n = -n;
  }
  const int64_t units = n / 100, cents = n % 100;
  char digits[20];
  int count = 0;
  for (int64_t u = units; count == 0 || u > 0; u /= 10) digits[count++] = static_cast<char>('0' + u % 10);
  while (count > 0) *p++ = digits[--count];
  if (cents != 0) {
    *p++ = '.';
    *p++ = static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) *p++ = static_cast<char>('0' + cents % 10);
  }
  return p;
}

}  // namespace device
