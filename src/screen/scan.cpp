// The number scanner: one number, or a list of numbers, from a run of characters.
// The characters of a number are found here and converted once, so a value is the
// nearest real to what was written, whatever its number of digits: by one exact
// operation where that gives it (util/decimal.h), else by std::from_chars.
#include <algorithm>
#include <charconv>
#include <limits>

#include "screen/screen.h"
#include "util/decimal.h"

namespace screen {
namespace {
// Character at 1-based position p; positions past the text read as blanks.
char at(std::string_view text, int32_t p) {
  return p >= 1 && p <= static_cast<int32_t>(text.size()) ? text[p - 1] : ' ';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// What may stand after a number for it to be read whole.
bool ends_item(char c) { return c == ' ' || c == ',' || c == '\t'; }

// The decimal position of a number's leading significant digit, its exponent aside
// (2 for "12.5", -1 for "0.05"), to tell an overflow from an underflow when the
// conversion gives up.
int64_t leading_digit_power(std::string_view number) {
  int64_t int_digits = 0, leading_zeros = 0;
  bool point = false, nonzero = false;
  for (char c : number) {
    if (c == '.') {
      point = true;
    } else if (is_digit(c)) {
      nonzero = nonzero || c != '0';
      if (!point && nonzero) ++int_digits;
      if (point && !nonzero) ++leading_zeros;
    } else {
      break;
    }
  }
  return int_digits > 0 ? int_digits : -leading_zeros;
}

// The text of a number's mantissa and exponent, converted in place; a value beyond
// the range of a real is reported as overflow (an underflow reads as zero).
float convert(std::string_view number, int64_t magnitude, bool& overflow) {
  overflow = false;
  float v = 0.0f;
  auto res = std::from_chars(number.data(), number.data() + number.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    overflow = magnitude > 0;
    return overflow ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return v;
}
}  // namespace

NumberScan scan_number(std::string_view TEXT, int32_t ISTART, int32_t IMAX) {
  NumberScan r;
  // Positions past the text read as blanks, and a blank ends every part of a number, so
  // the scan runs to `last` and only the range decides what lies beyond.
  const int32_t last = std::min(IMAX, static_cast<int32_t>(TEXT.size()));
  if (ISTART < 1) {  // a blank there
    r.status = ISTART > IMAX ? 3 : 2;
    return r;
  }
  const char* const s = TEXT.data();  // s[p - 1] is position p
  int32_t p = ISTART;
  bool negative = false;
  for (; p <= last && (s[p - 1] == '+' || s[p - 1] == '-'); ++p) negative = s[p - 1] == '-';
  if (p > IMAX) {
    r.status = 3;  // signs only
    return r;
  }
  const int32_t first = p;
  util::Mantissa m;
  if (p <= last) p = static_cast<int32_t>(util::scan_mantissa(s + p - 1, s + last, m) - s) + 1;
  if (p <= last && s[p - 1] == '.') {
    r.status = 4;  // a second point
    return r;
  }
  if (p == first) {
    r.status = 2;  // nothing that begins a number
    return r;
  }
  int32_t exponent = 0;
  if (p <= last && (s[p - 1] == 'E' || s[p - 1] == 'e')) {
    int32_t q = p + 1;
    bool eneg = false;
    if (q <= last && (s[q - 1] == '+' || s[q - 1] == '-')) eneg = s[q++ - 1] == '-';
    if (q > last || !is_digit(s[q - 1])) {
      r.status = 1;
      return r;
    }
    for (; q <= last && is_digit(s[q - 1]); ++q) exponent = std::min(exponent * 10 + (s[q - 1] - '0'), 100000);
    if (eneg) exponent = -exponent;
    p = q;
  }
  r.end = p - 1;
  float v = 0.0f;
  if (m.digits == 0) {
    v = 0.0f;  // a point alone reads as zero
  } else if (!util::exact_decimal(m, exponent, v)) {
    const std::string_view mantissa = TEXT.substr(first - 1, r.end - first + 1);
    v = convert(mantissa, exponent + leading_digit_power(mantissa), r.overflow);
  }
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

const char* scan_exact_number(const char* p, const char* const end, float& value) {
  return util::scan_exact_decimal(p, end, value);
}

}  // namespace screen
