// NUMTXT: the shortest readable text of a number for axis numbers and PNUM. Integers are
// written as integers, to the 7 significant digits a table keeps; other values in a
// fixed-point field sized from the significant digits (or minimum width) asked for, with
// trailing zeros dropped.
//
// Values of 2^31 and more (beyond a 32-bit integer part) and texts that would not fit the
// 20 characters are written in exponent form instead of asterisks or a wrong integer, and
// a value that rounds up into one more digit (9.99 to 2 digits) gets the wider field.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "device/device.h"
#include "device/fields.h"
#include "util/format.h"

namespace device {

namespace {

constexpr size_t kTextLength = 20;
// From here on a value has no exact 32-bit integer part: exponent form.
constexpr float kLargest = 2147483648.0f;

// Exponent form: NDEC significant digits when given, else the shortest exact form.
std::string exponent_text(float value, int32_t NDEC) {
  char buf[48];
  std::to_chars_result r = NDEC > 0
      ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, NDEC - 1)
      : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string text(buf, r.ptr);
  size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "E" + text.substr(e + 1);
}

// Drops trailing blanks and zeros; the first other character stays (so "12." stays).
void drop_trailing_zeros(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '0')) text.pop_back();
  if (text == ".") text.assign(1, '0');
}

}  // namespace

void NUMTXT(std::string& TEXT, float VALUE, int32_t NDEC, int32_t& N) {
  TEXT.clear();
  N = 0;
  if (!std::isfinite(VALUE)) return;  // nothing to show; callers draw nothing
  float magnitude = std::fabs(VALUE);
  if (magnitude <= 1.0E-10f) {
    TEXT.assign(1, '0');
    N = 1;
    return;
  }
  int e = static_cast<int>(std::log10(static_cast<double>(magnitude)));
  float fraction = VALUE - std::trunc(VALUE);
  if (magnitude >= kLargest) {
    TEXT = exponent_text(VALUE, NDEC);
  } else if (magnitude >= 1.0f && std::fabs(fraction) < 1.0E-4f) {
    TEXT = util::whole_number_text(std::trunc(VALUE));
  } else {
    int s = VALUE < 0 ? 1 : 0;
    int p = e >= 0 ? e + 1 : 0;
    int z = e < 0 ? -e : 0;
    int w = 0, d = 0;
    if (NDEC <= 0) {
      int W = -NDEC;
      if (e < 0) {
        w = std::max(s + z + 2, W);
        d = w - (s + 1);
      } else {
        w = std::max(W, s + p + 1);
        d = w - (s + p + 1);
      }
    } else if (e < 0) {
      d = z + NDEC;
      w = s + d + 1;
    } else if (NDEC >= p) {
      d = NDEC - p;
      w = s + p + d + 1;
    } else {
      d = 0;
      w = s + p + 1;
    }
    if (w > static_cast<int>(kTextLength)) {
      d = std::max(0, d - (w - static_cast<int>(kTextLength)));
      w = static_cast<int>(kTextLength);
    }
    append_f(TEXT, VALUE, w, d);
    drop_trailing_zeros(TEXT);
  }
  if (TEXT.size() > kTextLength) TEXT = exponent_text(VALUE, NDEC);
  N = static_cast<int32_t>(TEXT.size());
}

}  // namespace device
