// Number edits: I, F, E (with scale factor), L and A into fixed-width fields.
// Digits come from std::to_chars, which rounds the exact binary value correctly but
// breaks exact ties to even; the classic runtime rounds ties away from zero, so exact
// ties are detected from the binary value and rounded up by hand.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "util/format_internal.h"

namespace util {
namespace {

constexpr int kMaxWidth = 255;  // the widest field edited; wider ones are cut to this

void append_fill(std::string& out, int count, char c) {
  if (count > 0) out.append(static_cast<size_t>(count), c);
}

void append_right(std::string& out, std::string_view text, int width) {
  append_fill(out, width - static_cast<int>(text.size()), ' ');
  out.append(text);
}

// True when `a` (positive, finite) lies exactly half-way between two multiples of 10^n.
// With a = m * 2^q (m odd) that needs q == n - 1 and, for n > 0, 5^n dividing m.
bool exact_half(double a, int n) {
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
  if (n > 22) return false;  // 5^23 exceeds any mantissa
  uint64_t p5 = 1;
  for (int i = 0; i < n; ++i) p5 *= 5;
  return m % p5 == 0;
}

// Adds one unit in the last digit of [first, last) (a '.' is stepped over).
// Returns true when the carry runs out of the front (all nines became zeros).
bool increment_digits(char* first, char* last) {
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

// `count` significant digits of positive finite `a`, rounded with ties away from zero;
// returns the exponent x with a ~ d.ddd * 10^x.
int significant_digits(double a, int count, char* digits) {
  char buf[kMaxWidth + 16];
  int precision = count - 1;
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
  char* e = static_cast<char*>(std::memchr(buf, 'e', res.ptr - buf));
  int x = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, x);
  if (exact_half(a, x - precision)) {
    // The digits shown are exact with one more place, which is the 5 to round up.
    res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision + 1);
    e = static_cast<char*>(std::memchr(buf, 'e', res.ptr - buf));
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, x);
    e -= 1;  // drop the 5
    if (increment_digits(buf, e)) {
      buf[0] = '1';
      ++x;
    }
  }
  int n = 0;
  for (const char* p = buf; p != e && n < count; ++p)
    if (*p != '.') digits[n++] = *p;
  return x;
}

bool append_special(std::string& out, double value, int width) {
  if (!std::isnan(value) && !std::isinf(value)) return false;
  std::string_view text = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
  if (static_cast<int>(text.size()) > width && std::isinf(value))
    text = value < 0 ? "-Inf" : "Inf";
  if (static_cast<int>(text.size()) > width)
    append_fill(out, width, '*');
  else
    append_right(out, text, width);
  return true;
}

// The classic exponent: E+nn, or +nnn without the letter above 99; `digits` > 0 asks
// for E and exactly that many digits. Returns the length, 0 when it cannot be written.
int exponent_text(int exponent, int digits, char* text) {
  int mag = exponent < 0 ? -exponent : exponent;
  char sign = exponent < 0 ? '-' : '+';
  int n = 0;
  int ndig = digits;
  if (digits == 0) {
    ndig = mag <= 99 ? 2 : 3;
    if (mag <= 99) text[n++] = 'E';
  } else {
    text[n++] = 'E';
  }
  int limit = 1;
  for (int i = 0; i < ndig && limit <= 100000; ++i) limit *= 10;
  if (mag >= limit || ndig > 6) return 0;
  text[n++] = sign;
  for (int i = ndig - 1; i >= 0; --i, mag /= 10) text[n + i] = static_cast<char>('0' + mag % 10);
  return n + ndig;
}

}  // namespace

namespace detail {

void edit_i(std::string& out, int64_t value, int width, int min_digits) {
  width = std::min(width, kMaxWidth);
  if (width <= 0) return;
  if (value == 0 && min_digits == 0) return append_fill(out, width, ' ');
  if (min_digits > width) return append_fill(out, width, '*');
  char buf[kMaxWidth + 24];
  uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char digits[24];
  auto res = std::to_chars(digits, digits + sizeof digits, mag);
  int ndig = static_cast<int>(res.ptr - digits);
  int n = 0;
  if (value < 0) buf[n++] = '-';
  for (int i = ndig; i < min_digits; ++i) buf[n++] = '0';
  for (int i = 0; i < ndig; ++i) buf[n++] = digits[i];
  if (n > width)
    append_fill(out, width, '*');
  else
    append_right(out, std::string_view(buf, n), width);
}

void edit_f_scaled(std::string& out, double value, int width, int decimals, int scale) {
  width = std::min(width, kMaxWidth);
  decimals = std::clamp(decimals, 0, kMaxWidth);
  if (width <= 0) return;
  if (append_special(out, value, width)) return;
  if (scale != 0) value *= std::pow(10.0, scale);
  double a = std::fabs(value);
  // Too many digits before the point for a field this wide (the length check below
  // catches the values that reach the limit by rounding).
  if (a >= std::pow(10.0, width)) return append_fill(out, width, '*');
  std::array<char, 2 * kMaxWidth + 8> buf;
  char* first = buf.data() + 1;  // room for a carry digit in front
  char* last = nullptr;
  if (exact_half(a, -decimals)) {
    last = std::to_chars(first, buf.data() + buf.size(), a, std::chars_format::fixed, decimals + 1).ptr;
    --last;  // the 5 beyond the last decimal
    if (decimals == 0) --last;  // and the point before it
    if (increment_digits(first, last)) *--first = '1';
  } else {
    last = std::to_chars(first, buf.data() + buf.size(), a, std::chars_format::fixed, decimals).ptr;
  }
  if (decimals == 0) *last++ = '.';
  bool minus = std::signbit(value) && value != 0.0;
  int length = static_cast<int>(last - first) + (minus ? 1 : 0);
  if (length > width && first[0] == '0' && decimals > 0) {
    ++first;  // the optional zero before the point
    --length;
  }
  if (length > width) return append_fill(out, width, '*');
  append_fill(out, width - length, ' ');
  if (minus) out.push_back('-');
  out.append(first, last);
}

void edit_e(std::string& out, double value, int width, int decimals, int scale,
            int exponent_digits) {
  width = std::min(width, kMaxWidth);
  decimals = std::clamp(decimals, 0, kMaxWidth);
  if (width <= 0) return;
  if (append_special(out, value, width)) return;
  // kP: k digits before the point (k > 0), or -k zeros after it (k <= 0).
  if (scale <= -decimals || scale >= decimals + 2) return append_fill(out, width, '*');
  int count = scale > 0 ? decimals + 1 : decimals + scale;
  std::array<char, kMaxWidth + 2> digits;
  int x = 0;
  double a = std::fabs(value);
  if (a == 0.0) {
    std::fill_n(digits.begin(), count, '0');
    x = scale - 1;  // gives the exponent 0
  } else {
    x = significant_digits(a, count, digits.data());
  }
  char exp[8];
  int exp_len = exponent_text(x + 1 - scale, exponent_digits, exp);
  bool minus = std::signbit(value) && a != 0.0;
  bool lead_zero = scale <= 0;
  int length = (minus ? 1 : 0) + count + 1 + (scale < 0 ? -scale : 0) + (lead_zero ? 1 : 0) + exp_len;
  if (length > width && lead_zero) {
    lead_zero = false;
    --length;
  }
  if (exp_len == 0 || length > width) return append_fill(out, width, '*');
  append_fill(out, width - length, ' ');
  if (minus) out.push_back('-');
  if (scale > 0) {
    out.append(digits.data(), scale);
    out.push_back('.');
    out.append(digits.data() + scale, count - scale);
  } else {
    if (lead_zero) out.push_back('0');
    out.push_back('.');
    append_fill(out, -scale, '0');
    out.append(digits.data(), count);
  }
  out.append(exp, exp_len);
}

void edit_l(std::string& out, bool value, int width) {
  width = std::min(width, kMaxWidth);
  if (width <= 0) return;
  append_fill(out, width - 1, ' ');
  out.push_back(value ? 'T' : 'F');
}

void edit_a(std::string& out, std::string_view text, int width) {
  size_t w = width <= 0 ? text.size() : static_cast<size_t>(width);
  if (text.size() >= w) {
    out.append(text.substr(0, w));
  } else {
    out.append(text);
    out.append(w - text.size(), ' ');
  }
}

}  // namespace detail

void edit_i(std::string& out, int64_t value, int width) { detail::edit_i(out, value, width, 1); }

void edit_f(std::string& out, double value, int width, int decimals) {
  detail::edit_f_scaled(out, value, width, decimals, 0);
}

void edit_e(std::string& out, double value, int width, int decimals, int scale) {
  detail::edit_e(out, value, width, decimals, scale, 0);
}

}  // namespace util
