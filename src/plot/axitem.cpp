// AXITEM: one axis value as the shortest decimal text that still tells neighbouring
// numbers apart: no leading zero, no trailing zeros, so 0, 0.5, 1, 1.5 on an axis with
// spacing 0.5 read "0", ".5", "1", "1.5". A whole number is written in full while it
// fits the 20 characters, its digits beyond the 7 a table keeps written as zeros.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "plot/plot.h"
#include "util/format.h"

namespace plot {

namespace {

constexpr size_t kItemChars = 20;
constexpr int32_t kMaxDecimals = 12;

// Decimals a value v asks for: none above 1; else the position of its first significant
// digit plus its significant digits among the next four.
int32_t decimals_wanted(double v) {
  if (v > 1.0) return 0;
  if (!(v > 0.0)) return 0;
  int32_t E = static_cast<int32_t>(std::fabs(std::log10(v)) + 0.9999);
  std::string field;
  util::edit_i(field, static_cast<int64_t>(v * std::pow(10.0, E + 3)), 4);
  while (!field.empty() && (field.back() == ' ' || field.back() == '0')) field.pop_back();
  return E + static_cast<int32_t>(field.size());
}

// X in F format with NDECR decimals, then trailing zeros, blanks and a final point cut.
std::string fixed_text(float X, int32_t NI, int32_t NDECR) {
  int32_t width = NI + NDECR + 1 + (X < 0.0f ? 1 : 0);
  std::string text;
  util::edit_f(text, X, width, NDECR);
  while (!text.empty() && (text.back() == ' ' || text.back() == '0')) text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

bool reads_back_close(const std::string& text, float X, float DELTAX) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first < last && *first == ' ') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return false;
  return std::fabs(value - static_cast<double>(X)) <= 0.01 * std::fabs(static_cast<double>(DELTAX));
}

// The shortest text of X that reads back as the same 32-bit real (for values no axis
// rule can place, such as infinities).
std::string shortest_text(float X) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, X, std::chars_format::scientific);
  if (ec != std::errc()) return "*";
  return std::string(buffer, end);
}

// The exponent without "+": the screen's small digit font draws that sign blank.
std::string without_plus(std::string text) {
  if (size_t plus = text.find('+'); plus != std::string::npos) text.erase(plus, 1);
  return text;
}

// The exponent form for values that no fixed form of 20 characters and 12 decimals can
// tell apart: the fewest significant digits that read back within a hundredth of the
// spacing, so the value is rounded to the spacing ("1e-09", not "9.999999e-10").
std::string exponent_text(float X, float DELTAX) {
  if (!std::isfinite(X)) return shortest_text(X);
  for (int decimals = 0; decimals <= 7; ++decimals) {
    char buffer[32];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, X, std::chars_format::scientific, decimals);
    std::string text(buffer, end);
    if (ec == std::errc() && reads_back_close(text, X, DELTAX)) return without_plus(text);
  }
  return without_plus(shortest_text(X));  // a spacing of no size: the value as it is
}

void finish(std::string& AOUT, int32_t& NFIELD, std::string text) {
  if (text.size() > kItemChars) text = text.substr(0, kItemChars);
  NFIELD = static_cast<int32_t>(text.size());
  AOUT = text;
  AOUT.resize(kItemChars, ' ');
}

// AXITEM, with its first try at no decimals when `fewest` is set, else at the decimals
// the spacing and the value ask for.
void axis_item(std::string& AOUT, float X, float DELTAX, int32_t& NFIELD, bool fewest) {
  AOUT.assign(kItemChars, ' ');
  if (!std::isfinite(X)) return finish(AOUT, NFIELD, shortest_text(X));
  float AX = std::fabs(X);
  if (AX <= 1.0E-10f || std::fabs(X / DELTAX) <= 0.001f) return finish(AOUT, NFIELD, "0");

  // Whole numbers are written as integers, to the digits a table keeps.
  double rounded = std::floor(static_cast<double>(AX) + 0.5);
  if (AX >= 0.9999f && std::fabs(AX - rounded) < 0.0001) {
    std::string text = util::whole_number_text(X < 0.0f ? -rounded : rounded);
    if (text.size() > kItemChars) return finish(AOUT, NFIELD, exponent_text(X, DELTAX));
    return finish(AOUT, NFIELD, text);
  }

  int32_t NI = AX >= 1.0f ? static_cast<int32_t>(std::log10(static_cast<double>(AX))) + 1 : 0;
  const int32_t wanted = std::max(decimals_wanted(std::fabs(static_cast<double>(DELTAX))),
                                  decimals_wanted(static_cast<double>(AX)));
  // A number that takes the exponent form keeps it.
  int32_t NDECR = fewest && wanted <= kMaxDecimals ? 0 : wanted;
  // Each failed check (field overflow, or a text that does not read back within a
  // hundredth of the spacing) adds one decimal.
  for (; NDECR <= kMaxDecimals; ++NDECR) {
    if (NI + NDECR + 2 > static_cast<int32_t>(kItemChars)) break;
    std::string text = fixed_text(X, NI, NDECR);
    if (!text.empty() && text[0] != '*' && reads_back_close(text, X, DELTAX))
      return finish(AOUT, NFIELD, text);
  }
  finish(AOUT, NFIELD, exponent_text(X, DELTAX));
}

}  // namespace

void AXITEM(std::string& AOUT, float X, float DELTAX, int32_t& NFIELD) {
  axis_item(AOUT, X, DELTAX, NFIELD, false);
}

void fewest_decimals_item(std::string& AOUT, float X, float DELTAX, int32_t& NFIELD) {
  axis_item(AOUT, X, DELTAX, NFIELD, true);
}

}  // namespace plot
