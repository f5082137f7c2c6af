// The number scanner: one number, or a list of numbers, from a run of characters.
// The characters of a number are found here and converted once by std::from_chars, so
// a value is the nearest real to what was written, whatever its number of digits.
#include <algorithm>
#include <charconv>
#include <limits>

#include "screen/screen.h"

namespace screen {
namespace {
// Character at 1-based position p; positions past the text read as blanks.
char at(std::string_view text, int32_t p) {
  return p >= 1 && p <= static_cast<int32_t>(text.size()) ? text[p - 1] : ' ';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// What may stand after a number for it to be read whole.
bool ends_item(char c) { return c == ' ' || c == ',' || c == '\t'; }

// The text of a number's mantissa and exponent, converted in place; a value beyond
// the range of a real is reported as overflow (an underflow reads as zero).
float convert(std::string_view digits, bool has_digit, int32_t magnitude, bool& overflow) {
  overflow = false;
  if (!has_digit) return 0.0f;  // a point alone reads as zero
  float v = 0.0f;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    overflow = magnitude > 0;
    return overflow ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return v;
}
}  // namespace

NumberScan scan_number(std::string_view TEXT, int32_t ISTART, int32_t IMAX) {
  NumberScan r;
  int32_t p = ISTART;
  bool negative = false;
  for (; p <= IMAX && (at(TEXT, p) == '+' || at(TEXT, p) == '-'); ++p) negative = at(TEXT, p) == '-';
  if (p > IMAX) {
    r.status = 3;  // signs only
    return r;
  }
  const int32_t first = p;
  bool point = false, any_digit = false, nonzero = false;
  // Decimal position of the leading significant digit, to tell an overflow from an
  // underflow when the conversion gives up.
  int32_t int_digits = 0, leading_zeros = 0;
  for (; p <= IMAX; ++p) {
    char c = at(TEXT, p);
    if (c == '.') {
      if (point) {
        r.status = 4;
        return r;
      }
      point = true;
    } else if (is_digit(c)) {
      any_digit = true;
      nonzero = nonzero || c != '0';
      if (!point && nonzero) ++int_digits;
      if (point && !nonzero) ++leading_zeros;
    } else {
      break;
    }
  }
  if (p == first) {
    r.status = 2;  // nothing that begins a number
    return r;
  }
  int32_t exponent = 0;
  if (p <= IMAX && (at(TEXT, p) == 'E' || at(TEXT, p) == 'e')) {
    int32_t q = p + 1;
    bool eneg = false;
    if (q <= IMAX && (at(TEXT, q) == '+' || at(TEXT, q) == '-')) eneg = at(TEXT, q++) == '-';
    if (q > IMAX || !is_digit(at(TEXT, q))) {
      r.status = 1;
      return r;
    }
    for (; q <= IMAX && is_digit(at(TEXT, q)); ++q) exponent = std::min(exponent * 10 + (at(TEXT, q) - '0'), 100000);
    if (eneg) exponent = -exponent;
    p = q;
  }
  r.end = p - 1;
  const int32_t magnitude = exponent + (int_digits > 0 ? int_digits : -leading_zeros);
  // Past the text everything reads as a blank, so the number lies inside TEXT.
  float v = convert(TEXT.substr(first - 1, r.end - first + 1), any_digit, magnitude, r.overflow);
  r.value = negative ? -v : v;
  r.status = 0;
  return r;
}

void GETVAL(std::string_view TEXT, int32_t ISTART, int32_t NCH, int32_t& IEND, float& VALUE,
            int32_t& ISTAT) {
  const int32_t IMAX = ISTART + NCH - 1;
  int32_t p = ISTART;
  while (p <= IMAX && (at(TEXT, p) == ' ' || at(TEXT, p) == ',' || at(TEXT, p) == '\t')) ++p;
  if (p > IMAX) {
    ISTAT = 3;
    return;
  }
  NumberScan s = scan_number(TEXT, p, IMAX);
  ISTAT = s.status;
  if (s.status != 0) return;
  IEND = s.end;
  VALUE = s.value;
  if (s.overflow) ISTAT = 6;
  else if (s.end < IMAX && !ends_item(at(TEXT, s.end + 1))) ISTAT = 5;
}

void GETVLS(std::string_view TEXT, int32_t ISTART, int32_t NCH, std::span<float> VALUES,
            int32_t& N, int32_t NMAX, int32_t& ISTAT) {
  N = 0;
  int32_t I = ISTART;
  for (;;) {
    int32_t IEND = 0, st = 0;
    float v = 0.0f;
    GETVAL(TEXT, I, NCH - I + 1, IEND, v, st);
    if (st == 2 || st == 3) {
      ISTAT = 0;
      return;
    }
    if (st != 0) {
      ISTAT = st;
      return;
    }
    if (++N > NMAX || N > static_cast<int32_t>(VALUES.size())) {
      ISTAT = 3;
      return;
    }
    VALUES[N - 1] = v;
    I = IEND + 1;
    if (I > NCH) {
      ISTAT = 0;
      return;
    }
  }
}

bool read_item(std::string_view item, float& value) {
  if (item.empty()) return false;
  const int32_t n = static_cast<int32_t>(item.size());
  NumberScan s = scan_number(item, 1, n);
  if (s.status != 0 || s.overflow || s.end != n) return false;
  value = s.value;
  return true;
}

}  // namespace screen
