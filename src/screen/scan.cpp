// The number scanner: one number, or a list of numbers, from a run of characters.
#include <cmath>

#include "screen/screen.h"

namespace screen {
namespace {
// Character at 1-based position p; positions past the text read as blanks.
char at(std::string_view text, int32_t p) {
  return p >= 1 && p <= static_cast<int32_t>(text.size()) ? text[p - 1] : ' ';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Digits are gathered in double precision and rounded to the 32-bit result once, so a
// typed value such as 1.2345678 becomes the nearest real rather than carrying the error
// of many single-precision steps.
void GETVAL(std::string_view TEXT, int32_t ISTART, int32_t NCH, int32_t& IEND, float& VALUE,
            int32_t& ISTAT) {
  const int32_t IMAX = ISTART + NCH - 1;
  int32_t p = ISTART;
  while (p <= IMAX && (at(TEXT, p) == ' ' || at(TEXT, p) == ',')) ++p;
  if (p > IMAX) {
    ISTAT = 3;
    return;
  }
  double value = 0.0, sign = 1.0;
  bool leading = true, point = false;
  int fraction = 0;
  VALUE = 0.0f;
  auto finish = [&](int32_t end) {
    IEND = end;
    VALUE = static_cast<float>(sign * value);
    ISTAT = 0;
  };
  for (; p <= IMAX; ++p) {
    char c = at(TEXT, p);
    if (c == '+' || c == '-') {
      if (!leading) return finish(p - 1);
      sign = c == '-' ? -1.0 : 1.0;
    } else if (c == '.') {
      if (point) {
        ISTAT = 4;
        return;
      }
      point = true;
      leading = false;
      if (p == IMAX) return finish(IMAX);
    } else if (is_digit(c)) {
      leading = false;
      int d = c - '0';
      if (!point) value = value * 10.0 + d;
      else value += d * std::pow(10.0, -(++fraction));
      VALUE = static_cast<float>(sign * value);
      if (p == IMAX) return finish(IMAX);
    } else if (c == 'E' || c == 'e') {
      int32_t q = p + 1;
      double esign = 1.0;
      if (q <= IMAX && (at(TEXT, q) == '+' || at(TEXT, q) == '-')) {
        esign = at(TEXT, q) == '-' ? -1.0 : 1.0;
        ++q;
      }
      if (q > IMAX || !is_digit(at(TEXT, q))) {
        ISTAT = 1;
        return;
      }
      int e = at(TEXT, q) - '0';
      if (q + 1 <= IMAX && is_digit(at(TEXT, q + 1))) e = e * 10 + (at(TEXT, ++q) - '0');
      value *= std::pow(10.0, esign * e);
      return finish(q);
    } else {
      if (leading) {
        ISTAT = 2;
        return;
      }
      return finish(p - 1);
    }
  }
  ISTAT = 3;  // signs only, up to the end of the range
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
    if (st == 1 || st == 4) {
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

}  // namespace screen
