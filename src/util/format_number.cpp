// Number edits: I, F, E (with scale factor), L and A into fixed-width fields.
// Digits are rounded from the exact binary value with ties away from zero, as the classic
// runtime does. F and E digits for the usual magnitudes come from exact integer
// arithmetic (fast enough for the DATA file's and the plot files' millions of values);
// everything else from std::to_chars, which rounds correctly but breaks exact ties to
// even, so exact ties are detected from the binary value and rounded up by hand.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

#include "util/format_internal.h"

namespace util {
namespace {

constexpr int kMaxWidth = 255;  // the widest field edited; wider ones are cut to this

// 5^0 .. 5^27, the largest power of five below 2^64.
constexpr uint64_t kPow5[28] = {
    1ull, 5ull, 25ull, 125ull,
    625ull, 3125ull, 15625ull, 78125ull,
    390625ull, 1953125ull, 9765625ull, 48828125ull,
    244140625ull, 1220703125ull, 6103515625ull, 30517578125ull,
    152587890625ull, 762939453125ull, 3814697265625ull, 19073486328125ull,
    95367431640625ull, 476837158203125ull, 2384185791015625ull, 11920928955078125ull,
    59604644775390625ull, 298023223876953125ull, 1490116119384765625ull, 7450580596923828125ull};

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

// The exponent of to_chars' scientific text ending at `end`; `e` gets the letter's place.
int scientific_exponent(char* end, char*& e) {
  e = end;
  while (*--e != 'e') {
  }
  int x = 0;
  for (const char* p = e + 2; p != end; ++p) x = x * 10 + (*p - '0');
  return e[1] == '-' ? -x : x;
}

// `count` significant digits by exact integer arithmetic, for the common case of a
// normal value from 1e-21 to 1e17 or so: with a = m * 2^q and s = count - 1 - e10,
// D = m * 5^s * 2^(q + s) is the digit string, its remainder decides the rounding.
// Returns false where the numbers do not fit 128 bits (the caller then uses to_chars).
bool fast_significant_digits(double a, int count, char* digits, int& exponent) {
  static constexpr uint64_t kPow10[19] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull};
  using u128 = unsigned __int128;
  if (count < 1 || count > 17) return false;
  uint64_t bits = std::bit_cast<uint64_t>(a);
  int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return false;
  uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  int q = biased - 1075;
  // floor((q + 52) * log10(2)): never above the decimal exponent, at most one below.
  int e10 = ((q + 52) * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt, ++e10) {
    int s = count - 1 - e10;
    if (s < 0 || s > 27) return false;
    int t = q + s;
    u128 p = static_cast<u128>(m) * kPow5[s];
    u128 d = 0;
    bool up = false;
    if (t >= 0) {
      if (t >= 64 || (p >> (64 - t)) != 0) return false;
      d = p << t;
    } else {
      int shift = -t;
      if (shift >= 127) return false;
      d = p >> shift;
      u128 rest = p - (d << shift);
      up = rest >= (static_cast<u128>(1) << (shift - 1));  // a tie rounds away from zero
    }
    if (d >= kPow10[count]) continue;  // the exponent was one too small
    if (d < kPow10[count - 1]) return false;
    uint64_t digits_value = static_cast<uint64_t>(d) + (up ? 1 : 0);
    if (digits_value == kPow10[count]) {
      digits_value = kPow10[count - 1];
      ++e10;
    }
    for (int i = count - 1; i >= 0; --i, digits_value /= 10)
      digits[i] = static_cast<char>('0' + digits_value % 10);
    exponent = e10;
    return true;
  }
  return false;
}

// 10^n as std::pow gives it, looked up for the exponents fields use: a field's width
// and scale factor decide every F edit, and a pow call per number would dominate.
double pow10(int n) {
  constexpr int kLow = -kMaxWidth, kHigh = kMaxWidth;
  static const auto table = [] {
    std::array<double, kHigh - kLow + 1> t{};
    for (int i = kLow; i <= kHigh; ++i) t[static_cast<size_t>(i - kLow)] = std::pow(10.0, i);
    return t;
  }();
  if (n < kLow || n > kHigh) return std::pow(10.0, n);
  return table[static_cast<size_t>(n - kLow)];
}

// The fixed-point text of positive finite or zero `a` with `decimals` places ("0.25",
// "3." for none), rounded with ties away from zero, by exact integer arithmetic: with
// a = m * 2^q, a * 10^d = m * 5^d * 2^(q + d), whose remainder decides the rounding.
// Writes at `first` and returns the end; nullptr where the digits do not fit 64 bits.
char* fast_fixed_digits(double a, int decimals, char* first) {
  using u128 = unsigned __int128;
  constexpr int kMaxDecimals = 19;  // 10^19 still fits 64 bits
  if (decimals > kMaxDecimals) return nullptr;
  const uint64_t bits = std::bit_cast<uint64_t>(a);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    q = biased - 1075;
  }
  const u128 p = static_cast<u128>(m) * kPow5[decimals];  // below 2^53 * 5^19 < 2^98
  const int t = q + decimals;
  uint64_t n = 0;
  if (t >= 0) {
    if (t >= 64 || (p >> (64 - t)) != 0) return nullptr;
    n = static_cast<uint64_t>(p << t);
  } else if (-t < 100) {
    const int shift = -t;
    const u128 whole = p >> shift;
    if (whole >= (static_cast<u128>(1) << 63)) return nullptr;
    const u128 rest = p - (whole << shift);
    n = static_cast<uint64_t>(whole) + (rest >= (static_cast<u128>(1) << (shift - 1)) ? 1 : 0);
  }  // else a < 2^-46 * 10^-d: below half a unit of the last place, n stays 0
  char digits[24];
  int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  char* out = first;
  const int whole_digits = count - decimals;
  if (whole_digits <= 0) {
    *out++ = '0';
  } else {
    out = std::copy_n(digits, whole_digits, out);
  }
  *out++ = '.';
  for (int i = whole_digits; i < 0; ++i) *out++ = '0';
  return std::copy(digits + std::max(whole_digits, 0), digits + count, out);
}

// `count` significant digits of positive finite `a`, rounded with ties away from zero;
// returns the exponent x with a ~ d.ddd * 10^x.
int significant_digits(double a, int count, char* digits) {
  int x = 0;
  if (fast_significant_digits(a, count, digits, x)) return x;
  char buf[kMaxWidth + 16];
  int precision = count - 1;
  char* e = nullptr;
  x = scientific_exponent(
      std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision).ptr, e);
  if (exact_half(a, x - precision)) {
    // The digits shown are exact with one more place, which is the 5 to round up.
    x = scientific_exponent(
        std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision + 1).ptr,
        e);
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
  if (static_cast<int>(text.size()) > width && std::isinf(value)) text = value < 0 ? "-Inf" : "Inf";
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
  if (ndig > 6) return 0;
  int limit = 1;
  for (int i = 0; i < ndig; ++i) limit *= 10;
  if (mag >= limit) return 0;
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
  if (scale != 0) value *= pow10(scale);
  double a = std::fabs(value);
  // Too many digits before the point for a field this wide (the length check below
  // catches the values that reach the limit by rounding).
  if (a >= pow10(width)) return append_fill(out, width, '*');
  std::array<char, 2 * kMaxWidth + 8> buf;
  char* first = buf.data() + 1;  // room for a carry digit in front
  char* last = fast_fixed_digits(a, decimals, first);
  if (!last) {
    if (exact_half(a, -decimals)) {
      last = std::to_chars(first, buf.data() + buf.size(), a, std::chars_format::fixed, decimals + 1)
                 .ptr;
      --last;                     // the 5 beyond the last decimal
      if (decimals == 0) --last;  // and the point before it
      if (increment_digits(first, last)) *--first = '1';
    } else {
      last = std::to_chars(first, buf.data() + buf.size(), a, std::chars_format::fixed, decimals).ptr;
    }
    if (decimals == 0) *last++ = '.';
  }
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
  int length =
      (minus ? 1 : 0) + count + 1 + (scale < 0 ? -scale : 0) + (lead_zero ? 1 : 0) + exp_len;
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

std::string whole_number_text(double value) {
  std::string text = value < 0 ? "-" : "";
  const double a = std::fabs(value);
  if (a < pow10(kTableDigits)) {  // every digit kept
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(a)).ptr);
    return text;
  }
  char digits[kTableDigits];
  const int exponent = significant_digits(a, kTableDigits, digits);
  text.append(digits, kTableDigits);
  text.append(static_cast<size_t>(exponent + 1 - kTableDigits), '0');
  return text;
}

}  // namespace util
