// Shared pieces of the layout forms.
#include <cmath>

#include "layout/layout_detail.h"
#include "screen/screen.h"
#include "util/format.h"

namespace layout::detail {

// NaN gives 0; anything else is clamped to ±kMax before the cast, so the conversion never exceeds
// the int32_t range. The cast truncates toward zero, e.g. 3e9 → 2147483520 and -2.7 → -2.
int32_t to_int(float v) {
  if (std::isnan(v)) return 0;
  constexpr float kMax = 2147483520.0f;  // largest float below 2^31
  return static_cast<int32_t>(std::fmax(std::fmin(v, kMax), -kMax));
}

// log_type accepts both cases, while stored_log accepts only upper case, which exit_checks writes
// once a logarithmic axis passes its checks.
bool log_type(const util::Text<3>& type) { return type == std::string_view("LOG") || type == std::string_view("log"); }
bool stored_log(const util::Text<3>& type) { return type == std::string_view("LOG"); }

std::string value_text(float v, int width, int fixed_decimals, int exp_decimals) {
  const float a = std::fabs(v);
  std::string out;
  // The fixed form is used for 0 and for magnitudes strictly between 0.01 and 100000; 0.01 itself
  // and 100000 take the exponent form.
  if (v == 0.0f || (a > 0.01f && a < 100000.0f)) util::edit_f(out, v, width, fixed_decimals);
  else util::edit_e(out, v, width, exp_decimals, 1);
  return out;
}

std::string general_text(float v) {
  std::string text;
  int32_t stat = 0;
  screen::FMTGN(1, v, text, stat);
  return text;
}

// The text is left-justified and then cut or blank-padded to exactly n characters.
std::string left_part(std::string text, int n) {
  screen::LJUST(text, static_cast<int32_t>(text.size()));
  text.resize(n, ' ');
  return text;
}

void clear_help_line(int32_t attr) { screen::FILBOX(22, 22, 1, 78, ' ', attr); }

void colour_samples() {
  const int32_t text_attr = screen::colors().ITEXT;
  screen::FILBOX(22, 22, 2, 78, ' ', text_attr);
  for (int32_t k = 1; k <= 15; ++k) {
    // Sample k stands 4 columns after sample k-1: its number starts at column 4k-2, and a "/"
    // written in attribute k follows two columns later, e.g. k=15 gives the number at 58 and the
    // slash at 60.
    screen::WRITI(22, 4 * (k - 1) + 2, 2, text_attr, k, "(I2)");
    screen::WRITS(22, 4 * (k - 1) + 4, k, "/");
  }
}

}  // namespace layout::detail
